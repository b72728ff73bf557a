#ifndef QUENLO_ENGINE_REMEMBERED_MODES_H_
#define QUENLO_ENGINE_REMEMBERED_MODES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "engine/short_text_word.h"

namespace quenlo {

// The MODE and SUBMODE the mode rules made of a mode column's text, found
// again by that text. A log names a handful of modes on all its lines: each
// is read, mapped and upper-cased once. Texts of more than eight bytes, and
// modes or submodes of more than sixteen, are not remembered.
class RememberedModes {
 public:
  struct Modes {
    std::string_view mode;
    std::string_view submode;  // empty where the record has none
  };

  // What text was read as; none if it is not remembered. Valid until the
  // next Remember.
  [[nodiscard]] std::optional<Modes> Find(std::string_view text) const {
    if (text.size() > kShortTextSize) return std::nullopt;
    const std::uint64_t word = ShortTextWord(text);
    const Entry& entry = entries_[SlotOf(word)];
    if (!entry.set || entry.word != word || entry.size != text.size()) return std::nullopt;
    return Modes{{entry.mode.data(), entry.mode_size}, {entry.submode.data(), entry.submode_size}};
  }

  // Remembers that text was read as modes.
  void Remember(std::string_view text, const Modes& modes) {
    if (text.size() > kShortTextSize || modes.mode.size() > kModeSize || modes.submode.size() > kModeSize) return;
    const std::uint64_t word = ShortTextWord(text);
    Entry& entry = entries_[SlotOf(word)];
    entry.word = word;
    entry.size = static_cast<std::uint8_t>(text.size());
    entry.mode_size = static_cast<std::uint8_t>(modes.mode.size());
    entry.submode_size = static_cast<std::uint8_t>(modes.submode.size());
    // An empty view may have no data at all, which memcpy must not be given.
    if (!modes.mode.empty()) std::memcpy(entry.mode.data(), modes.mode.data(), modes.mode.size());
    if (!modes.submode.empty()) std::memcpy(entry.submode.data(), modes.submode.data(), modes.submode.size());
    entry.set = true;
  }

 private:
  static constexpr std::size_t kModeSize = 16;
  static constexpr std::size_t kSlotBits = 6;

  struct Entry {
    std::uint64_t word = 0;
    std::uint8_t size = 0;
    std::uint8_t mode_size = 0;
    std::uint8_t submode_size = 0;
    bool set = false;
    std::array<char, kModeSize> mode{};
    std::array<char, kModeSize> submode{};
  };

  static std::size_t SlotOf(std::uint64_t word) {
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15) >> (64 - kSlotBits));
  }

  std::array<Entry, std::size_t{1} << kSlotBits> entries_{};
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_REMEMBERED_MODES_H_
