#ifndef QUENLO_UI_TAB_TO_CHOSEN_H_
#define QUENLO_UI_TAB_TO_CHOSEN_H_

#include <QList>

class QRadioButton;

namespace quenlo {

// Tab reaches a set of radio buttons at the one chosen, and the arrow keys
// then change the choice. Qt does so only once the set has had the focus;
// before, Tab stops at the first button, chosen or not, where the arrow keys
// move the focus without choosing.
void TabToChosen(const QList<QRadioButton*>& buttons);

}  // namespace quenlo

#endif  // QUENLO_UI_TAB_TO_CHOSEN_H_
