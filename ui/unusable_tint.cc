/*
 * Touches a box only where something differs, so both functions can be called after each change.
 * The box itself remembers in its "unusable" property whether it is tinted.
 */
#include "ui/unusable_tint.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace quenlo {

void ShowUnusable(QWidget* box, const QString& why, const QString& usual) {
  const bool unusable = !why.isEmpty();
  if (box->property("unusable").toBool() != unusable) {
    box->setProperty("unusable", unusable);
    // A palette with nothing set in it removes the tint, as the box then takes its colors from its
    // surroundings again.
    QPalette colors;
    if (unusable) {
      colors = box->palette();
      colors.setColor(QPalette::Base, QColor(255, 200, 200));
    }
    box->setPalette(colors);
  }
  const QString tip = unusable ? why : usual;
  if (box->toolTip() != tip) box->setToolTip(tip);
}

void SetText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

}  // namespace quenlo
