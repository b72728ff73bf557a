#include "engine/field_texts.h"

#include <algorithm>

namespace quenlo {

FixedColumnCutter::FixedColumnCutter(const FieldArray<ColumnRange>& columns) {
  for (const FieldRow& row : kFields) {
    const ColumnRange& range = columns[row.field];
    if (!RangeIsSet(range)) continue;
    FieldText& text = texts_[row.field];
    text.set = true;
    text.span = {*range.start, *range.end};
    columns_[column_count_++] = {&text, *range.start, *range.end - *range.start};
  }
}

bool FixedColumnCutter::Cut(std::string_view line) {
  for (std::size_t i = 0; i < column_count_; ++i) {
    const Column& column = columns_[i];
    column.text->text = column.start < line.size()
                            ? std::string_view(line.data() + column.start,
                                               std::min(column.width, line.size() - column.start))
                            : std::string_view();
  }
  return true;
}

}  // namespace quenlo
