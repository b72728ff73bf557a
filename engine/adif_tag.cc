/*
 * Appends one length-prefixed tag to the end of the caller's string, keeping what it already held;
 * the value goes in unescaped.
 */
#include "engine/adif_tag.h"

#include <charconv>
#include <iterator>

namespace quenlo {

void AppendTag(std::string& record, std::string_view name, std::string_view value) {
  record += '<';
  record += name;
  record += ':';
  if (value.size() < 10) {
    record += static_cast<char>('0' + value.size());  // most values: one digit, no conversion
  } else {
    // The largest 64-bit size has 20 digits; to_chars writes no terminator, so its ptr marks where
    // they end.
    char digits[20];
    record.append(digits, std::to_chars(std::begin(digits), std::end(digits), value.size()).ptr);
  }
  record += '>';
  record += value;
  record += ' ';
}

}  // namespace quenlo
