#ifndef QUENLO_UI_UNUSED_COLUMNS_H_
#define QUENLO_UI_UNUSED_COLUMNS_H_

#include <QString>
#include <optional>

#include "engine/conversion_settings.h"

namespace quenlo {

// A column that is marked but cannot be used (its start is not left of its
// end, or it has only one of them) gives no text, so a run would leave its
// field out of every record without a word. The window says so as the
// column is marked and refuses "Go!" until it is put right.

// True when a run reads the field's column with these choices: a fixed date,
// band, mode or report, or a sent exchange only "as typed", takes its place.
bool ColumnIsRead(Field field, const ConversionChoices& choices);

// True when the column is marked but cannot be used.
bool ColumnIsUnusable(const ColumnRange& range);

// What "Go!" says about such a column.
QString UnusableColumnMessage(Field field, const ColumnRange& range);

// A typed field reference that is none ("4[") gives no text either.
// `Call: "4[" is no field reference`.
QString UnusableReferenceText(Field field, const QString& text);
// What "Go!" says about it.
QString UnusableReferenceMessage(Field field, const QString& text);

}  // namespace quenlo

#endif  // QUENLO_UI_UNUSED_COLUMNS_H_
