#ifndef QUENLO_UI_TYPED_TEXT_VALIDATOR_H_
#define QUENLO_UI_TYPED_TEXT_VALIDATOR_H_

#include <QValidator>

namespace quenlo {

// Keeps a typed text within what the engine's single-byte texts can hold
// (Latin-1), so no character is silently written as "?". With capitals,
// every typed ASCII letter becomes a capital.
class TypedTextValidator final : public QValidator {
  Q_OBJECT

 public:
  TypedTextValidator(bool capitals, QObject* parent) : QValidator(parent), capitals_(capitals) {}
  State validate(QString& input, int& position) const override;

 private:
  bool capitals_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_TYPED_TEXT_VALIDATOR_H_
