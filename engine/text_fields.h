#ifndef QUENLO_ENGINE_TEXT_FIELDS_H_
#define QUENLO_ENGINE_TEXT_FIELDS_H_

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

// The free-text fields. Each is left out of the record when its value is
// empty, and none of them ever makes a line bad.
namespace quenlo {

// NAME and QTH: their texts with the outer spaces trimmed.
void AppendNameAndQth(LineState& state);

// SRX: the received exchange, trimmed, or without any space when so chosen.
void AppendSrx(const ConversionChoices& choices, LineState& state);

// STX: the sent exchange from its text, as typed, or the text followed by the
// typed text.
void AppendStx(const ConversionChoices& choices, LineState& state);

// COMMENT: the comment for all records, a space, and the comment text.
void AppendComment(const ConversionChoices& choices, LineState& state);

// OPERATOR: the operator's call exactly as typed.
void AppendOperator(const ConversionChoices& choices, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEXT_FIELDS_H_
