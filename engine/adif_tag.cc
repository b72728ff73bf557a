#include "engine/adif_tag.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace quenlo {

void AppendTag(std::string& record, std::string_view name, std::string_view value) {
  char length[20];
  char* const length_end = std::to_chars(std::begin(length), std::end(length), value.size()).ptr;
  // The record grows once and the tag is copied into place: every append of
  // its own would check the room and end the string again.
  const std::size_t tag_begin = record.size();
  record.resize(tag_begin + name.size() + (length_end - length) + value.size() + 4);
  char* out = record.data() + tag_begin;
  *out++ = '<';
  out = std::copy(name.begin(), name.end(), out);
  *out++ = ':';
  out = std::copy(length, length_end, out);
  *out++ = '>';
  out = std::copy(value.begin(), value.end(), out);
  *out = ' ';
}

}  // namespace quenlo
