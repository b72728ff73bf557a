#ifndef QUENLO_ENGINE_REMEMBERED_READINGS_H_
#define QUENLO_ENGINE_REMEMBERED_READINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/short_text_word.h"

namespace quenlo {

// A text of at most size bytes, kept in place.
template <std::size_t size>
class ShortCopy {
 public:
  // The copy of text; none for a text longer than size.
  static std::optional<ShortCopy> Of(std::string_view text) {
    if (text.size() > size) return std::nullopt;
    ShortCopy copy;
    // An empty view may have no data at all, which memcpy must not be given.
    if (!text.empty()) std::memcpy(copy.bytes_.data(), text.data(), text.size());
    copy.length_ = static_cast<std::uint8_t>(text.size());
    return copy;
  }
  std::string_view view() const { return {bytes_.data(), length_}; }

 private:
  static_assert(size < 256, "a length of one byte");
  std::array<char, size> bytes_{};
  std::uint8_t length_ = 0;
};

// What a rule made of a few short column texts, found again by those texts.
// A log gives a handful of dates, modes and frequencies on all its lines:
// each is read once. Texts of more than kShortTextSize bytes are not
// remembered. Each of the 2^slot_bits places keeps the last reading whose
// texts fall there.
template <std::size_t texts, typename Reading, std::size_t slot_bits>
class RememberedReadings {
 public:
  using Texts = std::array<std::string_view, texts>;

  // What the texts were read as, valid until the next Remember; nullptr if
  // they are not remembered.
  [[nodiscard]] const Reading* Find(const Texts& written) const {
    Key key;
    if (!KeyOf(written, key)) return nullptr;
    const Entry& entry = entries_[SlotOf(key)];
    return entry.key == key ? &entry.reading : nullptr;
  }

  // Remembers that the texts were read as reading.
  void Remember(const Texts& written, const Reading& reading) {
    Key key;
    if (KeyOf(written, key)) entries_[SlotOf(key)] = {key, reading};
  }

 private:
  static_assert(texts <= 3, "a multiplier for each text");

  // Each text as one word, and their sizes, four bits each.
  struct Key {
    std::array<std::uint64_t, texts> words;
    std::uint32_t sizes;
    bool operator==(const Key&) const = default;
  };
  // An empty place holds sizes no texts have, so no key finds it.
  static constexpr std::uint32_t kNoSizes = ~std::uint32_t{0};
  struct Entry {
    Key key{{}, kNoSizes};
    Reading reading{};
  };

  // The key of the texts; false for a text too long to be remembered.
  static bool KeyOf(const Texts& written, Key& key) {
    key.sizes = 0;
    for (std::size_t i = 0; i < texts; ++i) {
      if (written[i].size() > kShortTextSize) return false;
      key.words[i] = ShortTextWord(written[i]);
      key.sizes |= static_cast<std::uint32_t>(written[i].size() << (4 * i));
    }
    return true;
  }

  // Each word times a multiplier of its own, the sizes added to the last.
  static std::size_t SlotOf(const Key& key) {
    constexpr std::array<std::uint64_t, 3> kMultipliers = {0x9E3779B97F4A7C15, 0xC2B2AE3D27D4EB4F,
                                                           0x165667B19E3779F9};
    std::uint64_t mixed = 0;
    for (std::size_t i = 0; i < texts; ++i) {
      mixed ^= (key.words[i] + (i + 1 == texts ? key.sizes : 0)) * kMultipliers[i];
    }
    return static_cast<std::size_t>(mixed >> (64 - slot_bits));
  }

  std::array<Entry, std::size_t{1} << slot_bits> entries_{};
};

// The date (YYYYMMDD) of the day, month and year columns' texts.
using RememberedDates = RememberedReadings<3, ShortCopy<8>, 10>;

// The MODE and SUBMODE (empty where the record has none) of the mode
// column's text.
struct ModeReading {
  ShortCopy<16> mode;
  ShortCopy<16> submode;
};
using RememberedModes = RememberedReadings<1, ModeReading, 6>;

// The BAND and FREQ of a band column's and a kHz column's texts.
struct BandAndFreq {
  std::string_view band;  // a constant of the band table, valid for the run
  ShortCopy<16> freq;
};
using RememberedFrequencies = RememberedReadings<2, BandAndFreq, 6>;

}  // namespace quenlo

#endif  // QUENLO_ENGINE_REMEMBERED_READINGS_H_
