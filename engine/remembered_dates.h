#ifndef QUENLO_ENGINE_REMEMBERED_DATES_H_
#define QUENLO_ENGINE_REMEMBERED_DATES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/short_text_word.h"

namespace quenlo {

// The dates read from a log's day, month and year columns, found by the
// columns' texts. A log gives the same day on line after line, and a few
// days over and over: a date read once is found again by its texts instead
// of being read again. Texts of more than eight bytes are not remembered.
class RememberedDates {
 public:
  // The date (YYYYMMDD) the three texts were read as; empty if it is not
  // remembered. Valid until the next Remember.
  [[nodiscard]] std::string_view Find(std::string_view day, std::string_view month, std::string_view year) const {
    const std::optional<Key> key = KeyOf(day, month, year);
    if (!key) return {};
    const Entry& entry = entries_[SlotOf(*key)];
    if (!entry.set || !(entry.key == *key)) return {};
    return std::string_view(entry.date.data(), entry.date.size());
  }

  // Remembers date (YYYYMMDD) as what the three texts read as.
  void Remember(std::string_view day, std::string_view month, std::string_view year, std::string_view date) {
    const std::optional<Key> key = KeyOf(day, month, year);
    if (!key || date.size() != kDateSize) return;
    Entry& entry = entries_[SlotOf(*key)];
    entry.key = *key;
    std::memcpy(entry.date.data(), date.data(), kDateSize);
    entry.set = true;
  }

 private:
  static constexpr std::size_t kDateSize = 8;
  static constexpr std::size_t kSlotBits = 10;

  // The three texts, each as one word, and their sizes.
  struct Key {
    std::uint64_t day;
    std::uint64_t month;
    std::uint64_t year;
    std::uint32_t sizes;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::array<char, kDateSize> date;
    bool set = false;
  };

  static std::optional<Key> KeyOf(std::string_view day, std::string_view month, std::string_view year) {
    if (day.size() > kShortTextSize || month.size() > kShortTextSize || year.size() > kShortTextSize) {
      return std::nullopt;
    }
    return Key{ShortTextWord(day), ShortTextWord(month), ShortTextWord(year),
               static_cast<std::uint32_t>(day.size() | month.size() << 4 | year.size() << 8)};
  }

  static std::size_t SlotOf(const Key& key) {
    const std::uint64_t mixed = (key.day * 0x9E3779B97F4A7C15) ^ (key.month * 0xC2B2AE3D27D4EB4F) ^
                                ((key.year + key.sizes) * 0x165667B19E3779F9);
    return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_REMEMBERED_DATES_H_
