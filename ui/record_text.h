#ifndef QUENLO_UI_RECORD_TEXT_H_
#define QUENLO_UI_RECORD_TEXT_H_

#include <QString>
#include <cstddef>
#include <functional>

#include "engine/column_range.h"
#include "engine/field_reference.h"
#include "engine/fields.h"
#include "engine/line_record.h"
#include "engine/text_encoding.h"

namespace quenlo {

// How the window words a line's record, a reason and a marked column. Line
// numbers count from 1; columns are the characters the user counts, from 1.
// Values and reasons are in the log's encoding, and shown as its letters.

// Text in encoding as the window shows it: one-byte logs as Windows-1252,
// a byte that is no character as U+FFFD.
QString Decoded(std::string_view text, Encoding encoding);

// "columns 1–2", or "column 5" for one character.
QString ColumnsText(const Span& span);

// Where a span of one line stands, in the user's words: ColumnsText, or the
// field of a separated source ("field 4, characters 1–4").
using PlaceNames = std::function<QString(const Span&)>;

// `QSO_DATE, columns 1–2: day "31" does not exist in 04/2024`.
QString ProblemText(const Problem& problem, Encoding encoding, const PlaceNames& places = ColumnsText);

// One line of text: the record's fields, or the first reason the line is bad.
QString RecordSummary(std::size_t lineNumber, const LineRecord& record, Encoding encoding,
                      const PlaceNames& places = ColumnsText);

// The whole record, each field named in the colour of the column it came
// from, and the values written in ASCII; or every reason the line is bad.
// Rich text for the record panel and tooltips.
QString RecordHtml(std::size_t lineNumber, const LineRecord& record, Encoding encoding,
                   const PlaceNames& places = ColumnsText);

// What a field's marked column holds, or why it is not used.
QString ColumnText(Field field, const ColumnRange& range);

// What a field's reference box takes: "Call as a field number: 3, ...".
QString ReferenceHint(Field field);

// What a field reference of a separated source takes: "Call: field 11",
// "STX: fields 7–10", "Year: characters 1–4 of field 4".
QString ReferenceText(Field field, const FieldReference& reference);

}  // namespace quenlo

#endif  // QUENLO_UI_RECORD_TEXT_H_
