#ifndef QUENLO_ENGINE_FIELD_TEXT_H_
#define QUENLO_ENGINE_FIELD_TEXT_H_

#include <string>
#include <string_view>

#include "engine/column_range.h"

// Cutting a column out of a line and the cleaning rules every field uses.
// Text is single bytes; only the ASCII letters have a case.
namespace quenlo {

// Sets value to the column of range in line (which must be set): the
// characters start+1 to end, fewer where the line is shorter, possibly none.
void ExtractField(std::string_view line, const ColumnRange& range, std::string& value);

// Removes every space (code 32); tabs and other white space stay.
void StripSpaces(std::string& value);

// Removes the spaces at both ends; inner spaces stay.
void TrimSpaces(std::string& value);

// Empties value unless every byte of it is a digit 0-9.
void KeepIfAllDigits(std::string& value);

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char ToUpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void UpperCase(std::string& value);
void LowerCase(std::string& value);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_TEXT_H_
