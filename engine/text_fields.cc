#include "engine/text_fields.h"

#include "engine/field_text.h"

namespace quenlo {
namespace {

void SetIfNotEmpty(LineRecord& record, AdifField field, std::string_view value, std::optional<Span> source) {
  if (!value.empty()) record.Set(field, value, source);
}

}  // namespace

void AppendNameAndQth(LineState& state) {
  for (const auto& [field, adif] : {std::pair{Field::kName, AdifField::kName}, std::pair{Field::kQth, AdifField::kQth}}) {
    const FieldText& text = state.texts[field];
    if (text.set) SetIfNotEmpty(state.record, adif, TrimmedSpaces(text.text), text.span);
  }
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
  if (choices.stxSource == StxSource::kAsTyped) {
    SetIfNotEmpty(state.record, AdifField::kStx, choices.stxTyped, std::nullopt);
    return;
  }
  const FieldText& text = state.texts[Field::kStx];
  if (!text.set) return;
  const std::string_view column = TrimmedSpaces(text.text);
  if (choices.stxSource == StxSource::kFromFileAndTyped) {
    std::string& value = state.record.Storage(AdifField::kStx);
    value.assign(column);
    value += choices.stxTyped;
    SetIfNotEmpty(state.record, AdifField::kStx, value, text.span);
  } else {
    SetIfNotEmpty(state.record, AdifField::kStx, column, text.span);
  }
}

void AppendComment(const ConversionChoices& choices, LineState& state) {
  const FieldText& text = state.texts[Field::kComment];
  const std::string_view column = text.set ? TrimmedSpaces(text.text) : "";
  const std::optional<Span> source = text.set ? std::optional(text.span) : std::nullopt;
  if (choices.additionalComment.empty()) {
    SetIfNotEmpty(state.record, AdifField::kComment, column, source);
    return;
  }
  std::string& value = state.record.Storage(AdifField::kComment);
  value.assign(choices.additionalComment);
  value += ' ';
  value += column;
  TrimSpaces(value);
  SetIfNotEmpty(state.record, AdifField::kComment, value, column.empty() ? std::nullopt : source);
}

void AppendOperator(const ConversionChoices& choices, LineState& state) {
  SetIfNotEmpty(state.record, AdifField::kOperator, choices.operatorCall, std::nullopt);
}

}  // namespace quenlo
