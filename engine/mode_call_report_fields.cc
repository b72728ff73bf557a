#include "engine/mode_call_report_fields.h"

#include <algorithm>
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

// Appends the tag with the ASCII letters of its value in capitals.
void AppendUpperCaseTag(std::string& record, std::string_view name, std::string_view value) {
  AppendTag(record, name, value);
  const auto value_end = record.end() - 1;  // before the space that ends the tag
  std::transform(value_end - value.size(), value_end, value_end - value.size(), ToUpperAscii);
}

}  // namespace

void AppendMode(const ConversionSettings& settings, LineState& state) {
  std::string_view mode;
  if (settings.modeChoice != kFromFile) {
    mode = kModeItems[settings.modeChoice];
  } else {
    mode = WithoutSpaces(ColumnText(state.line, settings.modeRange), state.FieldValue);
    if (mode.size() < 2) state.recordValid = false;
    for (const ModeShortForm& form : kModeShortForms) {
      if (EqualsLowerCased(mode, form.written)) {
        mode = form.mode;
        break;
      }
    }
  }
  AppendUpperCaseTag(state.RecordText, "MODE", mode);
  state.modeLength = mode.size();
  state.modeBegin = state.RecordText.size() - mode.size() - 1;
  state.FieldValue.clear();
}

void AppendCall(const ConversionSettings& settings, LineState& state) {
  const std::string_view call = WithoutSpaces(ColumnText(state.line, settings.callRange), state.FieldValue);
  if (call.size() < 3) state.recordValid = false;
  AppendUpperCaseTag(state.RecordText, "CALL", call);
  state.FieldValue.clear();
}

void AppendReport(const ReportUse& use, int choice, const ColumnRange& range, LineState& state) {
  if (choice != kFromFile) {
    const std::string_view mode = state.Mode();
    state.RecordText += mode == "SSB" || mode == "SSTV" ? use.fixedForPhone : use.fixedOtherwise;
    return;
  }
  if (!RangeIsSet(range)) return;
  const std::string_view report = DigitsOf(ColumnText(state.line, range), state.FieldValue);
  if (!report.empty()) AppendTag(state.RecordText, use.field, report);
  state.FieldValue.clear();
}

}  // namespace quenlo
