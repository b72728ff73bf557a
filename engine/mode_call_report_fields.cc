#include "engine/mode_call_report_fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/field_text.h"
#include "engine/short_text_word.h"
#include "engine/text_encoding.h"

namespace quenlo {
namespace {

// Whether any byte of word is a small ASCII letter: each byte's low seven
// bits are added to so that the top bit tells "at least a" and "past z", and
// bytes with the top bit set (no ASCII) are left out.
constexpr bool AnySmallLetter(std::uint64_t word, std::uint64_t ones) {
  const std::uint64_t top_bits = 0x80 * ones;
  const std::uint64_t low_bits = word & (0x7F * ones);
  const std::uint64_t from_a = low_bits + (0x80 - 'a') * ones;
  const std::uint64_t past_z = low_bits + (0x80 - 'z' - 1) * ones;
  return (from_a & ~past_z & ~word & top_bits) != 0;
}

// Whether text holds a small ASCII letter. Calls and modes are usually in
// capitals: they are looked at a word at a time.
bool HasSmallLetter(std::string_view text) {
  if (text.size() < 2) return !text.empty() && static_cast<unsigned char>(text[0] - 'a') < 26;
  return !EveryByteOf(text, [](std::uint64_t word, std::uint64_t ones) { return !AnySmallLetter(word, ones); });
}

// Whether no byte of word is a space, a small ASCII letter or outside ASCII:
// a space is a zero byte once xor'd with spaces, found by the borrow of
// subtracting ones, and the letters are found as AnySmallLetter finds them.
constexpr bool AllPlainCapitalBytes(std::uint64_t word, std::uint64_t ones) {
  const std::uint64_t top_bits = 0x80 * ones;
  const std::uint64_t low_bits = word & (0x7F * ones);
  const std::uint64_t small = (low_bits + (0x80 - 'a') * ones) & ~(low_bits + (0x80 - 'z' - 1) * ones);
  const std::uint64_t spaces_zeroed = word ^ (0x20 * ones);
  const std::uint64_t space = (spaces_zeroed - ones) & ~spaces_zeroed;
  return ((small | space | word) & top_bits) == 0;
}

// Whether a call of three bytes or more is already as the record keeps it:
// ASCII without spaces or small letters, so one character a byte.
bool IsPlainCapitalText(std::string_view text) {
  return EveryByteOf(text, [](std::uint64_t word, std::uint64_t ones) { return AllPlainCapitalBytes(word, ones); });
}

// Sets field to value with its ASCII letters in capitals, copied into the
// field's storage only when a letter has to change.
void SetUpperCase(LineRecord& record, AdifField field, std::string_view value, const std::optional<Span>& source) {
  if (!HasSmallLetter(value)) {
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

// How many characters value has: in a UTF-8 log a letter such as "Ö" is one
// character of two bytes.
std::size_t CharacterLength(const FieldText& text, std::string_view value) {
  return text.utf8 ? CharacterCount(value, Encoding::kUtf8) : value.size();
}

// Modes spoken by voice, whose fixed report is 59 under the wide rules.
constexpr std::array<std::string_view, 11> kPhoneModes = {"SSB",          "USB",   "LSB",  "AM",  "FM",     "DIGITALVOICE",
                                                         "DSTAR", "C4FM", "DMR", "FREEDV", "M17"};

std::string_view FixedReport(RuleSet rules, std::string_view mode) {
  if (rules == RuleSet::kClassic) return mode == "SSB" || mode == "SSTV" ? "59" : "599";
  return std::find(kPhoneModes.begin(), kPhoneModes.end(), mode) != kPhoneModes.end() ? "59" : "599";
}

constexpr bool IsCutDigit(char c) { return IsDigit(c) || c == 'N' || c == 'n'; }

// A report as the wide rules keep it: digits ("599", "57"), decibels with
// their sign ("-05", "+03"), or a readability digit, strength and tone in
// digits or CW's cut "N" and perhaps an extra ("5NN", "59+20", "599K").
bool IsWideReport(std::string_view report) {
  if (report.empty()) return false;
  if (AllDigits(report)) return true;
  if (report[0] == '+' || report[0] == '-') {
    return report.size() >= 2 && report.size() <= 3 && AllDigits(report.substr(1));
  }
  std::size_t core = 1;
  if (!IsDigit(report[0])) return false;
  while (core < report.size() && core < 3 && IsCutDigit(report[core])) ++core;
  if (core < 2) return false;
  const std::string_view extra = report.substr(core);
  if (extra.empty()) return true;
  if (extra[0] == '+') return extra.size() >= 2 && extra.size() <= 3 && AllDigits(extra.substr(1));
  return extra.size() == 1 && ToLowerAscii(extra[0]) >= 'a' && ToLowerAscii(extra[0]) <= 'z';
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

// The call as the general rules read it: spaces inside it taken out, a short
// call made a problem, small letters put in capitals.
[[gnu::noinline]] void AppendAnyCall(LineState& state) {
  const FieldText& text = state.texts[Field::kCall];
  const std::string_view call = WithoutSpaces(text.text, state.record.Storage(AdifField::kCall));
  if (CharacterLength(text, call) < 3) AddTooShort(state.record, AdifField::kCall, "call", text, call, "3 characters");
  SetUpperCase(state.record, AdifField::kCall, call, text.span);
}

// A report column that is not digits filling it: trimmed, and under the
// wide rules perhaps a report of letters and signs, or a note.
[[gnu::noinline]] void AppendAnyReport(const ConversionChoices& choices, LineState& state, const ReportUse& use) {
  const FieldText& text = state.texts[use.text];
  if (choices.rules == RuleSet::kClassic) {
    const std::string_view report = DigitsOf(text.text, state.record.Storage(use.field));
    if (!report.empty()) state.record.Set(use.field, report, text.span);
    return;
  }
  // Digits, the usual report, are read as the classic rules read them.
  if (const std::string_view digits = DigitsOf(text.text, state.record.Storage(use.field)); !digits.empty()) {
    state.record.Set(use.field, digits, text.span);
    return;
  }
  const std::string_view report = WithoutSpaces(text.text, state.record.Storage(use.field));
  if (IsWideReport(report)) {
    SetUpperCase(state.record, use.field, report, text.span);
  } else if (!report.empty()) {
    const std::string_view written = TrimmedSpaces(text.text);
    std::string& note = state.record.AddNote(use.field, text.Where(written));
    AppendQuoted(note, written);
    note += " is no report; left out";
  }
}

inline void AppendReport(const ConversionChoices& choices, LineState& state, const ReportUse& use) {
  if (choices.*use.choice == ReportChoice::kFixed) {
    state.record.Set(use.field, FixedReport(choices.rules, state.record[AdifField::kMode].value), std::nullopt);
    return;
  }
  const FieldText& text = state.texts[use.text];
  if (!text.set) return;
  // The usual report, digits filling its column ("599"), is kept as it
  // stands under either rules, without trimming it first.
  if (!text.text.empty() && AllDigits(text.text)) {
    state.record.Set(use.field, text.text, text.span);
    return;
  }
  AppendAnyReport(choices, state, use);
}

}  // namespace

void AppendMode(const ConversionChoices& choices, LineState& state) {
  if (choices.modeChoice) {
    state.record.Set(AdifField::kMode, NameOf(kModeChoices, choices.modeChoice), std::nullopt);
    return;
  }
  const FieldText& text = state.texts[Field::kMode];
  const std::string_view mode = WithoutSpaces(text.text, state.record.Storage(AdifField::kMode));
  if (CharacterLength(text, mode) < 2) AddTooShort(state.record, AdifField::kMode, "mode", text, mode, "2 characters");
  for (const ModeShortForm& form : kModeShortForms) {
    if (EqualIgnoringCase(mode, form.written)) {
      state.record.Set(AdifField::kMode, form.mode, text.span);  // in capitals already
      return;
    }
  }
  SetUpperCase(state.record, AdifField::kMode, mode, text.span);
}

void AppendCall(LineState& state) {
  const FieldText& text = state.texts[Field::kCall];
  const std::string_view call = TrimmedSpaces(text.text);
  if (call.size() >= 3 && IsPlainCapitalText(call)) {
    state.record.Set(AdifField::kCall, call, text.span);
    return;
  }
  AppendAnyCall(state);
}

void AppendReports(const ConversionChoices& choices, LineState& state) {
  // Two straight calls: a loop over the uses costs more.
  AppendReport(choices, state, kReportUses[0]);
  AppendReport(choices, state, kReportUses[1]);
}

}  // namespace quenlo
