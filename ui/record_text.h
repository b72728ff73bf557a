#ifndef QUENLO_UI_RECORD_TEXT_H_
#define QUENLO_UI_RECORD_TEXT_H_

#include <QString>
#include <cstddef>

#include "engine/column_range.h"
#include "engine/fields.h"
#include "engine/line_record.h"

namespace quenlo {

// How the window words a line's record, a reason and a marked column. Line
// numbers count from 1; columns are the characters the user counts, from 1.

// "columns 1–2", or "column 5" for one character.
QString ColumnsText(const Span& span);

// `QSO_DATE, columns 1–2: day "31" does not exist in 04/2024`.
QString ProblemText(const Problem& problem);

// One line of text: the record's fields, or the first reason the line is bad.
QString RecordSummary(std::size_t lineNumber, const LineRecord& record);

// The whole record, each field named in the colour of the column it came
// from, or every reason the line is bad; rich text for the record panel and
// tooltips.
QString RecordHtml(std::size_t lineNumber, const LineRecord& record);

// What a field's marked column holds, or why it is not used.
QString ColumnText(Field field, const ColumnRange& range);

}  // namespace quenlo

#endif  // QUENLO_UI_RECORD_TEXT_H_
