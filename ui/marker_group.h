#ifndef QUENLO_UI_MARKER_GROUP_H_
#define QUENLO_UI_MARKER_GROUP_H_

#include <QGroupBox>
#include <QList>
#include <QString>
#include <optional>
#include <string>

#include "engine/column_range.h"
#include "ui/marker_fields.h"

class QLineEdit;
class QPushButton;

namespace quenlo {

// One field's group of markers: ">" and "<", which mark its start and end
// at the pointer (or the dragged columns), the start and end boxes of a log
// of fixed columns, and over them the one reference box of a log of words
// or CSV. It shows what it is given and reports what the user asks; it
// holds no setting of its own.
class MarkerGroup final : public QGroupBox {
  Q_OBJECT

 public:
  MarkerGroup(const MarkerField& marker, bool inner, QWidget* parent);

  [[nodiscard]] const MarkerField& marker() const { return marker_; }

  // The field's columns; why says what keeps a run from using them, empty
  // when nothing does.
  void showColumns(const ColumnRange& range, const QString& why);
  // The field's reference as typed; description names the cells it stands
  // for, shown as the box's tooltip while it is usable.
  void showReference(const std::string& text, const QString& why, const QString& description);
  // Words or CSV show the reference box, fixed columns the two boxes.
  void setSeparated(bool separated);

  // Its buttons and boxes, in the order Tab reaches them.
  [[nodiscard]] QList<QWidget*> tabChain() const;

 signals:
  void markWanted(quenlo::Field field, bool start);
  void boundaryTyped(quenlo::Field field, bool start, std::optional<std::size_t> boundary);
  void referenceTyped(quenlo::Field field, const QString& text);

 private:
  const MarkerField& marker_;
  QPushButton* start_button_ = nullptr;
  QPushButton* end_button_ = nullptr;
  QLineEdit* start_box_ = nullptr;
  QLineEdit* end_box_ = nullptr;
  QLineEdit* reference_box_ = nullptr;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MARKER_GROUP_H_
