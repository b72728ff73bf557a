#ifndef QUENLO_UI_COLUMN_RULER_H_
#define QUENLO_UI_COLUMN_RULER_H_

#include <QWidget>
#include <optional>

#include "engine/fields.h"

namespace quenlo {

class LinePreview;

// The band right above the preview's lines: each marked field as a bar in
// its own colour over its columns, with its name, and a handle at its start
// and end to drag (the only way a mouse moves a marker); a field whose start is not left of its end is hatched in
// red. The pointer and the dragged range show as on the lines. It paints the
// preview's state and has none of its own; the preview handles its mouse.
class ColumnRuler final : public QWidget {
  Q_OBJECT

 public:
  explicit ColumnRuler(LinePreview& preview);

 // The field whose bar or handle lies under x, topmost first.
  [[nodiscard]] std::optional<Field> fieldAt(int x) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:

  const LinePreview& preview_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_COLUMN_RULER_H_
