#ifndef QUENLO_TRANSLITERATION_ICU_ASCII_H_
#define QUENLO_TRANSLITERATION_ICU_ASCII_H_

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// ICU's way to ASCII, shared by the transliterator, the maker of the table
// of Latin letters and the test that holds the two together. Header-only:
// the table's maker runs before the library it builds the table for.

namespace quenlo {

// ICU's "Any-Latin; Latin-ASCII" transliterator: any script to Latin, then
// Latin to ASCII. Throws std::runtime_error when the ICU installed lacks it.
[[nodiscard]] inline std::unique_ptr<icu::Transliterator> MakeIcuAnyToAscii() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> transliterator(
      icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !transliterator) {
    throw std::runtime_error(std::string("the ASCII transliterator of ICU is missing: ") + u_errorName(status));
  }
  return transliterator;
}

// The UTF-8 bytes of the character c.
[[nodiscard]] inline std::string Utf8Of(char32_t c) {
  std::string utf8;
  icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(utf8);
  return utf8;
}

// utf8 as transliterator writes it, with what it left beyond ASCII (a
// currency sign, a symbol) marked by "?", one for each character, so that it
// is marked, not lost.
[[nodiscard]] inline std::string IcuAscii(icu::Transliterator& transliterator, std::string_view utf8) {
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  transliterator.transliterate(text);
  std::string written;
  text.toUTF8String(written);
  std::string marked;
  marked.reserve(written.size());
  for (const char byte : written) {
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

#endif  // QUENLO_TRANSLITERATION_ICU_ASCII_H_
