#include "engine/adif_tag.h"

#include <charconv>

namespace quenlo {

void AppendTag(std::string& record, std::string_view name, std::string_view value) {
  char digits[24];
  const auto [digits_end, error] = std::to_chars(digits, digits + sizeof digits, value.size());
  record += '<';
  record += name;
  record += ':';
  record.append(digits, digits_end);
  record += '>';
  record += value;
  record += ' ';
}

}  // namespace quenlo
