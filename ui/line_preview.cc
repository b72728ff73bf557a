/*
 * Paints the rows of a log in view and turns mouse and keys into a pointer, a selection and
 * requests to change markers. Positions are boundaries between character cells; boundaryX() and
 * boundaryAt() convert them to and from pixels, and the selection is what lies between anchor_ and
 * pointer_. A new file or format goes through layOut(), which rebuilds layout_ from lines_ and
 * drops the selection. Markers are not changed here: a drag or a removal is only signalled, and
 * marks_ follows when setMarks() is called. Each paint first fills rows_ with the check of the
 * exposed rows and then draws layer upon layer.
 */
#include "ui/line_preview.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "ui/column_ruler.h"
#include "ui/large_page_memory.h"
#include "ui/live_check.h"
#include "ui/marker_fields.h"
#include "ui/record_text.h"

namespace quenlo {
namespace {

// Metric-compatible with Courier New, which the column layout was made for.
constexpr char kPreviewFontFamily[] = "Liberation Mono";

const QColor kPointerColor(255, 0, 0);
const QColor kBadLineTint(255, 228, 228);
const QColor kCurrentLineTint(234, 240, 250);
const QColor kProblemColumns(255, 160, 160);
const QColor kProblemUnderline(220, 0, 0);
const QColor kCurrentLineMark(60, 60, 60);
const QColor kSelection(0, 120, 215, 56);
// Lines a separated source shows as they stand: kept out, or not cut.
const QColor kLineAsItStands(120, 120, 120);
const QColor kColumnDivider(222, 222, 222);
constexpr int kShadeAlpha = 48;

// An empty log stands for none, so lines_ is never null and is used without a test.
std::shared_ptr<LoadedLines> NoLines() { return std::make_shared<LoadedLines>(LargePageMemory()); }

// The encoding "auto" takes for the lines, as it would for their file: the
// line ends between them are plain ASCII, as in the file.
Encoding FoundEncoding(const LoadedLines& lines) {
  // Reading stops as soon as the sniffer has decided. The line end fed after each line keeps the
  // last byte of one line from standing next to the first of the following one, where the two
  // could pass for one character.
  EncodingSniffer sniffer;
  for (std::size_t i = 0; i < lines.size() && !sniffer.Decided(); ++i) {
    sniffer.Feed(lines[i]);
    sniffer.Feed("\n");
  }
  return sniffer.Result();
}

}  // namespace

LinePreview::LinePreview(QWidget* parent) : QAbstractScrollArea(parent), lines_(NoLines()) {
  font_ = QFont(kPreviewFontFamily);
  font_.setPixelSize(kFontPixels);
  font_.setStyleHint(QFont::Monospace);
  font_.setFixedPitch(true);
  const QFontMetrics metrics(font_);
  // At least 1, because pixel positions are divided by it.
  char_width_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
  ascent_ = metrics.ascent();
  // paintLines() places glyphs itself, one a cell, and needs the raw font for their indexes.
  raw_font_ = QRawFont::fromFont(font_);

  QPalette colors = viewport()->palette();
  colors.setColor(QPalette::Base, Qt::white);
  colors.setColor(QPalette::Text, Qt::black);
  viewport()->setPalette(colors);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // Move events are wanted without a button held too, since the cursor's shape depends on what is
  // under the mouse.
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  // The scroll bars count lines and columns, not pixels, so one step is one line or one column.
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);

  ruler_ = new ColumnRuler(*this);
  ruler_->setMouseTracking(true);
  // The ruler's mouse events come to eventFilter(), so a press or drag there runs through the same
  // press() and dragTo() as on the lines.
  ruler_->installEventFilter(this);
  setViewportMargins(0, kRulerHeight, 0, 0);
  placeRuler();
  // Comes last because it repaints the ruler, which has to exist by then.
  layOut();
}

LinePreview::~LinePreview() = default;

Status LinePreview::load(const std::string& path) {
  // Also after an exception part way (out of memory), show what is loaded now.
  struct Refresh {
    LinePreview& preview;
    ~Refresh() {
      // Runs once Load() has returned or thrown. The encoding has to be found before layOut(),
      // which falls back on it when the format names none.
      preview.current_ = 0;
      preview.found_encoding_ = FoundEncoding(*preview.lines_);
      preview.layOut();
      preview.verticalScrollBar()->setValue(0);
      preview.horizontalScrollBar()->setValue(0);
      preview.updateScrollRanges();
      preview.viewport()->update();
      emit preview.currentLineChanged(0);
    }
  } refresh{*this};
  // Let go of the lines before first, so the two are never held at once here.
  lines_ = NoLines();
  // The layout keeps a plain pointer to its lines, and the assignment above may have freed them;
  // this points it at the new, still empty ones.
  layout_.reset(*lines_, SourceFormat{});
  return lines_->Load(path);
}

void LinePreview::clear() {
  lines_ = NoLines();
  current_ = 0;
  found_encoding_ = Encoding::kWindows1252;
  layOut();
  updateScrollRanges();
  viewport()->update();
  emit currentLineChanged(0);
}

void LinePreview::setSourceFormat(const SourceFormat& format) {
  // Laying out measures every line of the log and drops the selection, so an unchanged format is
  // not laid out again.
  if (format == format_) return;
  format_ = format;
  layOut();
}

void LinePreview::layOut() {
  SourceFormat format = format_;
  // Only the local copy gets the encoding found. format_ stays without one, so the next file's own
  // encoding is used.
  if (!format.encoding) format.encoding = found_encoding_;
  layout_.reset(*lines_, format);
  // The columns may have moved, so a selection or a pressed cell from before no longer marks the
  // same text. The pointer keeps its place.
  anchor_ = pointer_;
  pressed_cell_.reset();
  updateScrollRanges();
  viewport()->update();
  ruler_->update();
  emit layoutChanged();
}

QString LinePreview::shownText(std::size_t index) const {
  LineLayout::ShownLine shown;
  layout_.show(lineText(index), 0, layout_.width() + 1, shown);
  QString text;
  std::size_t at = 0;
  // i counts UTF-16 units and character counts code points; cells has one entry for each code
  // point, so the two must not be mixed up.
  for (qsizetype i = 0, character = 0; i < shown.text.size(); ++i, ++character) {
    const auto cell = static_cast<std::size_t>(shown.cells[static_cast<std::size_t>(character)]);
    // Fills the cells no character stands in: after "7023" in cells 5 to 8 the next field at cell
    // 11 is preceded by two spaces.
    if (cell > at) text += QString(static_cast<qsizetype>(cell - at), u' ');
    const qsizetype units = shown.text[i].isHighSurrogate() ? 2 : 1;
    text += shown.text.mid(i, units);
    i += units - 1;
    at = cell + 1;
  }
  return text;
}

QWidget* LinePreview::ruler() const { return ruler_; }

int LinePreview::firstColumn() const { return horizontalScrollBar()->value(); }

long long LinePreview::boundaryX(std::size_t boundary) const {
  // Beyond any screen: such a boundary is simply not in view.
  constexpr std::size_t kFarRight = 1 << 20;
  // Negative for a boundary scrolled out on the left. The result is in pixels of the viewport, and
  // callers test it against the view before they narrow it to int.
  const long long column = static_cast<long long>(std::min(boundary, kFarRight)) - firstColumn();
  return static_cast<long long>(char_width_) * column + kTextLeft;
}

int LinePreview::boundaryAt(int x) const {
  // The nearest boundary: half a character either side of it.
  const int offset = x - kTextLeft + char_width_ / 2;
  // Rounds down on the left side too, where plain division would round toward 0. With characters
  // 10 pixels wide, offsets -1 to -10 give -1 and -11 gives -2, so a drag past the left edge moves
  // the pointer further left and scrolls.
  const int column = offset >= 0 ? offset / char_width_ : -((-offset + char_width_ - 1) / char_width_);
  return std::clamp(firstColumn() + column, 0, pointer_limit_);
}

void LinePreview::setPointerLimit(int limit) {
  // A limit below 0 would make the clamps that use it invalid, as their upper bound would be under
  // the lower one.
  pointer_limit_ = std::max(0, limit);
  updateScrollRanges();
}

// Emits no pointerPlaced, unlike movePointer() and select(), so a listener that sets the pointer
// in reply does not call itself again.
void LinePreview::setPointer(int boundary) {
  boundary = std::clamp(boundary, 0, pointer_limit_);
  if (boundary == pointer_) return;
  pointer_ = boundary;
  anchor_ = boundary;
  scrollToPointer();
  viewport()->update();
  ruler_->update();
}

std::optional<ColumnRange> LinePreview::selection() const {
  if (anchor_ == pointer_) return std::nullopt;
  // The anchor may be on either side of the pointer: anchor 10 with pointer 5 is the range 5 to
  // 10.
  return ColumnRange{static_cast<std::size_t>(std::min(anchor_, pointer_)),
                     static_cast<std::size_t>(std::max(anchor_, pointer_))};
}

void LinePreview::clearSelection() {
  if (anchor_ == pointer_) return;
  anchor_ = pointer_;
  viewport()->update();
  ruler_->update();
}

void LinePreview::setMarks(const FieldArray<ColumnRange>& columns, const FieldArray<QString>& descriptions) {
  // Stored before the comparison, because the descriptions can change while the columns stay the
  // same.
  mark_descriptions_ = descriptions;
  if (columns == marks_) return;
  marks_ = columns;
  viewport()->update();
  ruler_->update();
}

void LinePreview::setCurrentLine(std::size_t index) {
  if (lines_->empty()) return;
  index = std::min(index, lines_->size() - 1);
  const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
  const auto rows = static_cast<std::size_t>(visibleRows());
  if (index + rows < first || index >= first + 2 * rows) {
    // A jump far away shows the lines around it too.
    verticalScrollBar()->setValue(static_cast<int>(index - std::min(index, rows / 3)));
  } else if (index < first) {
    verticalScrollBar()->setValue(static_cast<int>(index));
  } else if (index >= first + rows) {
    verticalScrollBar()->setValue(static_cast<int>(index - rows + 1));
  }
  // Tested only after the scrolling, so choosing the current line again brings it back into view
  // without a signal.
  if (index == current_) return;
  current_ = index;
  viewport()->update();
  emit currentLineChanged(index);
}

void LinePreview::setLiveCheck(LiveCheck* check) {
  // May be null, which leaves the rows unchecked. The pointer is not owned, so the check has to
  // stay alive until another one is set.
  check_ = check;
  refreshCheck();
}

// A repaint is enough, since every paint checks the rows it draws again.
void LinePreview::refreshCheck() { viewport()->update(); }

// Counts whole rows only, so a row cut off at the bottom is not taken as visible. At least 1, or
// the page keys would not move in a very low window.
int LinePreview::visibleRows() const { return std::max(1, viewport()->height() / kItemHeight); }

int LinePreview::visibleColumns() const { return std::max(1, (viewport()->width() - kTextLeft) / char_width_); }

void LinePreview::updateScrollRanges() {
  const int rows = visibleRows();
  const auto count = static_cast<long long>(lines_->size());
  // The last position puts the last line on the bottom row: 1000 lines in 30 rows scroll from 0 to
  // 970.
  verticalScrollBar()->setRange(0, static_cast<int>(std::max(0LL, count - rows)));
  verticalScrollBar()->setPageStep(rows);
  // One column beyond the limit, so the pointer at the limit stays in view.
  const int columns = visibleColumns();
  // A limit of 80 with 50 columns in view scrolls up to 31, which shows cells 31 to 80.
  horizontalScrollBar()->setRange(0, std::max(0, pointer_limit_ + 1 - columns));
  horizontalScrollBar()->setPageStep(columns);
}

void LinePreview::placeRuler() {
  const QRect lines = viewport()->geometry();
  // The ruler fills the margin above the viewport with the same left edge and width, so an x on
  // the ruler and an x on the lines mean the same column.
  ruler_->setGeometry(lines.x(), lines.y() - kRulerHeight, lines.width(), kRulerHeight);
}

void LinePreview::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollRanges();
  placeRuler();
  // The number of columns in view may have changed, so listeners that follow the view are told as
  // they are when it scrolls.
  emit columnsScrolled();
}

void LinePreview::scrollContentsBy(int dx, int) {
  // Everything is drawn anew from the scroll bars' values instead of moving the pixels already
  // there.
  viewport()->update();
  if (dx != 0) {
    ruler_->update();
    emit columnsScrolled();
  }
}

std::optional<std::size_t> LinePreview::lineAt(int y) const {
  // Tested before the cast, which would turn a position above the lines into a huge index.
  if (y < 0) return std::nullopt;
  const std::size_t index = static_cast<std::size_t>(verticalScrollBar()->value()) +
                            static_cast<std::size_t>(y / kItemHeight);
  if (index >= lines_->size()) return std::nullopt;
  return index;
}

// ---- The mouse ------------------------------------------------------------

std::optional<LinePreview::MarkerHit> LinePreview::markerAt(int x) const {
  std::optional<MarkerHit> best;
  // Above the largest distance a marker within reach can have, which is kGrabDistance plus the
  // half added for the wrong side, so the first one in reach is taken.
  double best_distance = kGrabDistance + 1;
  for (const MarkerField& marker : kMarkerFields) {
    const ColumnRange& range = marks_[marker.field];
    for (const bool start : {true, false}) {
      const std::optional<std::size_t>& boundary = start ? range.start : range.end;
      if (!boundary) continue;
      const long long dx = x - boundaryX(*boundary);
      if (dx > kGrabDistance || dx < -kGrabDistance) continue;
      // Where a start and an end meet, the side of the line says which: a
      // start reaches right, an end left.
      const bool on_its_side = start ? dx >= 0 : dx <= 0;
      // Where a start and an end share a boundary, a mouse 2 pixels to the right gives the start 2
      // and the end 2.5, so the start is taken; 2 pixels to the left it is the end.
      const double distance = static_cast<double>(dx < 0 ? -dx : dx) + (on_its_side ? 0.0 : 0.5);
      // Later fields are painted on top, so they win a tie.
      if (distance <= best_distance) {
        best_distance = distance;
        best = MarkerHit{marker.field, start};
      }
    }
  }
  return best;
}

// Called for the lines and for the ruler. On the ruler the row means nothing, so the current line
// stays, and only there can a press take hold of a marker. With Shift a press extends the
// selection, even on a marker.
void LinePreview::press(const QPoint& position, Qt::KeyboardModifiers modifiers, bool onLines) {
  setFocus(Qt::MouseFocusReason);
  if (onLines) {
    if (const std::optional<std::size_t> line = lineAt(position.y())) setCurrentLine(*line);
  }
  const bool extend = modifiers & Qt::ShiftModifier;
  // Markers move by their handles on the ruler only: on the lines a drag,
  // however near a marker it starts, selects.
  chosen_marker_.reset();
  if (!extend && !onLines) {
    if (const std::optional<MarkerHit> hit = markerAt(position.x())) {
      // The dragged marker lasts until the button is released; the chosen one stays after that, so
      // that the Delete key can remove it.
      dragged_marker_ = hit;
      chosen_marker_ = hit;
      return;
    }
  }
  dragging_pointer_ = true;
  if (layout_.separated() && !layout_.columns().empty()) {
    // A click selects the column under the mouse; Shift takes the columns
    // from the one pressed before.
    if (!extend || !pressed_cell_) pressed_cell_ = cellAt(position.x());
    // Starts out false so that a plain click takes the whole column; selectCells() sets it once
    // the mouse reaches another cell.
    left_pressed_cell_ = false;
    selectCells(cellAt(position.x()));
    return;
  }
  // Without Shift this also moves the anchor, so the drag that follows selects from here.
  movePointer(boundaryAt(position.x()), extend);
}

void LinePreview::dragTo(int x) {
  if (dragged_marker_) {
    // marks_ is not touched, so the marker moves on the screen only when the new range comes back
    // through setMarks().
    emit markerDragged(dragged_marker_->field, dragged_marker_->start, boundaryAt(x));
  } else if (dragging_pointer_ && pressed_cell_) {
    selectCells(cellAt(x));
  } else if (dragging_pointer_) {
    movePointer(boundaryAt(x), true);
  }
}

void LinePreview::release() {
  // pressed_cell_ stays set, so that a later click with Shift can extend the columns from it.
  dragged_marker_.reset();
  dragging_pointer_ = false;
}

std::size_t LinePreview::cellAt(int x) const {
  const int offset = x - kTextLeft;
  // The cell under the mouse, without the half character boundaryAt() adds: with characters 10
  // pixels wide, offset 19 is cell 1 but nearest to boundary 2. Left of the text it is the cell
  // before the first one in view, so dragging there scrolls.
  const int cell = firstColumn() + (offset >= 0 ? offset / char_width_ : -1);
  return static_cast<std::size_t>(std::clamp(cell, 0, std::max(0, pointer_limit_ - 1)));
}

// Needs a pressed cell and at least one column. press() sees to both, and layOut() clears the
// pressed cell when the columns are made anew, after which a drag goes on by boundaries.
void LinePreview::selectCells(std::size_t cell) {
  const std::vector<LineLayout::Column>& columns = layout_.columns();
  const std::size_t pressed = *pressed_cell_;
  const std::size_t from = *layout_.columnAt(pressed);
  const std::size_t to = *layout_.columnAt(cell);
  // Stays true for the rest of the drag, so coming back to the pressed cell selects that one
  // character and not the whole column again.
  left_pressed_cell_ = left_pressed_cell_ || cell != pressed;
  const auto at = [](std::size_t boundary) { return static_cast<int>(boundary); };
  if (from != to) {
    // Whole columns, the pointer on the side the mouse went.
    if (to > from) {
      select(at(columns[from].start), at(columns[to].end()));
    } else {
      // Leftwards the anchor is the right end of the pressed column: from the column 11 to 13 to
      // the one starting at 5, the anchor is 13 and the pointer 5.
      select(at(columns[from].end()), at(columns[to].start));
    }
  } else if (!left_pressed_cell_) {
    select(at(columns[from].start), at(columns[from].end()));
  } else {
    // The characters passed over inside one column, both ends included.
    const std::size_t end = columns[from].end();
    if (cell >= pressed) {
      // In a column from 14 to 24, a press on cell 14 dragged to cell 17 selects 14 to 18. A press
      // in the gap at cell 24 counts as the last character, cell 23.
      select(at(std::min(pressed, end - 1)), at(std::min(cell + 1, end)));
    } else {
      // The anchor goes to the right of the pressed cell, so that its character is included: from
      // cell 17 back to 14 is 14 to 18 as well.
      select(at(std::min(pressed + 1, end)), at(cell));
    }
  }
}

void LinePreview::select(int anchor, int pointer) {
  // Clamped before the comparison, so a drag beyond the limit emits no signal once the pointer has
  // reached it. A change of the anchor alone repaints without one.
  pointer = std::clamp(pointer, 0, pointer_limit_);
  const bool moved = pointer != pointer_;
  anchor_ = std::clamp(anchor, 0, pointer_limit_);
  pointer_ = pointer;
  scrollToPointer();
  viewport()->update();
  ruler_->update();
  if (moved) emit pointerPlaced(pointer);
}

void LinePreview::showCursorFor(QWidget* surface, int x) {
  // While a marker is dragged the cursor keeps its shape, even where the mouse has run ahead of
  // the marker.
  const bool handle = surface == ruler_ && (dragged_marker_ || markerAt(x));
  surface->setCursor(handle ? Qt::SizeHorCursor : Qt::IBeamCursor);
}

void LinePreview::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
  press(event->position().toPoint(), event->modifiers(), true);
}

void LinePreview::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) dragTo(event->position().toPoint().x());
  showCursorFor(viewport(), event->position().toPoint().x());
}

void LinePreview::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) release();
}

bool LinePreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ruler_) return QAbstractScrollArea::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second press of a quick pair arrives as a double click and not as a press; without this
    // case it would do nothing on the ruler.
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Other buttons are left to the ruler itself.
      if (mouse->button() != Qt::LeftButton) return false;
      press(mouse->position().toPoint(), mouse->modifiers(), false);
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->buttons() & Qt::LeftButton) dragTo(mouse->position().toPoint().x());
      showCursorFor(ruler_, mouse->position().toPoint().x());
      return true;
    }
    case QEvent::MouseButtonRelease:
      release();
      return true;
    case QEvent::ContextMenu: {
      // Only a press on a marked field opens the menu; elsewhere the event goes on to the ruler.
      const std::optional<Field> field = ruler_->fieldAt(static_cast<QContextMenuEvent*>(event)->pos().x());
      if (!field) return false;
      QMenu menu;
      const QString caption = QString::fromLatin1(RowOf(*field).caption.data(),
                                                  static_cast<qsizetype>(RowOf(*field).caption.size()));
      QAction* remove = menu.addAction(QStringLiteral("Remove %1").arg(caption));
      // exec() waits for the menu to close and gives null when nothing was chosen, which never
      // equals remove, so dismissing the menu emits nothing.
      if (menu.exec(static_cast<QContextMenuEvent*>(event)->globalPos()) == remove) emit fieldRemoveWanted(*field);
      return true;
    }
    default:
      return false;
  }
}

bool LinePreview::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<std::size_t> line = lineAt(help->pos().y());
    const QString text = line ? toolTipFor(*line) : QString();
    if (text.isEmpty()) {
      // Takes down a tip still showing for another row.
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport());
    }
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

QString LinePreview::toolTipFor(std::size_t line) {
  if (!check_ || !check_->active()) return {};
  const std::string_view text = lineText(line);
  const LineRecord* record = check_->convert(text);
  // Lines count from 0 here and from 1 for the user. The spans of the record refer to this very
  // text, so it is the one handed to placeOf().
  return RecordHtml(line + 1, *record, layout_.encoding(),
                    [this, text](const Span& span) { return layout_.placeOf(text, span); });
}

// ---- The keys ---------------------------------------------------------------

void LinePreview::movePointer(int boundary, bool extend) {
  // The arrow keys pass a boundary one step away without a test of their own, so at either end it
  // may be -1 or one past the limit.
  boundary = std::clamp(boundary, 0, pointer_limit_);
  const bool moved = boundary != pointer_;
  pointer_ = boundary;
  if (!extend) {
    anchor_ = boundary;
    // A plain move ends the earlier column selection; the next click with Shift then starts from
    // its own cell.
    pressed_cell_.reset();
  }
  scrollToPointer();
  viewport()->update();
  ruler_->update();
  if (moved) emit pointerPlaced(boundary);
}

void LinePreview::scrollToPointer() {
  const int first = firstColumn();
  const int columns = visibleColumns();
  if (pointer_ < first) {
    horizontalScrollBar()->setValue(pointer_);
  } else if (pointer_ >= first + columns) {
    // Scrolls only as far as needed: pointer 80 with 50 columns in view makes 31 the first column.
    horizontalScrollBar()->setValue(pointer_ - columns + 1);
  }
}

// The boundary before the next (or previous) word of the current line, or
// column of a separated source: where a log's columns usually begin. Past
// the last word: the end of the line, then the limit.
int LinePreview::nextWordStart(bool forward) const {
  // An empty log is treated like an empty line. The searches below rely on the stops being in
  // ascending order.
  const std::vector<std::size_t> stops =
      layout_.stops(lines_->empty() ? std::string_view() : lineText(current_));
  const auto pointer = static_cast<std::size_t>(pointer_);
  if (forward) {
    // Looks strictly past the pointer, so a pointer already on a stop moves on: with stops 0, 14
    // and 17 it goes from 14 to 17 and then to the limit.
    const auto next = std::upper_bound(stops.begin(), stops.end(), pointer);
    return next == stops.end() ? pointer_limit_ : static_cast<int>(*next);
  }
  const auto next = std::lower_bound(stops.begin(), stops.end(), pointer);
  // The last stop strictly before the pointer: from 14 back to 0.
  return next == stops.begin() ? 0 : static_cast<int>(*std::prev(next));
}

void LinePreview::stepLines(long long rows) {
  if (lines_->empty()) return;
  const long long last = static_cast<long long>(lines_->size()) - 1;
  setCurrentLine(static_cast<std::size_t>(std::clamp(static_cast<long long>(current_) + rows, 0LL, last)));
}

void LinePreview::keyPressEvent(QKeyEvent* event) {
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  const bool word = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      movePointer(word ? nextWordStart(false) : pointer_ - 1, extend);
      break;
    case Qt::Key_Right:
      movePointer(word ? nextWordStart(true) : pointer_ + 1, extend);
      break;
    case Qt::Key_Home:
      // With Ctrl, Home and End change the line and leave the pointer; without it they move the
      // pointer within the columns.
      if (word) {
        setCurrentLine(0);
      } else {
        movePointer(0, extend);
      }
      break;
    case Qt::Key_End:
      if (word) {
        if (!lines_->empty()) setCurrentLine(lines_->size() - 1);
      } else {
        movePointer(pointer_limit_, extend);
      }
      break;
    case Qt::Key_Up:
      stepLines(-1);
      break;
    case Qt::Key_Down:
      stepLines(1);
      break;
    case Qt::Key_PageUp:
      stepLines(-visibleRows());
      break;
    case Qt::Key_PageDown:
      stepLines(visibleRows());
      break;
    case Qt::Key_Delete:
      if (!chosen_marker_) return QAbstractScrollArea::keyPressEvent(event);
      // The choice is cleared before the signal goes out, so pressing Delete again does not ask
      // for the same field twice.
      emit fieldRemoveWanted(std::exchange(chosen_marker_, std::nullopt)->field);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void LinePreview::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // The tint of the current line shows only with focus, so gaining or losing it needs a repaint.
  viewport()->update();
}

void LinePreview::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// ---- Painting ---------------------------------------------------------------

void LinePreview::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  const auto first_line = static_cast<std::size_t>(verticalScrollBar()->value());
  // Only the rows in the exposed part are checked and have their text drawn.
  const int first_row = exposed.top() / kItemHeight;
  const int last_row = exposed.bottom() / kItemHeight;
  const int height = viewport()->height();
  // Has to come before the drawing, which takes a row's entry from rows_ by its distance from
  // first_row.
  checkRows(first_line, first_row, last_row);

  for (int row = first_row; row <= last_row; ++row) {
    const std::size_t index = first_line + static_cast<std::size_t>(row);
    if (index >= lines_->size()) break;
    const RowCheck& check = rows_[static_cast<std::size_t>(row - first_row)];
    const QRect band(0, row * kItemHeight, viewport()->width(), kItemHeight);
    // A bad line keeps its own tint when it is the current one; the mark at the left edge still
    // shows which line is current.
    if (check.bad) {
      painter.fillRect(band, kBadLineTint);
    } else if (index == current_ && hasFocus()) {
      painter.fillRect(band, kCurrentLineTint);
    }
  }
  // The order is that of the layers: the shades are translucent and let the row tints through, the
  // text lies over shades and problem fills, and the marker lines over the text.
  paintColumnDividers(painter, height);
  paintColumnShades(painter, QRect(0, 0, viewport()->width(), height));
  paintProblems(painter, first_line, first_row);
  paintLines(painter, first_line, first_row, last_row);
  paintMarkerLines(painter, height);

  // The comparison keeps the unsigned subtraction below from wrapping when the current line is
  // scrolled out above.
  if (!lines_->empty() && current_ >= first_line) {
    const long long row = static_cast<long long>(current_ - first_line);
    if (row * kItemHeight < height) {
      painter.fillRect(QRect(0, static_cast<int>(row) * kItemHeight + 2, 3, kItemHeight - 4), kCurrentLineMark);
    }
  }
  // Last, so it shows wherever it stands.
  paintBoundary(painter, static_cast<std::size_t>(pointer_), kPointerColor, height);
}

void LinePreview::checkRows(std::size_t first_line, int first_row, int last_row) {
  // The entries are reused from paint to paint, so each one is cleared below before it is filled.
  // Rows past the end of the log, or without an active check, stay empty and count as not bad.
  rows_.resize(static_cast<std::size_t>(std::max(0, last_row - first_row + 1)));
  for (int row = first_row; row <= last_row; ++row) {
    RowCheck& check = rows_[static_cast<std::size_t>(row - first_row)];
    check.bad = false;
    check.problems.clear();
    const std::size_t index = first_line + static_cast<std::size_t>(row);
    if (!check_ || !check_->active() || index >= lines_->size()) continue;
    const std::string_view line = lineText(index);
    const LineRecord& record = *check_->convert(line);
    check.bad = !record.recordValid();
    // Turned into cells here, so that painting does not have to cut the line again for each
    // problem.
    for (const Problem& problem : record.problems()) check.problems.push_back(layout_.cellsOf(line, problem.span));
  }
}

// A faint line in the gap between two columns of a separated source.
void LinePreview::paintColumnDividers(QPainter& painter, int height) const {
  const std::vector<LineLayout::Column>& columns = layout_.columns();
  for (std::size_t i = 1; i < columns.size(); ++i) {
    // Half a character left of a column's start is the middle of the one-cell gap before it. The
    // first column has no gap, so the loop starts with the second.
    const long long x = boundaryX(columns[i].start) - char_width_ / 2;
    if (x < 0 || x >= viewport()->width()) continue;
    painter.fillRect(QRect(static_cast<int>(x), 0, 1, height), kColumnDivider);
  }
}

void LinePreview::paintColumnShades(QPainter& painter, const QRect& area) const {
  for (const MarkerField& marker : kMarkerFields) {
    const ColumnRange& range = marks_[marker.field];
    // A field with just one end set gets no shade, only its line from paintMarkerLines().
    if (!RangeIsSet(range)) continue;
    QColor shade = QColor::fromRgb(marker.colour);
    shade.setAlpha(kShadeAlpha);
    const long long left = std::max<long long>(boundaryX(*range.start), area.left());
    // right() is the last pixel inside a QRect, so one more gives the exclusive edge. Cut to the
    // area, the values also fit the int they are cast to.
    const long long right = std::min<long long>(boundaryX(*range.end), area.right() + 1);
    if (right <= left) continue;
    painter.fillRect(QRect(static_cast<int>(left), area.top(), static_cast<int>(right - left), area.height()), shade);
  }
  // Comes after the fields, so the selection stays visible over their shades.
  if (const std::optional<ColumnRange> dragged = selection()) {
    const long long left = std::max<long long>(boundaryX(*dragged->start), area.left());
    const long long right = std::min<long long>(boundaryX(*dragged->end), area.right() + 1);
    if (right > left) {
      painter.fillRect(QRect(static_cast<int>(left), area.top(), static_cast<int>(right - left), area.height()),
                       kSelection);
    }
  }
}

// The columns that make a line bad: filled on the current line, underlined
// on every bad line in view.
void LinePreview::paintProblems(QPainter& painter, std::size_t first_line, int first_row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int row = first_row + static_cast<int>(i);
    const bool current = first_line + static_cast<std::size_t>(row) == current_;
    for (const Span& span : rows_[i].problems) {
      const long long left = std::max<long long>(boundaryX(span.begin), 0);
      // An empty span still gets one cell, or the place of a problem without text would not show.
      const long long right = std::min<long long>(boundaryX(std::max(span.end, span.begin + 1)), viewport()->width());
      if (right <= left) continue;
      const int x = static_cast<int>(left);
      const int width = static_cast<int>(right - left);
      // Filled before the underline is drawn, which would otherwise be covered.
      if (current) painter.fillRect(QRect(x, row * kItemHeight, width, kItemHeight), kProblemColumns);
      painter.fillRect(QRect(x, row * kItemHeight + kItemHeight - 2, width, 2), kProblemUnderline);
    }
  }
}

void LinePreview::paintLines(QPainter& painter, std::size_t first_line, int first_row, int last_row) const {
  // Characters beyond the right edge are never decoded, however long the line.
  const auto first_column = static_cast<std::size_t>(firstColumn());
  // One more than the whole columns that fit, for the character cut by the right edge.
  const auto columns = static_cast<std::size_t>(viewport()->width() / char_width_ + 1);
  LineLayout::ShownLine shown;
  QList<QPointF> positions;
  for (int row = first_row; row <= last_row; ++row) {
    const std::size_t index = first_line + static_cast<std::size_t>(row);
    if (index >= lines_->size()) break;
    layout_.show(lineText(index), first_column, columns, shown);
    if (shown.text.isEmpty()) continue;
    // One glyph for each character, in its cell.
    const QList<quint32> glyphs = raw_font_.glyphIndexesForString(shown.text);
    positions.clear();
    // Stops at the shorter of the two lists; the indexes are cut to the same length below, since
    // each glyph of a run needs its own position.
    for (std::size_t i = 0; i < shown.cells.size() && positions.size() < glyphs.size(); ++i) {
      // Placed by its cell and not by the glyph's own advance, so the text stays in line with the
      // markers and shades.
      positions.append(QPointF(static_cast<qreal>(shown.cells[i] - static_cast<int>(first_column)) * char_width_, 0));
    }
    QGlyphRun run;
    run.setRawFont(raw_font_);
    run.setGlyphIndexes(glyphs.mid(0, positions.size()));
    run.setPositions(positions);
    // The grey tells a line that could not be laid out in columns from the rest; in a fixed source
    // no line is laid out that way, so all keep the text colour.
    painter.setPen(layout_.separated() && !shown.aligned ? kLineAsItStands : palette().color(QPalette::Text));
    painter.drawGlyphRun(QPointF(kTextLeft, row * kItemHeight + ascent_), run);
  }
}

void LinePreview::paintMarkerLines(QPainter& painter, int height) const {
  for (const MarkerField& marker : kMarkerFields) {
    const ColumnRange& range = marks_[marker.field];
    const QColor color = QColor::fromRgb(marker.colour);
    // Each end is drawn by itself, so a marker shows as soon as one of the two is set.
    if (range.start) paintBoundary(painter, *range.start, color, height);
    if (range.end) paintBoundary(painter, *range.end, color, height);
  }
}

void LinePreview::paintBoundary(QPainter& painter, std::size_t boundary, const QColor& color, int height) const {
  const long long x = boundaryX(boundary);
  // Compared as long long before the cast, so a boundary far outside the view is left out and not
  // narrowed to a wrong place.
  if (x < 0 || x >= viewport()->width()) return;
  painter.fillRect(QRect(static_cast<int>(x), 0, 1, height), color);
}

}  // namespace quenlo
