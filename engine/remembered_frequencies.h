#ifndef QUENLO_ENGINE_REMEMBERED_FREQUENCIES_H_
#define QUENLO_ENGINE_REMEMBERED_FREQUENCIES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/short_text_word.h"

namespace quenlo {

// The BAND and FREQ a band column and a kHz column were read as, found again
// by the two texts. A log works a frequency for contact after contact (a
// contest run, a digital mode's calling frequency, a net): each pair is read
// once. Texts of more than eight bytes, and FREQ texts of more than sixteen,
// are not remembered.
class RememberedFrequencies {
 public:
  struct Reading {
    std::string_view band;  // a constant of the band table, valid for the run
    std::string_view freq;
  };

  // What the two texts were read as; none if they are not remembered. Valid
  // until the next Remember.
  [[nodiscard]] std::optional<Reading> Find(std::string_view band, std::string_view khz) const {
    const std::optional<Key> key = KeyOf(band, khz);
    if (!key) return std::nullopt;
    const Entry& entry = entries_[SlotOf(*key)];
    if (!entry.set || !(entry.key == *key)) return std::nullopt;
    return Reading{entry.band, {entry.freq.data(), entry.freq_size}};
  }

  // Remembers that the two texts were read as reading.
  void Remember(std::string_view band, std::string_view khz, const Reading& reading) {
    const std::optional<Key> key = KeyOf(band, khz);
    if (!key || reading.freq.empty() || reading.freq.size() > kFreqSize) return;
    Entry& entry = entries_[SlotOf(*key)];
    entry.key = *key;
    entry.band = reading.band;
    entry.freq_size = static_cast<std::uint8_t>(reading.freq.size());
    std::memcpy(entry.freq.data(), reading.freq.data(), reading.freq.size());
    entry.set = true;
  }

 private:
  static constexpr std::size_t kFreqSize = 16;
  static constexpr std::size_t kSlotBits = 6;

  // The two texts, each as one word, and their sizes.
  struct Key {
    std::uint64_t band;
    std::uint64_t khz;
    std::uint32_t sizes;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key{};
    std::string_view band;
    std::uint8_t freq_size = 0;
    bool set = false;
    std::array<char, kFreqSize> freq{};
  };

  static std::optional<Key> KeyOf(std::string_view band, std::string_view khz) {
    if (band.size() > kShortTextSize || khz.size() > kShortTextSize) return std::nullopt;
    return Key{ShortTextWord(band), ShortTextWord(khz), static_cast<std::uint32_t>(band.size() | khz.size() << 4)};
  }

  static std::size_t SlotOf(const Key& key) {
    const std::uint64_t mixed = (key.band * 0x9E3779B97F4A7C15) ^ ((key.khz + key.sizes) * 0xC2B2AE3D27D4EB4F);
    return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_REMEMBERED_FREQUENCIES_H_
