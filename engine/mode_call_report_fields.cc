#include "engine/mode_call_report_fields.h"

#include <algorithm>
#include <array>

#include "engine/field_text.h"

namespace quenlo {
namespace {

// Sets field to value with its ASCII letters in capitals, copied into the
// field's storage only when a letter has to change.
void SetUpperCase(LineRecord& record, AdifField field, std::string_view value, std::optional<Span> source) {
  if (std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c - 'a') < 26; })) {
    record.Set(field, value, source);
    return;
  }
  std::string& upper = record.Storage(field);
  if (value.data() != upper.data()) upper.assign(value);  // a value built in the storage is changed in place
  std::transform(upper.begin(), upper.end(), upper.begin(), ToUpperAscii);
  record.Set(field, upper, source);
}

// Makes the line bad for a value shorter than its field allows:
// `call "G4" is shorter than 3 characters`, or `call is empty`.
void AddTooShort(LineRecord& record, AdifField field, std::string_view part, const FieldText& text,
                 std::string_view value, std::string_view least) {
  const std::string_view written = TrimmedSpaces(text.text);
  std::string& reason = record.AddProblem(AdifName(field), part, text.Where(written));
  reason = part;
  if (value.empty()) {
    reason += " is empty";
    return;
  }
  reason += ' ';
  AppendQuoted(reason, written);
  reason += " is shorter than ";
  reason += least;
}

struct ReportUse {
  AdifField field;
  Field text;
  ReportChoice ConversionChoices::*choice;
};
constexpr std::array<ReportUse, 2> kReportUses = {{
    {AdifField::kRstSent, Field::kRstSent, &ConversionChoices::rstSentChoice},
    {AdifField::kRstRcvd, Field::kRstRcvd, &ConversionChoices::rstRcvdChoice},
}};

}  // namespace

void AppendMode(const ConversionChoices& choices, LineState& state) {
  if (choices.modeChoice) {
    state.record.Set(AdifField::kMode, NameOf(kModeChoices, choices.modeChoice), std::nullopt);
    return;
  }
  const FieldText& text = state.texts[Field::kMode];
  std::string_view mode = WithoutSpaces(text.text, state.record.Storage(AdifField::kMode));
  if (mode.size() < 2) AddTooShort(state.record, AdifField::kMode, "mode", text, mode, "2 characters");
  for (const ModeShortForm& form : kModeShortForms) {
    if (EqualIgnoringCase(mode, form.written)) {
      mode = form.mode;
      break;
    }
  }
  SetUpperCase(state.record, AdifField::kMode, mode, text.span);
}

void AppendCall(LineState& state) {
  const FieldText& text = state.texts[Field::kCall];
  const std::string_view call = WithoutSpaces(text.text, state.record.Storage(AdifField::kCall));
  if (call.size() < 3) AddTooShort(state.record, AdifField::kCall, "call", text, call, "3 characters");
  SetUpperCase(state.record, AdifField::kCall, call, text.span);
}

void AppendReports(const ConversionChoices& choices, LineState& state) {
  for (const ReportUse& use : kReportUses) {
    if (choices.*use.choice == ReportChoice::kFixed) {
      const std::string_view mode = state.record[AdifField::kMode].value;
      state.record.Set(use.field, mode == "SSB" || mode == "SSTV" ? "59" : "599", std::nullopt);
      continue;
    }
    const FieldText& text = state.texts[use.text];
    if (!text.set) continue;
    const std::string_view report = DigitsOf(text.text, state.record.Storage(use.field));
    if (!report.empty()) state.record.Set(use.field, report, text.span);
  }
}

}  // namespace quenlo
