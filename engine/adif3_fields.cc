/*
 * Brings the mode and exchanges of a converted record into ADIF 3 form, adds the fields of the own
 * station, and parses and formats the labels that map a log's words to ADIF modes. WriteAdif3Mode
 * tries the labels of the choices first and then the names FindAdifMode knows. A mode that neither
 * covers stays as it is and gets a note with a suggested label, in the LABEL=MODE form that
 * ParseModeLabel reads.
 */
#include "engine/adif3_fields.h"

#include <algorithm>
#include <array>

#include "engine/adif_modes.h"
#include "engine/field_text.h"
#include "engine/named_choice.h"

namespace quenlo {
namespace {

// Words contest and club logs use for a family of modes, and the mode most
// of their contacts are made in today.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kModeGuesses = {{
    {"DG", "FT8"},
    {"DI", "FT8"},
    {"DIG", "FT8"},
    {"DIGI", "FT8"},
    {"DATA", "FT8"},
    {"PHONE", "SSB"},
    {"FONE", "SSB"},
    {"VOICE", "SSB"},
}};

// An empty value does not count as a number, so a field that is present but empty moves to the
// text field as well.
bool IsWholeNumber(std::string_view value) { return !value.empty() && AllDigits(value); }

std::string Upper(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(), ToUpperAscii);
  return upper;
}

[[gnu::noinline]] void MoveField(LineRecord& record, AdifField from, AdifField to) {
  // The field is copied before Unset, so that its value and source are still at hand for Set.
  const RecordField moved = record[from];
  record.Unset(from);
  record.Set(to, moved.value, moved.source);
}

// An exchange that is not a whole number moves from its number field (SRX)
// to its text field (SRX_STRING). The usual exchange, digits, only has its
// value looked at: the move and its copy of the source stay out of line.
inline void MoveUnlessWholeNumber(LineRecord& record, AdifField number, AdifField text) {
  const RecordField field = record[number];
  if (field.present && !IsWholeNumber(field.value)) MoveField(record, number, text);
}

}  // namespace

void WriteAdif3Mode(const ConversionChoices& choices, LineRecord& record) {
  const RecordField& field = record[AdifField::kMode];
  // Value and source are taken out first, because field refers into the record and the Set calls
  // below change kMode.
  const std::string_view value = field.value;
  const std::optional<Span> source = field.source;
  // The first label that matches decides, so the order of modeLabels matters when two differ only
  // in case.
  for (const ModeLabel& label : choices.modeLabels) {
    if (!EqualIgnoringCase(label.label, value)) continue;
    // This comparison heeds case: with the label FT8=FT8, a logged "FT8" passes without a note,
    // while "ft8" gets one and is written as FT8.
    if (label.mode == value && label.submode.empty()) return;  // the log names it as ADIF does
    std::string& note = record.AddNote(AdifField::kMode, source);
    note = "written by its mode label: ";
    AppendQuoted(note, value);
    note += " as ";
    note += label.mode;
    if (!label.submode.empty()) {
      note += '/';
      note += label.submode;
      record.Set(AdifField::kSubmode, label.submode, source);
    }
    record.Set(AdifField::kMode, label.mode, source);
    return;
  }
  if (const std::optional<AdifModeName> entry = FindAdifMode(value)) {
    // An empty mode in the entry means that the name is a mode itself, and the record keeps it.
    // Otherwise the name is a submode and mode is its parent: FT4 becomes mode MFSK with submode
    // FT4.
    if (entry->mode.empty()) return;
    record.Set(AdifField::kSubmode, entry->name, source);
    record.Set(AdifField::kMode, entry->mode, source);
    return;
  }
  std::string& note = record.AddNote(AdifField::kMode, source, kUnknownMode);
  AppendQuoted(note, value);
  note += " is no ADIF mode; map it with --mode-label ";
  note += SuggestedModeLabel(value);
}

void WriteAdif3Exchanges(LineRecord& record) {
  MoveUnlessWholeNumber(record, AdifField::kSrx, AdifField::kSrxString);
  MoveUnlessWholeNumber(record, AdifField::kStx, AdifField::kStxString);
}

void AppendOwnStation(const ConversionChoices& choices, LineRecord& record) {
  constexpr std::array<std::pair<std::string ConversionChoices::*, AdifField>, 3> kOwnStation = {
      {{&ConversionChoices::stationCallsign, AdifField::kStationCallsign},
       {&ConversionChoices::myGrid, AdifField::kMyGridsquare},
       {&ConversionChoices::contestId, AdifField::kContestId}}};
  for (const auto& [text, field] : kOwnStation) {
    // Empty choices add no field. There is no source span, since these values come from the
    // choices and not from the line.
    if (!(choices.*text).empty()) record.Set(field, choices.*text, std::nullopt);
  }
}

// On failure the result is empty and error says why; on success error is left untouched. Both the
// label and the part after "=" must hold at least one character.
std::optional<ModeLabel> ParseModeLabel(std::string_view text, std::string& error) {
  const std::size_t equals = text.rfind('=');  // a label may hold "=", a mode never does
  if (equals == std::string_view::npos || equals == 0 || equals + 1 == text.size()) {
    error = "\"" + std::string(text) + "\" is not LABEL=MODE or LABEL=MODE/SUBMODE, such as DG=FT8 or X=MFSK/FT4";
    return std::nullopt;
  }
  ModeLabel label{std::string(text.substr(0, equals)), {}, {}};
  // Just the target is put in upper case. The label keeps its spelling, as WriteAdif3Mode ignores
  // case when it matches.
  const std::string target = Upper(text.substr(equals + 1));
  const std::size_t slash = target.find('/');
  const std::string mode = target.substr(0, slash);
  const std::optional<AdifModeName> entry = FindAdifMode(mode);
  if (!entry) {
    error = "\"" + std::string(text) + "\": " + mode + " is no ADIF mode or submode";
    return std::nullopt;
  }
  if (slash == std::string::npos) {
    // A submode given alone brings its parent along, so X=FT4 yields the same label as X=MFSK/FT4.
    label.mode = entry->mode.empty() ? entry->name : entry->mode;
    if (!entry->mode.empty()) label.submode = entry->name;
    return label;
  }
  const std::string submode = target.substr(slash + 1);
  const std::optional<AdifModeName> sub = FindAdifMode(submode);
  // The first name must be a mode and the second a submode of that very mode. X=FT4/MFSK fails
  // because FT4 has a parent, and X=MFSK/FT8 because FT8 is not a submode of MFSK.
  if (!entry->mode.empty() || !sub || sub->mode != entry->name) {
    error = "\"" + std::string(text) + "\": " + submode + " is no submode of " + mode;
    return std::nullopt;
  }
  label.mode = entry->name;
  label.submode = sub->name;
  return label;
}

// Gives back the form ParseModeLabel reads, such as DG=MFSK/FT4, with no slash when there is no
// submode.
std::string FormatModeLabel(const ModeLabel& label) {
  return label.label + "=" + label.mode + (label.submode.empty() ? "" : "/" + label.submode);
}

// The word keeps the log's spelling: "dg" gives "dg=FT8". A word not in the table gives
// "XYZ=MODE", where MODE stands for the name the user has to fill in.
std::string SuggestedModeLabel(std::string_view mode) {
  for (const auto& [word, guess] : kModeGuesses) {
    if (EqualIgnoringCase(word, mode)) return std::string(mode) + "=" + std::string(guess);
  }
  return std::string(mode) + "=MODE";
}

}  // namespace quenlo
