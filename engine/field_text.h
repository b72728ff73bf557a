#ifndef QUENLO_ENGINE_FIELD_TEXT_H_
#define QUENLO_ENGINE_FIELD_TEXT_H_

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/column_range.h"
#include "engine/short_text_word.h"

// Cutting a column out of a line and the cleaning rules every field uses.
// Values are the bytes of the log's encoding, a character being one byte or,
// in UTF-8, several; only the ASCII letters have a case.
namespace quenlo {

// The column of range in line (which must be set): the characters start+1 to
// end, fewer where the line is shorter, possibly none.
[[nodiscard]] constexpr std::string_view ColumnText(std::string_view line, const ColumnRange& range) {
  const std::size_t start = *range.start;
  return start < line.size() ? line.substr(start, *range.end - start) : std::string_view();
}

// Removes every space (code 32); tabs and other white space stay.
void StripSpaces(std::string& value);

// Removes the spaces at both ends; inner spaces stay.
void TrimSpaces(std::string& value);

// Empties value unless every byte of it is a digit 0-9.
void KeepIfAllDigits(std::string& value);

// The same rules on a slice of a line, without copying it where they can:
// text without the spaces at both ends, and text without any space. A column
// usually holds spaces only at its ends, so the result is a part of text
// itself; only a value with inner spaces is copied into scratch.
[[nodiscard]] constexpr std::string_view TrimmedSpaces(std::string_view text) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin != end && *begin == ' ') ++begin;
  if (!std::is_constant_evaluated()) {
    // A column is padded to its width: its last eight bytes are looked at as
    // one word, in which the last byte that is not a space is found by
    // counting bits.
    constexpr std::uint64_t kEightSpaces = 0x2020202020202020;
    constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
    while (end - begin >= 8) {
      std::uint64_t word;
      std::memcpy(&word, end - 8, 8);
      word ^= kEightSpaces;  // a space is now a zero byte
      if (word != 0) {
        // The top bit of each byte that is not zero (the last byte is the top one).
        const std::uint64_t not_zero = (((word & kLowBits) + kLowBits) | word) & ~kLowBits;
        const int last_bits = std::endian::native == std::endian::little ? std::countl_zero(not_zero)
                                                                            : std::countr_zero(not_zero);
        return std::string_view(begin, static_cast<std::size_t>(end - begin - last_bits / 8));
      }
      end -= 8;
    }
  }
  while (end != begin && end[-1] == ' ') --end;
  return std::string_view(begin, static_cast<std::size_t>(end - begin));
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether each byte of word is a digit: its high half 3, and still 3 with
// 6 added (which takes ":" to "?" past it). A byte that is no digit fails the
// first test, so what its sum carries into the next byte does not matter.
[[nodiscard]] constexpr bool AllDigitBytes(std::uint64_t word, std::uint64_t ones) {
  const std::uint64_t high_halves = 0xF0 * ones;
  const std::uint64_t threes = 0x30 * ones;
  return (word & high_halves) == threes && ((word + 6 * ones) & high_halves) == threes;
}

// Columns of two bytes or more are looked at a word at a time.
[[nodiscard]] constexpr bool AllDigits(std::string_view text) {
  if (std::is_constant_evaluated() || text.size() < 2) {
    for (const char c : text) {
      if (static_cast<unsigned char>(c - '0') > 9) return false;
    }
    return true;
  }
  return EveryByteOf(text, [](std::uint64_t word, std::uint64_t ones) { return AllDigitBytes(word, ones); });
}

// Sets text to value, in place where text already has value's size (the
// usual case: a value as long as the last line's), which a value of a fixed
// size copies without assign's general path.
inline void Overwrite(std::string& text, std::string_view value) {
  if (text.size() == value.size()) {
    std::memcpy(text.data(), value.data(), value.size());
  } else {
    text.assign(value);
  }
}

// Columns are a few characters wide: a plain loop beats a call to memchr.
[[nodiscard]] constexpr bool HasSpace(std::string_view text) {
  for (const char c : text) {
    if (c == ' ') return true;
  }
  return false;
}

// The copying part of WithoutSpaces: trimmed has an inner space.
[[nodiscard]] std::string_view CopiedWithoutSpaces(std::string_view trimmed, std::string& scratch);
[[nodiscard]] inline std::string_view WithoutSpaces(std::string_view text, std::string& scratch) {
  const std::string_view trimmed = TrimmedSpaces(text);
  return HasSpace(trimmed) ? CopiedWithoutSpaces(trimmed, scratch) : trimmed;
}
// text without any space if every byte of that is a digit 0-9, otherwise
// nothing.
[[nodiscard]] inline std::string_view DigitsOf(std::string_view text, std::string& scratch) {
  const std::string_view trimmed = TrimmedSpaces(text);
  if (AllDigits(trimmed)) return trimmed;  // the usual column: no space to take out
  const std::string_view value = WithoutSpaces(trimmed, scratch);
  return AllDigits(value) ? value : std::string_view();
}
// Where the character at index of text without its spaces stands in text.
[[nodiscard]] constexpr std::size_t IndexWithSpaces(std::string_view text, std::size_t index) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    if (index == 0) return i;
    --index;
  }
  return text.size();
}

constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void UpperCase(std::string& value);
void LowerCase(std::string& value);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_TEXT_H_
