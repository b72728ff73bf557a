#ifndef QUENLO_TRANSLITERATION_ASCII_MARKS_H_
#define QUENLO_TRANSLITERATION_ASCII_MARKS_H_

#include <string>
#include <string_view>

namespace quenlo {

// What ICU left beyond ASCII (a currency sign, a symbol) marked by "?", one
// for each character, so that it is marked, not lost.
[[nodiscard]] inline std::string MarkedBeyondAscii(std::string_view utf8) {
  std::string marked;
  marked.reserve(utf8.size());
  for (const char byte : utf8) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      marked += byte;
    } else if ((c & 0xC0) != 0x80) {  // the first byte of a character
      marked += '?';
    }
  }
  return marked;
}

}  // namespace quenlo

#endif  // QUENLO_TRANSLITERATION_ASCII_MARKS_H_
