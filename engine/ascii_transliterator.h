#ifndef QUENLO_ENGINE_ASCII_TRANSLITERATOR_H_
#define QUENLO_ENGINE_ASCII_TRANSLITERATOR_H_

#include <memory>
#include <string>
#include <string_view>

namespace quenlo {

// Writes any text in plain ASCII letters, for services that take nothing
// else: "Jürgen" becomes "Jurgen", "Łódź" "Lodz". Abstract so the engine
// stays free of the library that knows every script; the front ends give
// one. An object serves one thread; Clone() gives one for another.
class AsciiTransliterator {
 public:
  virtual ~AsciiTransliterator() = default;
  // Sets ascii to utf8 in ASCII; a character without an ASCII form becomes "?".
  virtual void ToAscii(std::string_view utf8, std::string& ascii) = 0;
  [[nodiscard]] virtual std::unique_ptr<AsciiTransliterator> Clone() const = 0;
};

// Writes each character beyond ASCII as "?": for a run that must write
// ASCII and was given no transliterator.
[[nodiscard]] std::unique_ptr<AsciiTransliterator> MakeQuestionMarkTransliterator();

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ASCII_TRANSLITERATOR_H_
