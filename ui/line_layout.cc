/*
 * Lays the lines of a log out in a grid of character cells and turns cells back into references to
 * fields. reset() has to run first: it measures every line and fixes columns_, which the other
 * methods then only read. The methods that take a line cut it again through cutAligned(), which
 * leaves that line's fields in the shared cutter_. So pieces() belongs to the latest line cut, and
 * even these const methods change state that two callers at once would share. Cells, boundaries
 * and column indexes count from 0, fields in a FieldReference from 1.
 */
#include "ui/line_layout.h"

#include <algorithm>
#include <string>

#include "engine/text_encoding.h"
#include "ui/record_text.h"

namespace quenlo {
namespace {

// Shown in the last cell of a field too wide for its column.
constexpr char16_t kCutShort = u'\u2026';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Calls take(cell, code point as text) for each character of text, from cell first on.
template <typename Take>
void EachCharacter(const QString& text, std::size_t first, Take&& take) {
  // The cell goes up once for each code point while i goes up by UTF-16 units, so a surrogate pair
  // takes one cell. A letter, a pair and a letter from cell 5 on are four units but stand in cells
  // 5, 6 and 7. A high surrogate at the very end of the text is passed on as a single unit.
  std::size_t cell = first;
  for (qsizetype i = 0; i < text.size(); ++i, ++cell) {
    const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    // A false answer from take ends the walk, which is how show() avoids going through the part of
    // a field beyond the right edge.
    if (!take(cell, text.mid(i, units))) return;
    i += units - 1;
  }
}

}  // namespace

LineLayout::LineLayout() = default;
LineLayout::~LineLayout() = default;

void LineLayout::reset(const LoadedLines& lines, const SourceFormat& format) {
  lines_ = &lines;
  format_ = format;
  // The converter looks for the prefix in the log's own bytes.
  prefix_ = EncodeOrMark(format.linePrefix, encoding());
  // A fixed source returns below with no columns, and columnAt() and the reference methods rely on
  // that to answer with nothing.
  columns_.clear();
  width_ = lines.longestLine();
  if (!separated()) {
    // Without a cutter cutAligned() refuses every line, so the other methods treat the lines as
    // they stand.
    cutter_.reset();
    return;
  }
  cutter_ = std::make_unique<SeparatedCutter>(format_);
  std::vector<std::size_t> widest;
  // Counted in bytes, which are never fewer than the characters; a line with multi-byte characters
  // can only make the width too large, not too small.
  std::size_t longest_as_it_stands = 0;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lineText(index);
    if (!cutAligned(line)) {
      longest_as_it_stands = std::max(longest_as_it_stands, line.size());
      continue;
    }
    const std::vector<SeparatedCutter::Piece>& pieces = cutter_->pieces();
    // Lines may have different numbers of fields. The line with the most sets the number of
    // columns, and a new entry starts at 0.
    if (pieces.size() > widest.size()) widest.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::string_view text = pieces[i].text;
      // Only a field longer than the widest so far needs its characters counted.
      if (text.size() > widest[i]) widest[i] = std::max(widest[i], CharacterCount(text, encoding()));
    }
  }
  std::size_t start = 0;
  for (const std::size_t characters : widest) {
    // Fields of at most 4, 5, 2, 10, 4 and 6 characters give columns that start at 0, 5, 11, 14,
    // 25 and 30, the last ending at 36. A field that is empty on every line still gets
    // kLeastColumnWidth cells, so there is something to click.
    const std::size_t width = std::clamp(characters, kLeastColumnWidth, kMostColumnWidth);
    columns_.push_back({start, width});
    start += width + 1;
  }
  width_ = std::max(columns_.empty() ? 0 : columns_.back().end(), longest_as_it_stands);
}

// The other methods expect a line as returned here: with the mark left on, every span and cell of
// the first line would be shifted against what the converter counts.
std::string_view LineLayout::lineText(std::size_t index) const {
  std::string_view line = (*lines_)[index];
  if (index == 0 && encoding() == Encoding::kUtf8 && line.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  return line;
}

// After false the cutter may still hold the fields of an earlier line, so pieces() may be read
// only after true.
bool LineLayout::cutAligned(std::string_view line) const {
  if (!cutter_) return false;
  if (!line.starts_with(prefix_)) return false;
  return cutter_->Cut(line);
}

// Empties shown but keeps its object, so a caller can pass the same one for row after row. Each
// code point added to the text gets one entry in cells, and readers depend on the two staying in
// step.
void LineLayout::show(std::string_view line, std::size_t first, std::size_t count, ShownLine& shown) const {
  shown.text.clear();
  shown.cells.clear();
  shown.aligned = cutAligned(line);
  if (!shown.aligned) {
    showAsItStands(line, first, count, shown);
    return;
  }
  const std::size_t last = first + count;
  const std::vector<SeparatedCutter::Piece>& pieces = cutter_->pieces();
  for (std::size_t i = 0; i < pieces.size() && i < columns_.size(); ++i) {
    const Column& column = columns_[i];
    // The columns go from left to right, so the first one past the view ends the work; those
    // wholly left of it are skipped before their text is decoded.
    if (column.start >= last) break;
    if (column.end() <= first) continue;
    const QString text = Decoded(pieces[i].text, encoding());
    EachCharacter(text, column.start, [&](std::size_t cell, const QString& character) {
      if (cell >= column.end() || cell >= last) return false;
      if (cell < first) return true;
      // The mark replaces the character in the column's last cell, and only if more follow: 50
      // characters in a column of 40 show 39 and the mark, while exactly 40 show in full. The
      // count comes second in the test, so it is made for that one cell only.
      const bool cut_short = cell + 1 == column.end() && CharacterCount(pieces[i].text, encoding()) > column.width;
      shown.text += cut_short ? QString(QChar(kCutShort)) : character;
      shown.cells.push_back(static_cast<int>(cell));
      return true;
    });
  }
}

void LineLayout::showAsItStands(std::string_view line, std::size_t first, std::size_t count,
                                ShownLine& shown) const {
  // Only the characters in view are decoded, however long the line.
  const std::size_t begin = ByteOffset(line, first, encoding());
  // The second offset is measured from begin, so it is a length in bytes. For first 2 and count 2
  // in UTF-8 "Jürgen", begin is 3, because ü takes two bytes, and the part is "rg".
  const std::string_view part = line.substr(begin, ByteOffset(line.substr(begin), count, encoding()));
  shown.text = Decoded(part, encoding());
  EachCharacter(shown.text, first, [&shown](std::size_t cell, const QString&) {
    shown.cells.push_back(static_cast<int>(cell));
    return true;
  });
}

// On a line shown as it stands a character's number is its cell, so the span needs no change.
// Otherwise both ends move into their columns: with the columns starting at 0, 5 and 11, the span
// 10 to 12 of "QSO: 7023 CW" becomes cells 11 to 13.
Span LineLayout::cellsOf(std::string_view line, const Span& span) const {
  if (!cutAligned(line)) return span;
  const std::vector<SeparatedCutter::Piece>& pieces = cutter_->pieces();
  // A character on the line, as a cell: in its field's column, or at the
  // start of the next column when it is a separator.
  const auto cell_of = [&](std::size_t character) -> std::size_t {
    for (std::size_t i = 0; i < pieces.size() && i < columns_.size(); ++i) {
      if (character <= pieces[i].span.end) {
        // A character before the field's begin was past the end of the field before it, so it is a
        // separator and gets offset 0. The cap below keeps the rest of a field that was cut short
        // at its column's right edge.
        const std::size_t offset = character > pieces[i].span.begin ? character - pieces[i].span.begin : 0;
        return columns_[i].start + std::min(offset, columns_[i].width);
      }
    }
    const std::size_t shown = std::min(pieces.size(), columns_.size());
    // Past the last field, the position is the end of the last column this line fills, which may
    // be left of the last column of the log.
    return shown == 0 ? 0 : columns_[shown - 1].end();
  };
  return {cell_of(span.begin), cell_of(span.end)};
}

QString LineLayout::placeOf(std::string_view line, const Span& span) const {
  if (!cutAligned(line)) return ColumnsText(span);
  const std::vector<SeparatedCutter::Piece>& pieces = cutter_->pieces();
  std::optional<std::size_t> first;
  std::size_t last = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Span& piece = pieces[i].span;
    const bool overlaps = span.begin < piece.end && piece.begin < span.end;
    // An empty span overlaps nothing, so it counts as part of the field it touches, either end
    // included.
    const bool holds_empty = span.begin == span.end && span.begin >= piece.begin && span.begin <= piece.end;
    if (!overlaps && !holds_empty) continue;
    if (!first) first = i;
    last = i;
  }
  if (!first) return QStringLiteral("after the last field");
  if (*first != last) return QStringLiteral("fields %1\u2013%2").arg(*first + 1).arg(last + 1);
  const Span& piece = pieces[*first].span;
  if (span.begin <= piece.begin && span.end >= piece.end) return QStringLiteral("field %1").arg(*first + 1);
  // Both ends are counted from the field's begin and stop at 0 if they lie before it. In a field
  // that begins at 13, the span 18 to 20 becomes 5 to 7, which reads as characters 6–7.
  const Span part{span.begin - std::min(span.begin, piece.begin), span.end - std::min(span.end, piece.begin)};
  QString characters = ColumnsText(part);
  characters.replace(QStringLiteral("column"), QStringLiteral("character"));
  return QStringLiteral("field %1, %2").arg(*first + 1).arg(characters);
}

std::optional<std::size_t> LineLayout::columnAt(std::size_t cell) const {
  if (columns_.empty()) return std::nullopt;
  // Finds the first column that starts after the cell and steps back one. With columns starting at
  // 0 and 5, cell 4 in the gap gives column 0; a cell past the last column gives the last.
  const auto after = std::upper_bound(columns_.begin(), columns_.end(), cell,
                                      [](std::size_t c, const Column& column) { return c < column.start; });
  return after == columns_.begin() ? 0 : static_cast<std::size_t>(after - columns_.begin() - 1);
}

std::optional<ColumnRange> LineLayout::cellsOf(const FieldReference& reference) const {
  if (reference.first == 0 || reference.first > columns_.size()) return std::nullopt;
  const Column& first = columns_[reference.first - 1];
  if (reference.characters) {
    const ColumnRange& characters = *reference.characters;
    // Character offsets stop at the column's width, so the range stays inside the column: for a
    // field starting at cell 14, characters 5 to 7 are cells 19 to 21.
    return ColumnRange{first.start + std::min(characters.start.value_or(0), first.width),
                       first.start + std::min(characters.end.value_or(first.width), first.width)};
  }
  // A reference may name more fields than the log has; it then ends with the last column.
  const Column& last = columns_[std::min(reference.last, columns_.size()) - 1];
  return ColumnRange{first.start, last.end()};
}

std::optional<FieldReference> LineLayout::referenceOf(const ColumnRange& cells) const {
  if (!RangeIsSet(cells) || columns_.empty()) return std::nullopt;
  const std::size_t a = *columnAt(*cells.start);
  // The end is exclusive, so the last cell covered decides the field. Otherwise a range up to the
  // start of the next column would take that column in.
  const std::size_t b = *columnAt(*cells.end - 1);
  if (a != b) return FieldReference{a + 1, b + 1, std::nullopt};
  const Column& column = columns_[a];
  const std::size_t start = *cells.start - column.start;
  const std::size_t end = std::min(*cells.end - column.start, column.width);
  // A start not before the end means that only the gap was covered: cells 4 to 5 next to a column
  // of width 4 give 4 and 4, and the whole field is meant.
  if (start >= end || (start == 0 && end == column.width)) return FieldReference{a + 1, a + 1, std::nullopt};
  return FieldReference{a + 1, a + 1, ColumnRange{start, end}};
}

namespace {

// A reference's start or end: a field (from 1) and a character boundary in
// it; none at an end is the end of the field.
struct Edge {
  std::size_t field;
  std::optional<std::size_t> character;
  friend bool operator==(const Edge&, const Edge&) = default;
};

Edge StartOf(const FieldReference& reference) {
  // A whole field starts at character 0, so it compares equal to a part of it that starts there.
  return {reference.first, reference.characters ? reference.characters->start : std::optional<std::size_t>(0)};
}

Edge EndOf(const FieldReference& reference) {
  return {reference.last, reference.characters ? reference.characters->end : std::nullopt};
}

// The reference from start to end; none when end is not after start.
std::optional<FieldReference> Between(const Edge& start, const Edge& end) {
  const std::size_t from = start.character.value_or(0);
  // A reference across fields covers whole fields, so the character offsets are dropped here.
  if (start.field < end.field) return FieldReference{start.field, end.field, std::nullopt};
  if (start.field > end.field) return std::nullopt;
  if (from == 0 && !end.character) return FieldReference{start.field, start.field, std::nullopt};
  if (end.character && *end.character <= from) return std::nullopt;
  return FieldReference{start.field, start.field, ColumnRange{from, end.character}};
}

}  // namespace

std::optional<FieldReference> LineLayout::withStart(const std::optional<FieldReference>& reference,
                                                    std::size_t boundary, std::size_t width) const {
  const std::optional<std::size_t> at = columnAt(boundary);
  if (!at) return reference;
  std::size_t index = *at;
  std::size_t offset = boundary - columns_[index].start;
  // From the gap after a column, a start belongs to the next one.
  if (offset >= columns_[index].width && index + 1 < columns_.size()) {
    ++index;
    offset = 0;
  }
  const Column& column = columns_[index];
  // Matters for the last column, where no next one takes over: a boundary at or past its end falls
  // on its last character. The width is at least kLeastColumnWidth, so the subtraction cannot
  // wrap.
  offset = std::min(offset, column.width - 1);
  const Edge start{index + 1, offset};
  // The same start again keeps an end moved since.
  if (reference && StartOf(*reference) == start) return reference;
  const Edge field_end{index + 1, std::nullopt};
  std::optional<FieldReference> result;
  if (width > 0) {
    // With width 2, boundary 22 in the column from 14 to 24 gives characters 8 to 10. With width
    // 4, the start of a column 4 wide gives the whole field.
    result = Between(start, offset > 0 || column.width > width ? Edge{index + 1, offset + width} : field_end);
  } else if (reference) {
    result = Between(start, EndOf(*reference));
  }
  // Reached without a width when there was no reference or its end is not after the new start: the
  // reference becomes the rest of this field.
  if (!result) result = Between(start, field_end);
  return completed(result);
}

std::optional<FieldReference> LineLayout::withEnd(const std::optional<FieldReference>& reference,
                                                  std::size_t boundary) const {
  // The cell before the boundary picks the field, as an end is exclusive: boundary 13 belongs to
  // the column from 11 to 13, not to the next one. Boundary 0 has no cell before it and takes the
  // whole first field.
  const std::optional<std::size_t> at = columnAt(boundary == 0 ? 0 : boundary - 1);
  if (!at) return reference;
  const Column& column = columns_[*at];
  const std::size_t offset = boundary > column.start ? boundary - column.start : column.width;
  const Edge end{*at + 1, offset >= column.width ? std::nullopt : std::optional<std::size_t>(offset)};
  std::optional<FieldReference> result;
  if (reference) result = Between(StartOf(*reference), end);
  // The end landed at or before the old start, so the reference starts over at the beginning of
  // the field the end is in: characters 5 to 7 with the end moved to 4 become 0 to 4.
  if (!result) result = Between(Edge{*at + 1, 0}, end);
  return completed(result);
}

std::optional<FieldReference> LineLayout::completed(std::optional<FieldReference> reference) const {
  // A part of a field up to its end ends where the field does at its widest.
  if (reference && reference->characters && !reference->characters->end && reference->first <= columns_.size()) {
    // An open end from character 5 in a column 10 wide becomes 5 to 10.
    reference->characters->end = columns_[reference->first - 1].width;
  }
  return reference;
}

// The stops come in ascending order, which the binary searches of the caller need. "START-OF-LOG:
// 3.0" as it stands gives 0, 14 and 17; an empty line gives just 0.
std::vector<std::size_t> LineLayout::stops(std::string_view line) const {
  std::vector<std::size_t> stops;
  if (cutAligned(line)) {
    for (const Column& column : columns_) stops.push_back(column.start);
    if (!columns_.empty()) stops.push_back(columns_.back().end());
    return stops;
  }
  // Word starts, counted in characters, and the end of the line.
  std::size_t character = 0;
  bool after_blank = true;
  for (std::size_t byte = 0; byte < line.size(); ++character) {
    const bool blank = IsBlank(line[byte]);
    if (!blank && after_blank) stops.push_back(character);
    after_blank = blank;
    // Steps over a whole character, so that the stops count cells and not bytes.
    byte += encoding() == Encoding::kUtf8 ? CharacterSize(line.substr(byte)) : 1;
  }
  stops.push_back(character);
  return stops;
}

}  // namespace quenlo
