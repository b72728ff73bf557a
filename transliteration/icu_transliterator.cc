#include "transliteration/icu_transliterator.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace quenlo {
namespace {

std::unique_ptr<icu::Transliterator> MakeAnyToAscii() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> transliterator(
      icu::Transliterator::createInstance("Any-Latin; Latin-ASCII", UTRANS_FORWARD, status));
  if (U_FAILURE(status) || !transliterator) {
    throw std::runtime_error(std::string("the ASCII transliterator of ICU is missing: ") + u_errorName(status));
  }
  return transliterator;
}

// ICU's transliterator is made at the first value beyond ASCII: making it
// reads ICU's whole registry of scripts, which costs a run of a plain ASCII
// log more than converting a hundred thousand of its lines.
class IcuTransliterator final : public AsciiTransliterator {
 public:
  explicit IcuTransliterator(std::unique_ptr<icu::Transliterator> transliterator = nullptr)
      : transliterator_(std::move(transliterator)) {}

  void ToAscii(std::string_view utf8, std::string& ascii) override {
    if (!transliterator_) transliterator_ = MakeAnyToAscii();
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
    transliterator_->transliterate(text);
    ascii.clear();
    text.toUTF8String(ascii);
    // What has no ASCII form (a currency sign, a symbol) is marked, not lost.
    std::string marked;
    for (std::size_t at = 0; at < ascii.size(); ++at) {
      const auto c = static_cast<unsigned char>(ascii[at]);
      if (c < 0x80) {
        marked += ascii[at];
      } else if ((c & 0xC0) != 0x80) {
        marked += '?';
      }
    }
    ascii = std::move(marked);
  }

  std::unique_ptr<AsciiTransliterator> Clone() const override {
    return std::make_unique<IcuTransliterator>(
        transliterator_ ? std::unique_ptr<icu::Transliterator>(transliterator_->clone()) : nullptr);
  }

 private:
  std::unique_ptr<icu::Transliterator> transliterator_;
};

}  // namespace

std::unique_ptr<AsciiTransliterator> MakeIcuTransliterator() { return std::make_unique<IcuTransliterator>(); }

}  // namespace quenlo
