#ifndef QUENLO_UI_LINE_PREVIEW_H_
#define QUENLO_UI_LINE_PREVIEW_H_

#include <QAbstractScrollArea>
#include <QFont>
#include <QRawFont>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/line_reader.h"
#include "engine/status.h"
#include "ui/large_page_memory.h"

namespace quenlo {

// The fixed-pitch preview of a loaded log with the column boundaries drawn
// over it: the pointer in red, every start in green, every end in fuchsia.
// Boundary b (the number of characters to its left) lies on the first pixel
// column of character b + 1, at x = charWidth() * b + kTextLeft.
//
// It paints only the lines in view, straight from the loaded bytes, so a log
// of any size opens and scrolls at once. Each byte is one glyph (read as
// Latin-1 for display only), so columns never shift. Nothing is ever
// selected: the boundaries stay readable over the text.
class LinePreview final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr int kItemHeight = 16;
  static constexpr int kTextLeft = 5;
  static constexpr int kFontPixels = 13;

  explicit LinePreview(QWidget* parent = nullptr);

  // Replaces the lines by those of the file; on an error the lines read so
  // far stay.
  [[nodiscard]] Status load(const std::string& path);
  void clear();
  const LoadedLines& lines() const { return lines_; }

  // The measured width of one character of the preview's font.
  int charWidth() const { return char_width_; }
  // Where boundary b is drawn, in the coordinates of the viewport.
  long long boundaryX(std::size_t boundary) const;

  // Moving the pointer draws it over the markers, so it shows where it stands.
  void setPointer(int boundary);
  // New markers are drawn over the pointer, so a marker just set shows.
  // Each list is in painting order.
  void setMarkers(std::vector<std::size_t> starts, std::vector<std::size_t> ends);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int visibleRows() const;
  void updateScrollRange();
  void paintLines(QPainter& painter, const QRect& exposed) const;
  void paintBoundaries(QPainter& painter) const;
  void paintBoundary(QPainter& painter, std::size_t boundary, const QColor& color) const;

  LoadedLines lines_{LargePageMemory()};
  QFont font_;
  QRawFont raw_font_;
  int char_width_ = 8;
  int ascent_ = 0;
  int pointer_ = 0;
  bool pointer_on_top_ = true;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> ends_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_LINE_PREVIEW_H_
