#include "ui/typed_text_validator.h"

namespace quenlo {

QValidator::State TypedTextValidator::validate(QString& input, int&) const {
  for (QChar& c : input) {
    if (c.unicode() > 0xFF) return Invalid;
    if (capitals_ && c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  }
  return Acceptable;
}

}  // namespace quenlo
