#ifndef QUENLO_LAYOUT_LATIN1_H_
#define QUENLO_LAYOUT_LATIN1_H_

#include <string>
#include <string_view>

// Typed texts (the comment for all records, the operator, the sent exchange)
// reach the engine as single bytes, one per character: Latin-1, as the
// window's boxes give them. Layout files and terminals speak UTF-8.
namespace quenlo {

[[nodiscard]] std::string Utf8FromLatin1(std::string_view latin1);

enum class Latin1Conversion { kConverted, kOutsideLatin1, kNotUtf8 };

// Decodes utf8 into latin1; fails when a character lies beyond Latin-1 or
// the text is no UTF-8 at all.
[[nodiscard]] Latin1Conversion Latin1FromUtf8(std::string_view utf8, std::string& latin1);

}  // namespace quenlo

#endif  // QUENLO_LAYOUT_LATIN1_H_
