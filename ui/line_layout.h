#ifndef QUENLO_UI_LINE_LAYOUT_H_
#define QUENLO_UI_LINE_LAYOUT_H_

#include <QString>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/field_reference.h"
#include "engine/line_reader.h"
#include "engine/separated_cutter.h"
#include "engine/span.h"

namespace quenlo {

// How the preview lays a log's lines out in the cells of its fixed-pitch
// font, one character a cell, and how the cells map back to what the user
// marks. Cell boundaries are what the pointer and the markers stand on.
//
// Fixed columns: character n of a line stands in cell n - 1, so a boundary
// is the column boundary a range counts.
//
// Separated sources (words, CSV): field k of every line begins in the same
// cell, the start of column k, which is as wide as field k is at its widest
// (kMostColumnWidth at most), one cell apart from the next; so a log's
// fields stand aligned in columns. A CSV field shows its text as the
// converter takes it (quotes removed). A line the converter keeps out (no
// line prefix) or cannot cut (a quote that does not close) is shown as it
// stands, from cell 0.
//
// Characters are decoded in the log's encoding; a byte that is no
// character (a stray byte in UTF-8) shows as U+FFFD and takes one cell, as
// it counts as one character. One-byte logs show as Windows-1252.
class LineLayout {
 public:
  // A column of a separated source, in cells.
  struct Column {
    std::size_t start = 0;
    std::size_t width = 0;
    std::size_t end() const { return start + width; }
  };
  static constexpr std::size_t kMostColumnWidth = 40;
  static constexpr std::size_t kLeastColumnWidth = 2;

  // One line as it is shown.
  struct ShownLine {
    QString text;               // the characters in view, in order
    std::vector<int> cells;     // the cell of each character (code point) of text
    bool aligned = false;       // laid out in the columns of a separated source
  };

  LineLayout();
  ~LineLayout();

  // Lays out lines of a log in format (whose encoding is known): the columns
  // of a separated source come from every line the converter cuts. The
  // lines must stay alive until the next reset.
  void reset(const LoadedLines& lines, const SourceFormat& format);

  const SourceFormat& format() const { return format_; }
  bool separated() const { return format_.type != SourceType::kFixed; }
  Encoding encoding() const { return format_.encoding.value_or(Encoding::kWindows1252); }
  // The columns of a separated source; none for fixed columns.
  const std::vector<Column>& columns() const { return columns_; }
  // Cells of the widest line as shown.
  std::size_t width() const { return width_; }

  // Line as the converter reads it: the first line without a UTF-8
  // byte-order mark.
  std::string_view lineText(std::size_t index) const;

  // The characters of line that stand in cells first to first + count - 1.
  void show(std::string_view line, std::size_t first, std::size_t count, ShownLine& shown) const;

  // The cells of the characters of line that span covers (for the reasons
  // a line is bad), as a range of boundaries.
  [[nodiscard]] Span cellsOf(std::string_view line, const Span& span) const;
  // Where a span of line stands, in the user's words: "columns 3–5", or
  // "field 4" and "field 4, characters 1–4" in a separated source.
  [[nodiscard]] QString placeOf(std::string_view line, const Span& span) const;

  // ---- Field references (separated sources) --------------------------------

  // The column that holds cell (a cell between two columns belongs to the
  // one on its left), counted from 0; nullopt for fixed columns.
  [[nodiscard]] std::optional<std::size_t> columnAt(std::size_t cell) const;
  // The cells a reference covers; nullopt when no line has its first field.
  [[nodiscard]] std::optional<ColumnRange> cellsOf(const FieldReference& reference) const;
  // The reference to the cells start to end - 1: a part of one field, one
  // whole field, or whole fields when they cover more than one.
  [[nodiscard]] std::optional<FieldReference> referenceOf(const ColumnRange& cells) const;
  // The reference with its start (or end) moved to boundary. Setting a
  // start inside a field with width gives the width's characters unless the
  // whole field is no wider; an end before the start (or a start after the
  // end) leaves the reference that one field, or that part of it.
  [[nodiscard]] std::optional<FieldReference> withStart(const std::optional<FieldReference>& reference,
                                                        std::size_t boundary, std::size_t width) const;
  [[nodiscard]] std::optional<FieldReference> withEnd(const std::optional<FieldReference>& reference,
                                                      std::size_t boundary) const;

  // Where the pointer stops with Ctrl and an arrow key on line: the start
  // of each word (each column in a separated source), and its end.
  [[nodiscard]] std::vector<std::size_t> stops(std::string_view line) const;

 private:
  // Whether line is laid out in columns; if so, cutter_ holds its fields.
  bool cutAligned(std::string_view line) const;
  // reference with a part that reaches the end of its field given an end.
  std::optional<FieldReference> completed(std::optional<FieldReference> reference) const;
  void showAsItStands(std::string_view line, std::size_t first, std::size_t count, ShownLine& shown) const;

  const LoadedLines* lines_ = nullptr;
  SourceFormat format_;
  // The line prefix in the log's encoding.
  std::string prefix_;
  std::vector<Column> columns_;
  std::size_t width_ = 0;
  // Finds every field of a line; reused from line to line.
  std::unique_ptr<SeparatedCutter> cutter_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_LINE_LAYOUT_H_
