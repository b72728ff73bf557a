/*
 * Turns letters into capitals in place, then accepts or refuses the text as a whole; the answer is
 * never Intermediate, so there is no half-accepted text.
 */
#include "ui/typed_text_validator.h"

#include <string>

namespace quenlo {

QValidator::State TypedTextValidator::validate(QString& input, int&) const {
  if (capitals_) {
    for (QChar& c : input) {
      if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
    }
  }
  return !encoding_ || CanHold(*encoding_, input) ? Acceptable : Invalid;
}

bool CanHold(Encoding encoding, const QString& text) {
  if (encoding == Encoding::kUtf8) return true;
  const QByteArray utf8 = text.toUtf8();
  std::string written;
  std::string refused;
  // A trial run: both outputs are dropped and only the result counts.
  return EncodeUtf8(std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())), encoding, written, refused);
}

}  // namespace quenlo
