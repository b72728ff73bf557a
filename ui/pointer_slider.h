#ifndef QUENLO_UI_POINTER_SLIDER_H_
#define QUENLO_UI_POINTER_SLIDER_H_

#include <QSlider>
#include <vector>

#include "ui/line_layout.h"

namespace quenlo {

// The pointer's slider, drawn as a ruler: a tick at every character boundary
// of the preview below it and the column number at every tenth, each exactly
// above its boundary, and the pointer as a red mark. For a separated source
// it numbers the fields instead, each over its column. Its value is the
// pointer. A click or a drag anywhere puts the pointer on the boundary
// under the mouse, however the preview is scrolled; the keys step it one
// character at a time.
//
// Only its top kVisibleHeight pixels show: the preview covers the rest.
class PointerSlider final : public QSlider {
  Q_OBJECT

 public:
  static constexpr int kVisibleHeight = 26;

  explicit PointerSlider(QWidget* parent = nullptr);

  // Boundary 0 lies at x = zeroX, and each further one pitch pixels right.
  void setScale(int zeroX, int pitch);
  // Where boundary b is drawn.
  int boundaryX(int boundary) const { return zero_x_ + pitch_ * boundary; }
  // The boundary nearest to x, within the slider's range.
  int boundaryAt(int x) const;
  // The columns of a separated source, numbered from 1; none for fixed columns.
  void setColumns(const std::vector<LineLayout::Column>& columns);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int zero_x_ = 0;
  int pitch_ = 8;
  std::vector<LineLayout::Column> columns_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_POINTER_SLIDER_H_
