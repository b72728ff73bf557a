/*
 * Moves the texts cut from a log line into the ADIF fields of its record, trimmed and combined
 * with the texts the user chose for all records. Each function reads state.texts and writes
 * state.record, and an empty value leaves its field unset. A value taken from the line carries its
 * span as source; one that comes only from the choices carries nullopt.
 */
#include "engine/text_fields.h"

#include "engine/field_text.h"

namespace quenlo {
namespace {

template <typename Source>
void SetIfNotEmpty(LineRecord& record, AdifField field, std::string_view value, const Source& source) {
  if (!value.empty()) record.Set(field, value, source);
}

void SetTrimmed(LineState& state, Field field, AdifField adif) {
  const FieldText& text = state.texts[field];
  if (text.set) SetIfNotEmpty(state.record, adif, TrimmedSpaces(text.text), text.span);
}

// STX as its text followed by the typed text. Kept out of line, so the usual
// path saves no registers for it.
[[gnu::noinline]] void AppendStxAndTyped(const ConversionChoices& choices, LineState& state) {
  const FieldText& text = state.texts[Field::kStx];
  // Joined in the record's own storage for the field, then set from there.
  std::string& value = state.record.Storage(AdifField::kStx);
  value.assign(TrimmedSpaces(text.text));
  value += choices.stxTyped;
  SetIfNotEmpty(state.record, AdifField::kStx, value, text.span);
}

// COMMENT as the comment for all records, a space and the comment text.
[[gnu::noinline]] void AppendCommentForAll(const ConversionChoices& choices, LineState& state) {
  const FieldText& text = state.texts[Field::kComment];
  const std::string_view column = text.set ? TrimmedSpaces(text.text) : "";
  std::string& value = state.record.Storage(AdifField::kComment);
  value.assign(choices.additionalComment);
  value += ' ';
  value += column;
  // Without a column text the joining space is left over: "tnx " becomes "tnx".
  TrimSpaces(value);
  // The span is given only when the column added something to the value.
  SetIfNotEmpty(state.record, AdifField::kComment, value, column.empty() ? std::nullopt : std::optional(text.span));
}

}  // namespace

void AppendNameAndQth(LineState& state) {
  SetTrimmed(state, Field::kName, AdifField::kName);
  SetTrimmed(state, Field::kQth, AdifField::kQth);
}

void AppendSrx(const ConversionChoices& choices, LineState& state) {
  const FieldText& text = state.texts[Field::kSrx];
  if (!text.set) return;
  SetIfNotEmpty(state.record, AdifField::kSrx,
                choices.srxDeleteAllSpaces ? WithoutSpaces(text.text, state.record.Storage(AdifField::kSrx))
                                           : TrimmedSpaces(text.text),
                text.span);
}

void AppendStx(const ConversionChoices& choices, LineState& state) {
  // Comes before the look at the column, so the typed text is written even for lines without one.
  if (choices.stxSource == StxSource::kAsTyped) {
    SetIfNotEmpty(state.record, AdifField::kStx, choices.stxTyped, std::nullopt);
    return;
  }
  const FieldText& text = state.texts[Field::kStx];
  if (!text.set) return;
  // Reached only when the column is set: the typed text is not written alone here.
  if (choices.stxSource == StxSource::kFromFileAndTyped) return AppendStxAndTyped(choices, state);
  SetIfNotEmpty(state.record, AdifField::kStx, TrimmedSpaces(text.text), text.span);
}

void AppendComment(const ConversionChoices& choices, LineState& state) {
  // Unlike STX, the comment for all records is written even when the line has no comment column.
  if (!choices.additionalComment.empty()) return AppendCommentForAll(choices, state);
  SetTrimmed(state, Field::kComment, AdifField::kComment);
}

void AppendOperator(const ConversionChoices& choices, LineState& state) {
  SetIfNotEmpty(state.record, AdifField::kOperator, choices.operatorCall, std::nullopt);
}

}  // namespace quenlo
