#ifndef QUENLO_ENGINE_BANDS_H_
#define QUENLO_ENGINE_BANDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenlo {

enum class Band : std::uint8_t { k160m, k80m, k40m, k30m, k20m, k17m, k15m, k12m, k10m, k6m, k2m };

// What the band and frequency rules know of one band. Frequencies are only
// ever compared as text: prefixes and digit counts, never parsed as numbers.
struct BandEntry {
  Band band;
  std::string_view name;  // "160M", as records and users write it
  // A MHz value beginning with one of these (compared over their full length)
  // belongs to the band.
  std::array<std::string_view, 2> mhzPrefixes;
  // A kHz value beginning with one of these, with khzDigits digits (0: any
  // count), belongs to the band.
  std::array<std::string_view, 2> khzPrefixes;
  std::size_t khzDigits;
  // How many leading digits of a kHz value stand before the point in MHz
  // (at most three).
  std::size_t mhzDigits;
};

// One entry per band, in the order of the band list.
inline constexpr std::array<BandEntry, 11> BandPrefixTable = {{
    {Band::k160m, "160M", {"1."}, {"18"}, 4, 1},
    {Band::k80m, "80M", {"3."}, {"3"}, 0, 1},
    {Band::k40m, "40M", {"7."}, {"7"}, 0, 1},
    {Band::k30m, "30M", {"10."}, {"10"}, 0, 2},
    {Band::k20m, "20M", {"14."}, {"14"}, 5, 2},
    {Band::k17m, "17M", {"18."}, {"18"}, 5, 2},
    {Band::k15m, "15M", {"21."}, {"21"}, 0, 2},
    {Band::k12m, "12M", {"24."}, {"24"}, 0, 2},
    {Band::k10m, "10M", {"28.", "29."}, {"28", "29"}, 0, 2},
    {Band::k6m, "6M", {"50."}, {"50"}, 0, 2},
    {Band::k2m, "2M", {"144.", "145."}, {"14"}, 6, 3},
}};

constexpr const BandEntry& EntryOf(Band band) { return BandPrefixTable[static_cast<std::size_t>(band)]; }

static_assert(
    [] {
      for (std::size_t i = 0; i < BandPrefixTable.size(); ++i) {
        if (static_cast<std::size_t>(BandPrefixTable[i].band) != i) return false;
      }
      return true;
    }(),
    "BandPrefixTable holds each band at its own place");

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BANDS_H_
