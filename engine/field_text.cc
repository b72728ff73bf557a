/*
 * Cleans field text in place, and copies a value into scratch when WithoutSpaces finds an inner
 * space in it.
 */
#include "engine/field_text.h"

#include <algorithm>

namespace quenlo {

void StripSpaces(std::string& value) { value.erase(std::remove(value.begin(), value.end(), ' '), value.end()); }

void TrimSpaces(std::string& value) {
  const std::size_t last = value.find_last_not_of(' ');
  if (last == std::string::npos) {
    value.clear();
    return;
  }
  // The tail goes first: last is an index from the old front, which removing the leading spaces
  // would shift.
  value.erase(last + 1);
  value.erase(0, value.find_first_not_of(' '));
}

void KeepIfAllDigits(std::string& value) {
  if (!AllDigits(value)) value.clear();
}

std::string_view CopiedWithoutSpaces(std::string_view trimmed, std::string& scratch) {
  scratch.assign(trimmed);
  StripSpaces(scratch);
  // The view points into scratch, so it holds only until scratch next changes.
  return scratch;
}

void UpperCase(std::string& value) { std::transform(value.begin(), value.end(), value.begin(), ToUpperAscii); }

void LowerCase(std::string& value) { std::transform(value.begin(), value.end(), value.begin(), ToLowerAscii); }

}  // namespace quenlo
