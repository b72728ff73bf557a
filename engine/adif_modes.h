#ifndef QUENLO_ENGINE_ADIF_MODES_H_
#define QUENLO_ENGINE_ADIF_MODES_H_

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/short_text_word.h"

namespace quenlo {

// ADIF 3.1.6's Mode and Submode enumerations: each mode with the submodes
// that belong to it. A log names either; a record names the mode and, for a
// submode, the submode beside it (USB is SSB with SUBMODE USB).
struct AdifModeName {
  std::string_view name;
  std::string_view mode;  // the mode a submode belongs to; empty for a mode
};

inline constexpr auto kAdifModeTable = std::to_array<AdifModeName>({
    {"AM", ""},
    {"ARDOP", ""},
    {"ATV", ""},
    {"CHIP", ""},
    {"CHIP64", "CHIP"},
    {"CHIP128", "CHIP"},
    {"CLO", ""},
    {"CONTESTI", ""},
    {"CW", ""},
    {"PCW", "CW"},
    {"DIGITALVOICE", ""},
    {"C4FM", "DIGITALVOICE"},
    {"DMR", "DIGITALVOICE"},
    {"DSTAR", "DIGITALVOICE"},
    {"FREEDV", "DIGITALVOICE"},
    {"M17", "DIGITALVOICE"},
    {"DOMINO", ""},
    {"DOM-M", "DOMINO"},
    {"DOM4", "DOMINO"},
    {"DOM5", "DOMINO"},
    {"DOM8", "DOMINO"},
    {"DOM11", "DOMINO"},
    {"DOM16", "DOMINO"},
    {"DOM22", "DOMINO"},
    {"DOM44", "DOMINO"},
    {"DOM88", "DOMINO"},
    {"DOMINOEX", "DOMINO"},
    {"DOMINOF", "DOMINO"},
    {"DYNAMIC", ""},
    {"VARA HF", "DYNAMIC"},
    {"VARA SATELLITE", "DYNAMIC"},
    {"VARA FM 1200", "DYNAMIC"},
    {"VARA FM 9600", "DYNAMIC"},
    {"FAX", ""},
    {"FM", ""},
    {"FSK441", ""},
    {"FT8", ""},
    {"HELL", ""},
    {"FMHELL", "HELL"},
    {"FSKHELL", "HELL"},
    {"HELL80", "HELL"},
    {"HELLX5", "HELL"},
    {"HELLX9", "HELL"},
    {"HFSK", "HELL"},
    {"PSKHELL", "HELL"},
    {"SLOWHELL", "HELL"},
    {"ISCAT", ""},
    {"ISCAT-A", "ISCAT"},
    {"ISCAT-B", "ISCAT"},
    {"JT4", ""},
    {"JT4A", "JT4"},
    {"JT4B", "JT4"},
    {"JT4C", "JT4"},
    {"JT4D", "JT4"},
    {"JT4E", "JT4"},
    {"JT4F", "JT4"},
    {"JT4G", "JT4"},
    {"JT9", ""},
    {"JT9-1", "JT9"},
    {"JT9-2", "JT9"},
    {"JT9-5", "JT9"},
    {"JT9-10", "JT9"},
    {"JT9-30", "JT9"},
    {"JT9A", "JT9"},
    {"JT9B", "JT9"},
    {"JT9C", "JT9"},
    {"JT9D", "JT9"},
    {"JT9E", "JT9"},
    {"JT9E FAST", "JT9"},
    {"JT9F", "JT9"},
    {"JT9F FAST", "JT9"},
    {"JT9G", "JT9"},
    {"JT9G FAST", "JT9"},
    {"JT9H", "JT9"},
    {"JT9H FAST", "JT9"},
    {"JT44", ""},
    {"JT65", ""},
    {"JT65A", "JT65"},
    {"JT65B", "JT65"},
    {"JT65B2", "JT65"},
    {"JT65C", "JT65"},
    {"JT65C2", "JT65"},
    {"MFSK", ""},
    {"FSQCALL", "MFSK"},
    {"FST4", "MFSK"},
    {"FST4W", "MFSK"},
    {"FT4", "MFSK"},
    {"JS8", "MFSK"},
    {"JTMS", "MFSK"},
    {"MFSK4", "MFSK"},
    {"MFSK8", "MFSK"},
    {"MFSK11", "MFSK"},
    {"MFSK16", "MFSK"},
    {"MFSK22", "MFSK"},
    {"MFSK31", "MFSK"},
    {"MFSK32", "MFSK"},
    {"MFSK64", "MFSK"},
    {"MFSK64L", "MFSK"},
    {"MFSK128", "MFSK"},
    {"MFSK128L", "MFSK"},
    {"Q65", "MFSK"},
    {"MSK144", ""},
    {"MT63", ""},
    {"OLIVIA", ""},
    {"OLIVIA 4/125", "OLIVIA"},
    {"OLIVIA 4/250", "OLIVIA"},
    {"OLIVIA 8/250", "OLIVIA"},
    {"OLIVIA 8/500", "OLIVIA"},
    {"OLIVIA 16/500", "OLIVIA"},
    {"OLIVIA 16/1000", "OLIVIA"},
    {"OLIVIA 32/1000", "OLIVIA"},
    {"OPERA", ""},
    {"OPERA-BEACON", "OPERA"},
    {"OPERA-QSO", "OPERA"},
    {"PAC", ""},
    {"PAC2", "PAC"},
    {"PAC3", "PAC"},
    {"PAC4", "PAC"},
    {"PAX", ""},
    {"PAX2", "PAX"},
    {"PKT", ""},
    {"PSK", ""},
    {"8PSK125", "PSK"},
    {"8PSK125F", "PSK"},
    {"8PSK125FL", "PSK"},
    {"8PSK250", "PSK"},
    {"8PSK250F", "PSK"},
    {"8PSK250FL", "PSK"},
    {"8PSK500", "PSK"},
    {"8PSK500F", "PSK"},
    {"8PSK1000", "PSK"},
    {"8PSK1000F", "PSK"},
    {"8PSK1200F", "PSK"},
    {"FSK31", "PSK"},
    {"PSK10", "PSK"},
    {"PSK31", "PSK"},
    {"PSK63", "PSK"},
    {"PSK63F", "PSK"},
    {"PSK63RC4", "PSK"},
    {"PSK63RC5", "PSK"},
    {"PSK63RC10", "PSK"},
    {"PSK63RC20", "PSK"},
    {"PSK63RC32", "PSK"},
    {"PSK125", "PSK"},
    {"PSK125C12", "PSK"},
    {"PSK125R", "PSK"},
    {"PSK125RC10", "PSK"},
    {"PSK125RC12", "PSK"},
    {"PSK125RC16", "PSK"},
    {"PSK125RC4", "PSK"},
    {"PSK125RC5", "PSK"},
    {"PSK250", "PSK"},
    {"PSK250C6", "PSK"},
    {"PSK250R", "PSK"},
    {"PSK250RC2", "PSK"},
    {"PSK250RC3", "PSK"},
    {"PSK250RC5", "PSK"},
    {"PSK250RC6", "PSK"},
    {"PSK250RC7", "PSK"},
    {"PSK500", "PSK"},
    {"PSK500C2", "PSK"},
    {"PSK500C4", "PSK"},
    {"PSK500R", "PSK"},
    {"PSK500RC2", "PSK"},
    {"PSK500RC3", "PSK"},
    {"PSK500RC4", "PSK"},
    {"PSK800C2", "PSK"},
    {"PSK800RC2", "PSK"},
    {"PSK1000", "PSK"},
    {"PSK1000C2", "PSK"},
    {"PSK1000R", "PSK"},
    {"PSK1000RC2", "PSK"},
    {"PSKAM10", "PSK"},
    {"PSKAM31", "PSK"},
    {"PSKAM50", "PSK"},
    {"PSKFEC31", "PSK"},
    {"QPSK31", "PSK"},
    {"QPSK63", "PSK"},
    {"QPSK125", "PSK"},
    {"QPSK250", "PSK"},
    {"QPSK500", "PSK"},
    {"SIM31", "PSK"},
    {"PSK2K", ""},
    {"Q15", ""},
    {"QRA64", ""},
    {"QRA64A", "QRA64"},
    {"QRA64B", "QRA64"},
    {"QRA64C", "QRA64"},
    {"QRA64D", "QRA64"},
    {"QRA64E", "QRA64"},
    {"ROS", ""},
    {"ROS-EME", "ROS"},
    {"ROS-HF", "ROS"},
    {"ROS-MF", "ROS"},
    {"RTTY", ""},
    {"ASCI", "RTTY"},
    {"RTTYM", ""},
    {"SSB", ""},
    {"LSB", "SSB"},
    {"USB", "SSB"},
    {"SSTV", ""},
    {"T10", ""},
    {"THOR", ""},
    {"THOR-M", "THOR"},
    {"THOR4", "THOR"},
    {"THOR5", "THOR"},
    {"THOR8", "THOR"},
    {"THOR11", "THOR"},
    {"THOR16", "THOR"},
    {"THOR22", "THOR"},
    {"THOR25X4", "THOR"},
    {"THOR50X1", "THOR"},
    {"THOR50X2", "THOR"},
    {"THOR100", "THOR"},
    {"THRB", ""},
    {"THRBX", "THRB"},
    {"THRBX1", "THRB"},
    {"THRBX2", "THRB"},
    {"THRBX4", "THRB"},
    {"THROB1", "THRB"},
    {"THROB2", "THRB"},
    {"THROB4", "THRB"},
    {"TOR", ""},
    {"AMTORFEC", "TOR"},
    {"GTOR", "TOR"},
    {"NAVTEX", "TOR"},
    {"SITORB", "TOR"},
    {"V4", ""},
    {"VOI", ""},
    {"WINMOR", ""},
    {"WSPR", ""},
});

// How many modes the table has (its other entries are submodes).
inline constexpr std::size_t kAdifModeCount =
    static_cast<std::size_t>(std::count_if(kAdifModeTable.begin(), kAdifModeTable.end(),
                                           [](const AdifModeName& entry) { return entry.mode.empty(); }));

// A name of up to sixteen bytes as two numbers, its first eight bytes and
// the rest, the first byte lowest: a lookup per record then compares
// numbers, not texts.
struct AdifModeKey {
  std::uint64_t first = 0;  // the first eight bytes
  std::uint64_t rest = 0;   // the bytes after them
  std::size_t size = 0;
  friend constexpr auto operator<=>(const AdifModeKey&, const AdifModeKey&) = default;
};
inline constexpr std::size_t kLongestModeKey = 16;

// name's key; name has at most kLongestModeKey bytes.
constexpr AdifModeKey KeyOfMode(std::string_view name) {
  AdifModeKey key{.size = name.size()};
  if (!std::is_constant_evaluated() && name.size() <= kShortTextSize) {
    // The usual mode ("RTTY", "PSK31") in overlapping loads, which read no
    // byte past it.
    key.first = ShortTextWord(name);
    return key;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(name[i]);
    (i < 8 ? key.first : key.rest) |= byte << (8 * (i % 8));
  }
  return key;
}

struct KeyedAdifMode {
  AdifModeKey key;
  AdifModeName entry;
};

// The table in the order of its keys, so that a name given twice stands
// beside itself.
inline constexpr std::array<KeyedAdifMode, kAdifModeTable.size()> kAdifModesByKey = [] {
  std::array<KeyedAdifMode, kAdifModeTable.size()> keyed{};
  for (std::size_t i = 0; i < kAdifModeTable.size(); ++i) keyed[i] = {KeyOfMode(kAdifModeTable[i].name), kAdifModeTable[i]};
  std::sort(keyed.begin(), keyed.end(), [](const KeyedAdifMode& a, const KeyedAdifMode& b) { return a.key < b.key; });
  return keyed;
}();
static_assert(std::all_of(kAdifModeTable.begin(), kAdifModeTable.end(),
                          [](const AdifModeName& entry) { return entry.name.size() <= kLongestModeKey; }),
              "every ADIF mode has a key");

// Where a key's search starts in kAdifModeSlots: the key's bytes mixed by
// multiplying, the top bits taken.
inline constexpr std::size_t kAdifModeSlotBits = 10;
inline constexpr std::size_t kAdifModeSlotCount = std::size_t{1} << kAdifModeSlotBits;
constexpr std::size_t SlotOfMode(const AdifModeKey& key) {
  const std::uint64_t mixed = (key.first ^ (key.rest * 0x9E3779B97F4A7C15) ^ key.size) * 0xBF58476D1CE4E5B9;
  return static_cast<std::size_t>(mixed >> (64 - kAdifModeSlotBits));
}

// A hash table over kAdifModesByKey, one more than each entry's place in the
// slot its key leads to or the next free one (0: free): a record's mode is
// found in a look or two where a binary search takes eight.
inline constexpr std::array<std::uint16_t, kAdifModeSlotCount> kAdifModeSlots = [] {
  std::array<std::uint16_t, kAdifModeSlotCount> places{};
  for (std::size_t i = 0; i < kAdifModesByKey.size(); ++i) {
    std::size_t slot = SlotOfMode(kAdifModesByKey[i].key);
    while (places[slot] != 0) slot = (slot + 1) % places.size();
    places[slot] = static_cast<std::uint16_t>(i + 1);
  }
  return places;
}();
static_assert(kAdifModesByKey.size() < kAdifModeSlots.size() / 2, "the hash table stays at most half full");

// The entry named name exactly (in capitals, as records hold modes), or none.
constexpr std::optional<AdifModeName> FindAdifMode(std::string_view name) {
  if (name.size() > kLongestModeKey) return std::nullopt;
  const AdifModeKey key = KeyOfMode(name);
  for (std::size_t slot = SlotOfMode(key);; slot = (slot + 1) % kAdifModeSlots.size()) {
    const std::uint16_t place = kAdifModeSlots[slot];
    if (place == 0) return std::nullopt;
    // Equal keys and sizes are equal names.
    if (kAdifModesByKey[place - 1].key == key) return kAdifModesByKey[place - 1].entry;
  }
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_MODES_H_
