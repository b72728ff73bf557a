#include "engine/text_fields.h"

#include "engine/adif_tag.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

void AppendIfNotEmpty(std::string_view field, std::string_view value, LineState& state) {
  if (!value.empty()) AppendTag(state.RecordText, field, value);
}

}  // namespace

void AppendTrimmedField(std::string_view field, const ColumnRange& range, LineState& state) {
  if (!RangeIsSet(range)) return;
  AppendIfNotEmpty(field, TrimmedSpaces(ColumnText(state.line, range)), state);
}

void AppendSrx(const ConversionSettings& settings, LineState& state) {
  if (!RangeIsSet(settings.srxRange)) return;
  const std::string_view column = ColumnText(state.line, settings.srxRange);
  AppendIfNotEmpty("SRX", settings.srxDeleteAllSpaces ? WithoutSpaces(column, state.FieldValue) : TrimmedSpaces(column),
                   state);
  state.FieldValue.clear();
}

void AppendStx(const ConversionSettings& settings, LineState& state) {
  if (settings.stxSource == StxSource::kAsTyped) {
    if (!settings.stxTyped.empty()) AppendTag(state.RecordText, "STX", settings.stxTyped);
    return;
  }
  if (!RangeIsSet(settings.stxRange)) return;
  const std::string_view column = TrimmedSpaces(ColumnText(state.line, settings.stxRange));
  if (settings.stxSource == StxSource::kFromFileAndTyped) {
    std::string& value = state.FieldValue;
    value.assign(column);
    value += settings.stxTyped;
    AppendIfNotEmpty("STX", value, state);
    value.clear();
  } else {
    AppendIfNotEmpty("STX", column, state);
  }
}

void AppendComment(const ConversionSettings& settings, LineState& state) {
  const std::string_view column =
      RangeIsSet(settings.commentRange) ? TrimmedSpaces(ColumnText(state.line, settings.commentRange)) : "";
  if (settings.additionalComment.empty()) {
    AppendIfNotEmpty("COMMENT", column, state);
    return;
  }
  std::string& value = state.FieldValue;
  value.assign(settings.additionalComment);
  value += ' ';
  value += column;
  TrimSpaces(value);
  AppendIfNotEmpty("COMMENT", value, state);
  value.clear();
}

void AppendOperator(const ConversionSettings& settings, LineState& state) {
  if (!settings.operatorCall.empty()) AppendTag(state.RecordText, "OPERATOR", settings.operatorCall);
}

}  // namespace quenlo
