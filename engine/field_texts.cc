#include "engine/field_texts.h"

#include <algorithm>

namespace quenlo {

FixedColumnCutter::FixedColumnCutter(const FieldArray<ColumnRange>& columns, Encoding encoding)
    : utf8_(encoding == Encoding::kUtf8) {
  for (const FieldRow& row : kFields) {
    const ColumnRange& range = columns[row.field];
    if (!RangeIsSet(range)) continue;
    FieldText& text = texts_[row.field];
    text.set = true;
    text.utf8 = utf8_;
    text.span = {*range.start, *range.end};
    columns_[column_count_++] = {&text, *range.start, *range.end - *range.start, 0, 0};
    boundaries_.push_back(*range.start);
    boundaries_.push_back(*range.end);
  }
  for (std::size_t i = column_count_; i < columns_.size(); ++i) columns_[i] = {&spare_text_, 0, 0, 0, 0};
  std::stable_sort(columns_.begin(), columns_.end(),
                   [](const Column& a, const Column& b) { return a.start + a.width < b.start + b.width; });
  const Column& before_last = columns_[columns_.size() - 2];
  before_last_end_ = before_last.start + before_last.width;
  const Column& before_last_two = columns_[columns_.size() - 3];
  before_last_two_end_ = before_last_two.start + before_last_two.width;
  std::sort(boundaries_.begin(), boundaries_.end());
  boundaries_.erase(std::unique(boundaries_.begin(), boundaries_.end()), boundaries_.end());
  boundary_bytes_.resize(boundaries_.size());
  for (std::size_t i = kFieldCount - column_count_; i < kFieldCount; ++i) {
    Column& column = columns_[i];
    const auto at = [this](std::size_t boundary) {
      return static_cast<std::size_t>(std::lower_bound(boundaries_.begin(), boundaries_.end(), boundary) -
                                      boundaries_.begin());
    };
    column.start_boundary = at(column.start);
    column.end_boundary = at(column.start + column.width);
  }
}

void FixedColumnCutter::CutWithin(const Column& column, std::string_view line) {
  // Without a branch: a column beyond the line's end is empty there.
  const std::size_t begin = std::min(column.start, line.size());
  column.text->text = std::string_view(line.data() + begin, std::min(column.width, line.size() - begin));
}

template <std::size_t ends>
void FixedColumnCutter::CutEndingWithin(std::string_view line) const {
  for (std::size_t i = 0; i + ends < kFieldCount; ++i) {
    const Column& column = columns_[i];
    column.text->text = std::string_view(line.data() + column.start, column.width);
  }
  for (std::size_t i = kFieldCount - ends; i < kFieldCount; ++i) CutWithin(columns_[i], line);
}

bool FixedColumnCutter::Cut(std::string_view line, bool ascii) {
  if (!utf8_ || ascii) {
    // A line often ends within its last column or the one before it (the
    // last left empty), its trailing spaces dropped, and reaches past every
    // other: those stand where their columns are.
    if (line.size() >= before_last_end_) {
      CutEndingWithin<1>(line);
      return true;
    }
    if (line.size() >= before_last_two_end_) {
      CutEndingWithin<2>(line);
      return true;
    }
    for (const Column& column : columns_) CutWithin(column, line);
    return true;
  }
  // One walk through the line finds every boundary in bytes: in a run of
  // ASCII a boundary stands as many bytes on as characters, so only the
  // characters beyond ASCII are stepped over one by one.
  std::size_t byte = 0;
  std::size_t character = 0;
  for (std::size_t b = 0; b < boundaries_.size();) {
    const std::size_t run = AsciiRun(line, byte);
    for (; b < boundaries_.size() && boundaries_[b] <= character + run; ++b) {
      boundary_bytes_[b] = byte + (boundaries_[b] - character);
    }
    byte += run;
    character += run;
    if (byte == line.size()) {
      for (; b < boundaries_.size(); ++b) boundary_bytes_[b] = byte;
      break;
    }
    byte += Utf8CharacterSize(line.substr(byte));
    ++character;
  }
  for (std::size_t i = kFieldCount - column_count_; i < kFieldCount; ++i) {
    const Column& column = columns_[i];
    const std::size_t begin = boundary_bytes_[column.start_boundary];
    column.text->text = line.substr(begin, boundary_bytes_[column.end_boundary] - begin);
  }
  return true;
}

}  // namespace quenlo
