#ifndef QUENLO_UI_LINE_PREVIEW_H_
#define QUENLO_UI_LINE_PREVIEW_H_

#include <QAbstractScrollArea>
#include <QFont>
#include <QRawFont>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/fields.h"
#include "engine/line_reader.h"
#include "engine/span.h"
#include "engine/status.h"
#include "ui/line_layout.h"

namespace quenlo {

class ColumnRuler;
class LiveCheck;

// The fixed-pitch preview of a loaded log, with the columns being marked
// drawn over it: each field's columns shaded in its own colour between its
// start and end lines, the red pointer on top of everything, and a band above
// the lines (the ruler) that names each field over its columns. With a live
// check, bad lines are tinted and the columns that make them bad underlined.
//
// Boundary b (the number of characters to its left) lies on the first pixel
// column of character b + 1, at x = charWidth() * (b - firstColumn()) +
// kTextLeft in the viewport. The preview scrolls sideways by whole
// characters, so boundaries always fall on the same pixels of a character.
//
// Lines are laid out in cells of the font as the source type says (see
// LineLayout): fixed columns character by character, words and CSV fields
// aligned in numbered columns. Boundaries, the pointer and the markers count
// cells. Characters are shown as the letters they are in the log's encoding,
// found as the log is loaded unless one is chosen; every character takes one
// cell, so columns never shift.
//
// It paints only the lines in view, straight from the loaded bytes, and
// converts only those, so a log of any size opens and scrolls at once. No
// line is ever highlighted as selected: the current line is marked in the
// left margin, so every line stays readable under the markers.
//
// In a separated source a click selects the column under the mouse, a drag
// over several columns selects them whole, and a drag inside one column
// selects the characters it passes.
//
// The mouse and the keys move the pointer and the current line and drag
// markers; the preview reports what the user did and leaves the settings to
// its owner, which sets the markers back with setMarks.
class LinePreview final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kItemHeight = 16;
  static constexpr int kTextLeft = 5;
  static constexpr int kFontPixels = 13;
  static constexpr int kRulerHeight = 16;
  // How near a marker line the mouse grabs it, in pixels.
  static constexpr int kGrabDistance = 2;

  explicit LinePreview(QWidget* parent = nullptr);
  ~LinePreview() override;

  // Replaces the lines by those of the file, in a store of their own, so the
  // memory of the lines before is given back as soon as nothing else (a
  // count or a run still working) holds it, and finds their encoding. On an
  // error the lines read so far stay.
  [[nodiscard]] Status load(const std::string& path);
  void clear();
  const LoadedLines& lines() const { return *lines_; }
  // The lines for work on another thread; they stay alive while it holds them.
  std::shared_ptr<const LoadedLines> sharedLines() const { return lines_; }
  // Line index as the converter reads it (no byte-order mark).
  std::string_view lineText(std::size_t index) const { return layout_.lineText(index); }

  // How the lines are cut and read; an encoding of none is the one found.
  void setSourceFormat(const SourceFormat& format);
  // The encoding "auto" found in the loaded lines (Windows-1252 for none).
  Encoding foundEncoding() const { return found_encoding_; }
  // The format the lines are laid out in, its encoding known.
  const SourceFormat& sourceFormat() const { return layout_.format(); }
  const LineLayout& layout() const { return layout_; }
  // The characters of a line as they stand in cells 0 on, an empty cell as
  // a space: what the preview paints of it.
  QString shownText(std::size_t index) const;

  // The measured width of one character of the preview's font.
  int charWidth() const { return char_width_; }
  // The first character column in view (the sideways scroll).
  int firstColumn() const;
  // Where boundary b is drawn, in the coordinates of the viewport (and of
  // the ruler, which stands right above it).
  long long boundaryX(std::size_t boundary) const;
  // The boundary nearest to x, within 0 to pointerLimit().
  int boundaryAt(int x) const;
  // The ruler band above the lines.
  QWidget* ruler() const;

  // The pointer stays within 0 to limit.
  void setPointerLimit(int limit);
  // A pointer moved from outside (the slider, "Clear all sets") ends any
  // dragged range and scrolls into view.
  void setPointer(int boundary);
  int pointer() const { return pointer_; }
  // The columns between the pointer and where a drag (or Shift with the
  // keys) began; nullopt when they are the same boundary.
  std::optional<ColumnRange> selection() const;
  void clearSelection();

  // The marked cells of every field (set, half set or not set), and how
  // the ruler names each.
  void setMarks(const FieldArray<ColumnRange>& columns, const FieldArray<QString>& descriptions);
  const FieldArray<ColumnRange>& marks() const { return marks_; }
  const QString& markDescription(Field field) const { return mark_descriptions_[field]; }

  // The line whose record the window shows, counted from 0.
  std::size_t currentLine() const { return current_; }
  void setCurrentLine(std::size_t index);

  // The check that converts the lines in view; not owned, may be null.
  void setLiveCheck(LiveCheck* check);
  // The check's settings changed: paint the lines again.
  void refreshCheck();

 signals:
  // The user put the pointer on boundary (click, drag or keys).
  void pointerPlaced(int boundary);
  // The user dragged a field's start (or end) marker to boundary.
  void markerDragged(quenlo::Field field, bool start, int boundary);
  // The user asked to unmark the field: Delete on its handle, or the
  // ruler's menu.
  void fieldRemoveWanted(quenlo::Field field);
  void currentLineChanged(std::size_t index);
  // Boundary 0 moved sideways: scrolled, resized or loaded.
  void columnsScrolled();
  // The lines are laid out anew: loaded, or read in another source format.
  void layoutChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class ColumnRuler;

  struct MarkerHit {
    Field field;
    bool start;
  };
  // What one line in view looks like to the live check.
  struct RowCheck {
    bool bad = false;
    std::vector<Span> problems;
  };

  int visibleRows() const;
  int visibleColumns() const;
  void updateScrollRanges();
  void placeRuler();
  std::optional<std::size_t> lineAt(int y) const;

  // What the mouse does, on the lines or on the ruler.
  std::optional<MarkerHit> markerAt(int x) const;
  void press(const QPoint& position, Qt::KeyboardModifiers modifiers, bool onLines);
  void dragTo(int x);
  // The cell under x (not the nearest boundary), 0 at least.
  std::size_t cellAt(int x) const;
  // In a separated source: selects the columns or characters from the
  // cell pressed to cell.
  void selectCells(std::size_t cell);
  void select(int anchor, int pointer);
  void release();
  void showCursorFor(QWidget* surface, int x);

  void movePointer(int boundary, bool extend);
  void scrollToPointer();
  int nextWordStart(bool forward) const;
  void stepLines(long long rows);

  void layOut();
  void checkRows(std::size_t first_line, int first_row, int last_row);
  void paintColumnDividers(QPainter& painter, int height) const;
  void paintLines(QPainter& painter, std::size_t first_line, int first_row, int last_row) const;
  void paintColumnShades(QPainter& painter, const QRect& area) const;
  void paintProblems(QPainter& painter, std::size_t first_line, int first_row) const;
  void paintMarkerLines(QPainter& painter, int height) const;
  void paintBoundary(QPainter& painter, std::size_t boundary, const QColor& color, int height) const;
  QString toolTipFor(std::size_t line);

  std::shared_ptr<LoadedLines> lines_;
  // The format as chosen; its encoding none means the one found.
  SourceFormat format_;
  Encoding found_encoding_ = Encoding::kWindows1252;
  LineLayout layout_;
  QFont font_;
  QRawFont raw_font_;
  int char_width_ = 8;
  int ascent_ = 0;
  ColumnRuler* ruler_ = nullptr;
  LiveCheck* check_ = nullptr;

  int pointer_limit_ = 100;
  int pointer_ = 0;
  int anchor_ = 0;
  FieldArray<ColumnRange> marks_;
  FieldArray<QString> mark_descriptions_;
  std::size_t current_ = 0;

  std::optional<MarkerHit> dragged_marker_;
  // The handle last pressed on the ruler, which Delete unmarks.
  std::optional<MarkerHit> chosen_marker_;
  bool dragging_pointer_ = false;
  // A press in a separated source: the cell pressed, and whether the
  // mouse has left it since (a drag inside a column selects characters).
  std::optional<std::size_t> pressed_cell_;
  bool left_pressed_cell_ = false;

  // The live check of the rows being painted, by row; reused between paints.
  std::vector<RowCheck> rows_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_LINE_PREVIEW_H_
