#ifndef QUENLO_TRANSLITERATION_LATIN_ASCII_H_
#define QUENLO_TRANSLITERATION_LATIN_ASCII_H_

#include <string>
#include <string_view>

namespace quenlo {

// Sets ascii to what ICU's transliterator makes of utf8, marked as the run
// writes it, when every character of utf8 is ASCII or in a table made from
// ICU at build time (Latin letters, common signs); false otherwise, leaving
// ascii unspecified. Needs none of ICU's set-up, which costs a run tens of
// milliseconds for each thread.
[[nodiscard]] bool LatinInAscii(std::string_view utf8, std::string& ascii);

}  // namespace quenlo

#endif  // QUENLO_TRANSLITERATION_LATIN_ASCII_H_
