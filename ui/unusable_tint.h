#ifndef QUENLO_UI_UNUSABLE_TINT_H_
#define QUENLO_UI_UNUSABLE_TINT_H_

#include <QString>

class QLineEdit;
class QWidget;

namespace quenlo {

// A box (a line or a table of lines) whose text a run cannot use is tinted, with why as its tooltip; a
// usable one (why empty) has its usual tooltip.
void ShowUnusable(QWidget* box, const QString& why, const QString& usual = QString());

// Sets a box's text only when it differs, so the cursor stays where the
// user types and no change is reported for nothing.
void SetText(QLineEdit* box, const QString& text);

}  // namespace quenlo

#endif  // QUENLO_UI_UNUSABLE_TINT_H_
