/*
 * Gives the checked button StrongFocus and the others ClickFocus, and does so again for the whole
 * list whenever one of them is toggled.
 */
#include "ui/tab_to_chosen.h"

#include <QRadioButton>

namespace quenlo {

void TabToChosen(const QList<QRadioButton*>& buttons) {
  // The list is captured by value, as the connections outlive this call.
  const auto keep_tab_on_chosen = [buttons] {
    for (QRadioButton* button : buttons) button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  };
  for (QRadioButton* button : buttons) QObject::connect(button, &QRadioButton::toggled, button, keep_tab_on_chosen);
  keep_tab_on_chosen();
}

}  // namespace quenlo
