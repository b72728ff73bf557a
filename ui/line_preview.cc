#include "ui/line_preview.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace quenlo {
namespace {

// Metric-compatible with Courier New, which the column layout was made for.
constexpr char kPreviewFontFamily[] = "Liberation Mono";

const QColor kPointerColor(255, 0, 0);
const QColor kStartColor(0, 255, 0);
const QColor kEndColor(255, 0, 255);

}  // namespace

LinePreview::LinePreview(QWidget* parent) : QAbstractScrollArea(parent) {
  font_ = QFont(kPreviewFontFamily);
  font_.setPixelSize(kFontPixels);
  font_.setStyleHint(QFont::Monospace);
  font_.setFixedPitch(true);
  const QFontMetrics metrics(font_);
  char_width_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
  ascent_ = metrics.ascent();
  raw_font_ = QRawFont::fromFont(font_);

  QPalette colors = viewport()->palette();
  colors.setColor(QPalette::Base, Qt::white);
  colors.setColor(QPalette::Text, Qt::black);
  viewport()->setPalette(colors);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  verticalScrollBar()->setSingleStep(1);
}

Status LinePreview::load(const std::string& path) {
  // Also after an exception part way (out of memory), show what is loaded now.
  struct Refresh {
    LinePreview& preview;
    ~Refresh() {
      preview.verticalScrollBar()->setValue(0);
      preview.updateScrollRange();
      preview.viewport()->update();
    }
  } refresh{*this};
  return lines_.Load(path);
}

void LinePreview::clear() {
  lines_.clear();
  updateScrollRange();
  viewport()->update();
}

long long LinePreview::boundaryX(std::size_t boundary) const {
  // Beyond any screen: such a boundary is simply not in view.
  constexpr std::size_t kFarRight = 1 << 20;
  return static_cast<long long>(char_width_) * static_cast<long long>(std::min(boundary, kFarRight)) + kTextLeft;
}

void LinePreview::setPointer(int boundary) {
  if (boundary == pointer_ && pointer_on_top_) return;
  pointer_ = boundary;
  pointer_on_top_ = true;
  viewport()->update();
}

void LinePreview::setMarkers(std::vector<std::size_t> starts, std::vector<std::size_t> ends) {
  starts_ = std::move(starts);
  ends_ = std::move(ends);
  pointer_on_top_ = false;
  viewport()->update();
}

int LinePreview::visibleRows() const { return std::max(1, viewport()->height() / kItemHeight); }

void LinePreview::updateScrollRange() {
  const int rows = visibleRows();
  const auto count = static_cast<long long>(lines_.size());
  verticalScrollBar()->setRange(0, static_cast<int>(std::max(0LL, count - rows)));
  verticalScrollBar()->setPageStep(rows);
}

void LinePreview::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRange();
}

void LinePreview::scrollContentsBy(int, int) { viewport()->update(); }

void LinePreview::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  paintLines(painter, event->rect());
  paintBoundaries(painter);
}

void LinePreview::paintLines(QPainter& painter, const QRect& exposed) const {
  const std::size_t first = static_cast<std::size_t>(verticalScrollBar()->value());
  const int first_row = exposed.top() / kItemHeight;
  const int last_row = exposed.bottom() / kItemHeight;
  // Bytes beyond the right edge are never converted, however long the line.
  const auto columns = static_cast<std::size_t>(viewport()->width() / char_width_ + 1);

  QList<QPointF> positions;
  positions.reserve(static_cast<qsizetype>(columns));
  for (std::size_t column = 0; column < columns; ++column) {
    positions.append(QPointF(static_cast<qreal>(column) * char_width_, 0));
  }
  painter.setPen(palette().color(QPalette::Text));
  for (int row = first_row; row <= last_row; ++row) {
    const std::size_t index = first + static_cast<std::size_t>(row);
    if (index >= lines_.size()) break;
    const std::string_view bytes = lines_[index].substr(0, columns);
    if (bytes.empty()) continue;
    const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QGlyphRun run;
    run.setRawFont(raw_font_);
    run.setGlyphIndexes(raw_font_.glyphIndexesForString(text));
    run.setPositions(positions.mid(0, text.size()));
    painter.drawGlyphRun(QPointF(kTextLeft, row * kItemHeight + ascent_), run);
  }
}

void LinePreview::paintBoundaries(QPainter& painter) const {
  if (!pointer_on_top_) paintBoundary(painter, static_cast<std::size_t>(pointer_), kPointerColor);
  for (std::size_t start : starts_) paintBoundary(painter, start, kStartColor);
  for (std::size_t end : ends_) paintBoundary(painter, end, kEndColor);
  if (pointer_on_top_) paintBoundary(painter, static_cast<std::size_t>(pointer_), kPointerColor);
}

void LinePreview::paintBoundary(QPainter& painter, std::size_t boundary, const QColor& color) const {
  const long long x = boundaryX(boundary);
  if (x >= viewport()->width()) return;
  painter.setPen(QPen(color, 0));
  painter.drawLine(QLineF(x + 0.5, 0, x + 0.5, viewport()->height()));
}

}  // namespace quenlo
