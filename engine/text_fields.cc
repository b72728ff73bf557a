#include "engine/text_fields.h"

#include "engine/adif_tag.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

void AppendIfNotEmpty(std::string_view field, std::string& value, LineState& state) {
  if (!value.empty()) AppendTag(state.RecordText, field, value);
  value.clear();
}

}  // namespace

void AppendTrimmedField(std::string_view field, const ColumnRange& range, LineState& state) {
  if (!RangeIsSet(range)) return;
  ExtractField(state.line, range, state.FieldValue);
  TrimSpaces(state.FieldValue);
  AppendIfNotEmpty(field, state.FieldValue, state);
}

void AppendSrx(const ConversionSettings& settings, LineState& state) {
  if (!RangeIsSet(settings.srxRange)) return;
  ExtractField(state.line, settings.srxRange, state.FieldValue);
  TrimSpaces(state.FieldValue);
  if (settings.srxDeleteAllSpaces) StripSpaces(state.FieldValue);
  AppendIfNotEmpty("SRX", state.FieldValue, state);
}

void AppendStx(const ConversionSettings& settings, LineState& state) {
  if (settings.stxSource == StxSource::kAsTyped) {
    if (!settings.stxTyped.empty()) AppendTag(state.RecordText, "STX", settings.stxTyped);
    return;
  }
  if (!RangeIsSet(settings.stxRange)) return;
  ExtractField(state.line, settings.stxRange, state.FieldValue);
  TrimSpaces(state.FieldValue);
  if (settings.stxSource == StxSource::kFromFileAndTyped) state.FieldValue += settings.stxTyped;
  AppendIfNotEmpty("STX", state.FieldValue, state);
}

void AppendComment(const ConversionSettings& settings, LineState& state) {
  std::string& value = state.FieldValue;
  if (RangeIsSet(settings.commentRange)) {
    ExtractField(state.line, settings.commentRange, value);
    TrimSpaces(value);
  }
  value.insert(0, 1, ' ');
  value.insert(0, settings.additionalComment);
  TrimSpaces(value);
  AppendIfNotEmpty("COMMENT", value, state);
}

void AppendOperator(const ConversionSettings& settings, LineState& state) {
  if (!settings.operatorCall.empty()) AppendTag(state.RecordText, "OPERATOR", settings.operatorCall);
}

}  // namespace quenlo
