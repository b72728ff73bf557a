#include "engine/mode_call_report_fields.h"

#include <array>

#include "engine/adif_tag.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

struct ModeShortForm {
  std::string_view written;  // lower-cased
  std::string_view mode;
};
constexpr std::array<ModeShortForm, 4> kModeShortForms = {
    {{"ph", "SSB"}, {"ry", "RTTY"}, {"psk", "PSK31"}, {"psk3", "PSK31"}}};

bool EqualsLowerCased(std::string_view value, std::string_view lower) {
  if (value.size() != lower.size()) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (ToLowerAscii(value[i]) != lower[i]) return false;
  }
  return true;
}

}  // namespace

void AppendMode(const ConversionSettings& settings, LineState& state) {
  std::string& value = state.FieldValue;
  if (settings.modeChoice != kFromFile) {
    value = kModeItems[settings.modeChoice];
  } else {
    ExtractField(state.line, settings.modeRange, value);
    StripSpaces(value);
    if (value.size() < 2) state.recordValid = false;
    for (const ModeShortForm& form : kModeShortForms) {
      if (EqualsLowerCased(value, form.written)) {
        value = form.mode;
        break;
      }
    }
  }
  UpperCase(value);
  AppendTag(state.RecordText, "MODE", value);
  state.modeLength = value.size();
  state.modeBegin = state.RecordText.size() - value.size() - 1;
  value.clear();
}

void AppendCall(const ConversionSettings& settings, LineState& state) {
  std::string& value = state.FieldValue;
  ExtractField(state.line, settings.callRange, value);
  StripSpaces(value);
  if (value.size() < 3) state.recordValid = false;
  UpperCase(value);
  AppendTag(state.RecordText, "CALL", value);
  value.clear();
}

void AppendReport(const ReportUse& use, int choice, const ColumnRange& range, LineState& state) {
  if (choice != kFromFile) {
    const std::string_view mode = state.Mode();
    state.RecordText += mode == "SSB" || mode == "SSTV" ? use.fixedForPhone : use.fixedOtherwise;
    return;
  }
  if (!RangeIsSet(range)) return;
  const std::string_view report = WithoutSpaces(ColumnText(state.line, range), state.FieldValue);
  if (!report.empty() && AllDigits(report)) AppendTag(state.RecordText, use.field, report);
  state.FieldValue.clear();
}

}  // namespace quenlo
