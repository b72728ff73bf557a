#include "transliteration/icu_transliterator.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "transliteration/icu_ascii.h"
#include "transliteration/latin_ascii.h"

namespace quenlo {
namespace {

// ICU's transliterator is made at the first value that the table of Latin
// letters does not write: making it reads ICU's whole registry of scripts,
// which costs a run more than converting a hundred thousand lines.
class IcuTransliterator final : public AsciiTransliterator {
 public:
  explicit IcuTransliterator(std::unique_ptr<icu::Transliterator> transliterator = nullptr)
      : transliterator_(std::move(transliterator)) {}

  void ToAscii(std::string_view utf8, std::string& ascii) override {
    if (LatinInAscii(utf8, ascii)) return;
    if (const auto written = written_.find(utf8); written != written_.end()) {
      ascii = written->second;
      return;
    }
    if (!transliterator_) transliterator_ = MakeIcuAnyToAscii();
    ascii = IcuAscii(*transliterator_, utf8);
    if (written_.size() >= kMostRemembered) written_.clear();
    written_.emplace(utf8, ascii);
  }

  std::unique_ptr<AsciiTransliterator> Clone() const override {
    return std::make_unique<IcuTransliterator>(
        transliterator_ ? std::unique_ptr<icu::Transliterator>(transliterator_->clone()) : nullptr);
  }

 private:
  // A log names the same people and places again and again, and ICU takes
  // some ten thousand instructions for each value: the values written lately
  // are remembered, up to this many.
  static constexpr std::size_t kMostRemembered = 4096;

  // Heterogeneous lookup: a value is looked for without being copied.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  std::unique_ptr<icu::Transliterator> transliterator_;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> written_;
};

}  // namespace

std::unique_ptr<AsciiTransliterator> MakeIcuTransliterator() { return std::make_unique<IcuTransliterator>(); }

}  // namespace quenlo
