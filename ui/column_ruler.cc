/*
 * Paints the preview's marked fields as bars and handles, and finds the field under a given x.
 * Positions come from the preview's boundaryX on every call, so nothing here needs updating when
 * the marks change, only a repaint. Painting goes forward through kMarkerFields and fieldAt goes
 * backward, which keeps the field found the same as the one seen on top. Tooltips use fieldAt to
 * choose whose description to show.
 */
#include "ui/column_ruler.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/line_preview.h"
#include "ui/marker_fields.h"

namespace quenlo {
namespace {

const QColor kBackground(246, 246, 246);
const QColor kEdge(190, 190, 190);
const QColor kPointerColor(255, 0, 0);
const QColor kSelection(0, 120, 215, 70);
const QColor kReversed(220, 0, 0);
constexpr int kBarAlpha = 110;
constexpr int kHandleWidth = 2;
constexpr int kTickLength = 5;

QString Caption(const MarkerField& marker) {
  return QString::fromLatin1(marker.caption().data(), static_cast<qsizetype>(marker.caption().size()));
}

}  // namespace

ColumnRuler::ColumnRuler(LinePreview& preview) : QWidget(&preview), preview_(preview) {
  setObjectName(QStringLiteral("ColumnRuler"));
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(10);
  font.setBold(true);
  setFont(font);
}

void ColumnRuler::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  painter.fillRect(QRect(0, height() - 1, width(), 1), kEdge);
  // Clamping happens before the narrowing to int, and stops 10 pixels outside the widget, more
  // than a 5 pixel tick can reach back. In a ruler 500 wide, a boundary at 9000 is drawn at 510,
  // out of sight.
  const auto x_of = [this](std::size_t boundary) {
    return static_cast<int>(std::clamp<long long>(preview_.boundaryX(boundary), -10, width() + 10));
  };

  if (const std::optional<ColumnRange> dragged = preview_.selection()) {
    // A QRect made from two points includes both corners, hence the - 1: boundaries at 40 and 60
    // fill 40 to 59. Both ends of the selection must be set.
    painter.fillRect(QRect(QPoint(x_of(*dragged->start), 0), QPoint(x_of(*dragged->end) - 1, height() - 1)),
                     kSelection);
  }
  const QFontMetrics metrics(font());
  for (const MarkerField& marker : kMarkerFields) {
    const ColumnRange& range = preview_.marks()[marker.field];
    const QColor color = QColor::fromRgb(marker.colour);
    if (range.start && range.end) {
      // Ordering the ends gives a reversed field a bar too: a start at 80 and an end at 50 give a
      // left of 50 and a width of 30. Equal ends still get one pixel.
      const int left = x_of(std::min(*range.start, *range.end));
      const int right = x_of(std::max(*range.start, *range.end));
      const QRect bar(left, 2, std::max(1, right - left), height() - 5);
      const bool reversed = !RangeIsSet(range);
      QColor fill = color;
      fill.setAlpha(kBarAlpha);
      painter.fillRect(bar, reversed ? QBrush(kReversed, Qt::BDiagPattern) : QBrush(fill));
      // A column too narrow for the name shows the letter that marks it.
      QString name = reversed ? Caption(marker) + QStringLiteral(" !") : Caption(marker);
      if (metrics.horizontalAdvance(name) > bar.width() - 4) name = QString(QLatin1Char(marker.key));
      painter.setPen(reversed ? kReversed : Qt::black);
      painter.drawText(bar.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
    }
    // Handles: a start reaches right, an end left.
    if (range.start) {
      const int x = x_of(*range.start);
      painter.fillRect(QRect(x, 0, kHandleWidth, height() - 1), color);
      painter.fillRect(QRect(x, 0, kTickLength, 2), color);
    }
    if (range.end) {
      const int x = x_of(*range.end);
      // The + 1 puts the handle's last pixel on x itself: an end at 60 covers 59 and 60, and its
      // tick 56 to 60.
      painter.fillRect(QRect(x - kHandleWidth + 1, 0, kHandleWidth, height() - 1), color);
      painter.fillRect(QRect(x - kTickLength + 1, 0, kTickLength, 2), color);
    }
  }
  // Drawn last, so no bar or handle hides the pointer.
  const int pointer = x_of(static_cast<std::size_t>(preview_.pointer()));
  painter.fillRect(QRect(pointer, 0, 1, height()), kPointerColor);
  const QPoint tip(pointer, height() - 1);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kPointerColor);
  // Without a pen the fill stops short of its right edge, so 5 to the right balances 4 to the
  // left.
  painter.drawPolygon(QPolygon({tip, tip + QPoint(-4, -5), tip + QPoint(5, -5)}));
}

// Each marker is tested in full before the one beneath it, so a bar on top wins over a handle it
// covers. A field with one end set is found only near that end.
std::optional<Field> ColumnRuler::fieldAt(int x) const {
  for (auto marker = kMarkerFields.rbegin(); marker != kMarkerFields.rend(); ++marker) {
    const ColumnRange& range = preview_.marks()[marker->field];
    const auto near = [&](const std::optional<std::size_t>& boundary) {
      return boundary && std::abs(preview_.boundaryX(*boundary) - x) <= LinePreview::kGrabDistance;
    };
    if (near(range.start) || near(range.end)) return marker->field;
    if (range.start && range.end) {
      const long long left = preview_.boundaryX(std::min(*range.start, *range.end));
      const long long right = preview_.boundaryX(std::max(*range.start, *range.end));
      if (x >= left && x < right) return marker->field;
    }
  }
  return std::nullopt;
}

bool ColumnRuler::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  if (const std::optional<Field> field = fieldAt(help->pos().x())) {
    QToolTip::showText(help->globalPos(), preview_.markDescription(*field), this);
  } else {
    QToolTip::hideText();
  }
  // Marks the tooltip event as handled, so it does not go on to the parent widget.
  return true;
}

}  // namespace quenlo
