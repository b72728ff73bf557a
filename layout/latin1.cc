/*
 * Converts text between Latin-1 and UTF-8: encoding takes any byte, while decoding checks each
 * sequence and hands over its result only when the whole text fits Latin-1.
 */
#include "layout/latin1.h"

namespace quenlo {
namespace {

constexpr bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// How many bytes the UTF-8 sequence led by c has; 0 for a byte that leads none.
constexpr std::size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 could only lead overlong forms of ASCII, so they count as no lead.
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::string Utf8FromLatin1(std::string_view latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      // 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead, the low six into the
      // continuation.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

Latin1Conversion Latin1FromUtf8(std::string_view utf8, std::string& latin1) {
  std::string converted;
  bool outside = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = utf8[i];
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > utf8.size()) return Latin1Conversion::kNotUtf8;
    for (std::size_t k = 1; k < length; ++k) {
      if (!IsContinuation(utf8[i + k])) return Latin1Conversion::kNotUtf8;
    }
    if (length == 1) {
      converted += static_cast<char>(lead);
    } else if (lead <= 0xC3) {
      converted += static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F));
    } else {
      // The loop goes on, so a broken sequence further along still gives kNotUtf8.
      outside = true;
    }
    i += length;
  }
  if (outside) return Latin1Conversion::kOutsideLatin1;
  latin1 = std::move(converted);
  return Latin1Conversion::kConverted;
}

}  // namespace quenlo
