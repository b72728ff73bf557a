#include "engine/ascii_transliterator.h"

namespace quenlo {
namespace {

class QuestionMarkTransliterator final : public AsciiTransliterator {
 public:
  void ToAscii(std::string_view utf8, std::string& ascii) override {
    ascii.clear();
    for (const char c : utf8) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x80) {
        ascii += c;
      } else if (byte >= 0xC0) {
        ascii += '?';  // the first byte of a character; the bytes that follow it add nothing
      }
    }
  }
  std::unique_ptr<AsciiTransliterator> Clone() const override { return std::make_unique<QuestionMarkTransliterator>(); }
};

}  // namespace

std::unique_ptr<AsciiTransliterator> MakeQuestionMarkTransliterator() {
  return std::make_unique<QuestionMarkTransliterator>();
}

}  // namespace quenlo
