#ifndef QUENLO_UI_TYPED_TEXT_VALIDATOR_H_
#define QUENLO_UI_TYPED_TEXT_VALIDATOR_H_

#include <QValidator>
#include <optional>

#include "engine/text_encoding.h"

namespace quenlo {

// Keeps a typed text within what the log's encoding can hold, so no
// character is written as "?": any character for a UTF-8 log (or while the
// encoding is not known), one byte per character otherwise. With capitals,
// every typed ASCII letter becomes a capital.
class TypedTextValidator final : public QValidator {
  Q_OBJECT

 public:
  TypedTextValidator(bool capitals, QObject* parent) : QValidator(parent), capitals_(capitals) {}
  State validate(QString& input, int& position) const override;

  // The encoding of the loaded log; none while it is not known.
  void setEncoding(std::optional<Encoding> encoding) { encoding_ = encoding; }
  std::optional<Encoding> encoding() const { return encoding_; }

 private:
  bool capitals_;
  std::optional<Encoding> encoding_;
};

// Whether a log in encoding can hold every character of text.
[[nodiscard]] bool CanHold(Encoding encoding, const QString& text);

}  // namespace quenlo

#endif  // QUENLO_UI_TYPED_TEXT_VALIDATOR_H_
