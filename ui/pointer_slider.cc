/*
 * Paints a horizontal slider as a ruler and turns mouse positions into its value. Drawing and
 * mouse handling share one mapping, zero_x_ and pitch_: boundaryX() goes from boundary to pixel
 * and boundaryAt() back, so the mark lands on the boundary that was clicked. setScale() and
 * setColumns() change what is drawn and repaint only on a real change.
 */
#include "ui/pointer_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace quenlo {
namespace {

const QColor kPointerColor(255, 0, 0);
const QColor kTickColor(110, 110, 110);
constexpr int kNumberPixels = 9;

}  // namespace

PointerSlider::PointerSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

void PointerSlider::setScale(int zeroX, int pitch) {
  if (zeroX == zero_x_ && pitch == pitch_) return;
  zero_x_ = zeroX;
  // At least 1, because boundaryAt() divides by it.
  pitch_ = std::max(1, pitch);
  update();
}

int PointerSlider::boundaryAt(int x) const {
  // Half a pitch turns the rounding down below into rounding to the nearest: with zero_x_ 0 and
  // pitch 8, x 11 gives offset 15 and boundary 1, x 12 gives 16 and boundary 2.
  const int offset = x - zero_x_ + pitch_ / 2;
  // Integer division cuts toward zero, so a negative offset is rounded down by hand: at pitch 8,
  // offset -1 gives -1, not 0.
  const int boundary = offset >= 0 ? offset / pitch_ : -((-offset + pitch_ - 1) / pitch_);
  return std::clamp(boundary, minimum(), maximum());
}

void PointerSlider::setColumns(const std::vector<LineLayout::Column>& columns) {
  if (columns.size() == columns_.size() &&
      std::equal(columns.begin(), columns.end(), columns_.begin(), [](const auto& a, const auto& b) {
        return a.start == b.start && a.width == b.width;
      })) {
    return;
  }
  columns_ = columns;
  update();
}

void PointerSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int bottom = kVisibleHeight - 1;
  painter.fillRect(QRect(0, 0, width(), kVisibleHeight), palette().color(QPalette::Window));
  QFont numbers = font();
  numbers.setPixelSize(kNumberPixels);
  painter.setFont(numbers);
  painter.setPen(kTickColor);
  // Draws only the boundaries in view, and one more on each side for a mark that is partly
  // visible. boundaryAt() is already clamped, but the extra one could leave the range again.
  const int first = std::max(minimum(), boundaryAt(0) - 1);
  const int last = std::min(maximum(), boundaryAt(width()) + 1);
  if (columns_.empty()) {
    for (int boundary = first; boundary <= last; ++boundary) {
      const int x = boundaryX(boundary);
      const int length = boundary % 10 == 0 ? 8 : boundary % 5 == 0 ? 5 : 3;
      painter.fillRect(QRect(x, bottom - length + 1, 1, length), kTickColor);
      if (boundary % 10 == 0) {
        painter.drawText(QRect(x - 20, 1, 40, kNumberPixels + 3), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(boundary));
      }
    }
  } else {
    // A short tick at every character, a long one where a column begins and
    // ends, and the field's number over the middle of its column.
    for (int boundary = first; boundary <= last; ++boundary) {
      painter.fillRect(QRect(boundaryX(boundary), bottom - 2, 1, 3), kTickColor);
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const int left = boundaryX(static_cast<int>(columns_[i].start));
      const int right = boundaryX(static_cast<int>(columns_[i].end()));
      // Skips a column scrolled wholly out of view.
      if (right < 0 || left > width()) continue;
      painter.fillRect(QRect(left, bottom - 7, 1, 8), kTickColor);
      painter.fillRect(QRect(right, bottom - 7, 1, 8), kTickColor);
      painter.drawText(QRect(left, 1, right - left, kNumberPixels + 3), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(i + 1));
    }
  }
  const int x = boundaryX(value());
  const QPoint tip(x, bottom);
  // The black outline marks keyboard focus, along with the focus frame below.
  painter.setPen(hasFocus() ? QPen(Qt::black, 1) : Qt::NoPen);
  painter.setBrush(kPointerColor);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPolygon(QPolygon({tip, tip + QPoint(-5, -9), tip + QPoint(5, -9)}));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = QRect(0, 0, width(), kVisibleHeight);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

void PointerSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QSlider::mousePressEvent(event);
  setFocus(Qt::MouseFocusReason);
  // Comes before setValue(), so that whoever hears valueChanged already finds isSliderDown() true
  // on the first click.
  setSliderDown(true);
  setValue(boundaryAt(event->position().toPoint().x()));
  event->accept();
}

void PointerSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  setValue(boundaryAt(event->position().toPoint().x()));
  event->accept();
}

void PointerSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  setSliderDown(false);
  event->accept();
}

}  // namespace quenlo
