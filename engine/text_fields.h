#ifndef QUENLO_ENGINE_TEXT_FIELDS_H_
#define QUENLO_ENGINE_TEXT_FIELDS_H_

#include <string_view>

#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/line_state.h"

// The free-text fields. Each is left out of the record when its value is
// empty, and none of them ever makes a line bad.
namespace quenlo {

// NAME or QTH: the column with its outer spaces trimmed.
void AppendTrimmedField(std::string_view field, const ColumnRange& range, LineState& state);

// SRX: the received exchange, trimmed, or without any space when so chosen.
void AppendSrx(const ConversionSettings& settings, LineState& state);

// STX: the sent exchange from the column, as typed, or the column followed by
// the typed text.
void AppendStx(const ConversionSettings& settings, LineState& state);

// COMMENT: the comment for all records, a space, and the comment column.
void AppendComment(const ConversionSettings& settings, LineState& state);

// OPERATOR: the operator's call exactly as typed.
void AppendOperator(const ConversionSettings& settings, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEXT_FIELDS_H_
