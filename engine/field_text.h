#ifndef QUENLO_ENGINE_FIELD_TEXT_H_
#define QUENLO_ENGINE_FIELD_TEXT_H_

#include <string>
#include <string_view>

#include "engine/column_range.h"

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
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}
[[nodiscard]] std::string_view WithoutSpaces(std::string_view text, std::string& scratch);
// text without any space if every byte of that is a digit 0-9, otherwise
// nothing.
[[nodiscard]] std::string_view DigitsOf(std::string_view text, std::string& scratch);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
[[nodiscard]] constexpr bool AllDigits(std::string_view text) {
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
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
