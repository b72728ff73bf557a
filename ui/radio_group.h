#ifndef QUENLO_UI_RADIO_GROUP_H_
#define QUENLO_UI_RADIO_GROUP_H_

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace quenlo {

// A captioned group of radio buttons, one of which is chosen, known by its
// index in the item list.
class RadioGroup final : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

  int itemIndex() const { return buttons_.checkedId(); }
  void setItemIndex(int index);

 signals:
  // The chosen item changed, by the user or by the program.
  void itemChanged(int index);

 private:
  QButtonGroup buttons_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_RADIO_GROUP_H_
