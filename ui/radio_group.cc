/*
 * Stacks the radio buttons at fixed pixel positions and gives each its place in the item list as
 * its id, so the button group's checked id is the item index.
 */
#include "ui/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "ui/tab_to_chosen.h"

namespace quenlo {
namespace {

constexpr int kFirstItemTop = 16;
constexpr int kItemPitch = 15;
constexpr int kItemLeft = 8;
constexpr int kItemHeight = 15;

}  // namespace

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->setObjectName(items[i]);
    button->move(kItemLeft, kFirstItemTop + i * kItemPitch);
    button->setFixedHeight(kItemHeight);
    buttons_.addButton(button, i);
  }
  TabToChosen(findChildren<QRadioButton*>());
  // The button that loses the check is toggled too; passing on only the one that gains it makes
  // one signal per change.
  connect(&buttons_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit itemChanged(id);
  });
}

void RadioGroup::setItemIndex(int index) {
  // An index that has no button leaves the choice as it is.
  if (QAbstractButton* button = buttons_.button(index)) button->setChecked(true);
}

}  // namespace quenlo
