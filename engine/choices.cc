/*
 * Holds one table row per conversion choice, with its key, its command-line option, its help text
 * and a pair of functions that read the choice from text into the settings and write it back as
 * text. A text that is refused leaves the settings as they were and gives a ChoiceError with the
 * accepted names or a sentence saying what is wrong. A smaller table picks out the typed texts, so
 * that checking and encoding them takes one loop. After detection, the same read and write
 * functions carry the user's choices over into the detected settings.
 */
#include "engine/choices.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/field_text.h"
#include "engine/text_encoding.h"

namespace quenlo {
namespace {

using Settings = ConversionSettings;
using Result = std::optional<ChoiceError>;

// Lists the names in table order and leaves the error's sentence empty. Free texts such as dates
// do the reverse: they give a sentence and no names.
template <typename T, std::size_t N>
ChoiceError NotNamed(const std::array<Named<T>, N>& names) {
  ChoiceError error;
  for (const Named<T>& entry : names) error.accepted.push_back(entry.name);
  return error;
}

// A choice from a list, found by its name.
template <typename T, std::size_t N>
Result ReadNamed(std::string_view text, const std::array<Named<T>, N>& names, T& target) {
  // The value goes through an optional first, so that target keeps its old value when the name is
  // unknown.
  const std::optional<T> found = FindNamed(names, text);
  if (!found) return NotNamed(names);
  target = *found;
  return std::nullopt;
}

// A fixed band or mode, or "From file"; only the fixed ones are offered.
template <typename T, std::size_t N>
Result ReadFixed(std::string_view text, const std::array<Named<std::optional<T>>, N>& names,
                 std::optional<T>& target) {
  // The table's values are optionals themselves, so found has two layers: the outer one says
  // whether the name is in the table, the inner one is empty for "From file". Testing the outer
  // one lets "From file" clear target instead of being refused.
  if (const auto found = FindNamed(names, text)) {
    target = *found;
    return std::nullopt;
  }
  ChoiceError error;
  for (const auto& [name, fixed] : names) {
    if (fixed) error.accepted.push_back(name);
  }
  return error;
}

// Takes just these two spellings, which are also what BoolText writes; "True" or "1" is refused.
Result ReadBool(std::string_view text, bool& target) {
  if (text == "true" || text == "false") {
    target = text == "true";
    return std::nullopt;
  }
  return ChoiceError{{"true", "false"}, {}};
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Typed texts are kept in UTF-8: bytes that are no UTF-8 (a terminal in
// another encoding) are read as Windows-1252.
Result ReadTyped(std::string_view text, std::string& target) {
  // No text is refused here. The Result is returned only so that a row of the table can use this
  // like the readers that do refuse.
  target = TypedAsUtf8(text);
  return std::nullopt;
}

// The whole text must be one decimal number. For an unsigned number from_chars takes no sign and
// no leading space, and it stops at the first byte that is no digit, so "12a" is caught by end
// falling short of the text's end. A number too large for unsigned comes back as an error.
std::optional<unsigned> ParseNumber(std::string_view text) {
  unsigned number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Both settings are written only after the last check, so a wrong date changes neither of them.
// "from file" leaves fixedDate alone, so a date picked earlier is still there when the date is
// fixed again.
Result ReadDate(std::string_view text, Settings& s) {
  if (EqualIgnoringCase(text, "from file")) {
    s.choices.dateFromFile = true;
    return std::nullopt;
  }
  const ChoiceError wrong{{}, "is no date; write it YYYY-MM-DD, such as 2024-03-09"};
  // Fixing the length and the dashes first keeps the substr calls below in range and makes two
  // digits compulsory: "2024-3-09" has nine characters and is refused.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return wrong;
  const auto year = ParseNumber(text.substr(0, 4));
  const auto month = ParseNumber(text.substr(5, 2));
  const auto day = ParseNumber(text.substr(8, 2));
  // "0999" passes as a number but is refused here, which keeps the years at four digits without a
  // leading zero.
  if (!year || !month || !day || *year < 1000) return wrong;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)), std::chrono::month(*month),
                                         std::chrono::day(*day)};
  // Finds days the calendar does not have, such as 2023-02-29, and months such as 00 or 13, which
  // the digit checks let through.
  if (!date.ok()) return wrong;
  s.choices.dateFromFile = false;
  s.choices.fixedDate = date;
  return std::nullopt;
}

// Gives a text that ReadDate takes back. The zero padding matters for that: March 9 must come out
// as "03-09" to fill the ten characters ReadDate asks for.
std::string DateText(const Settings& s) {
  if (s.choices.dateFromFile) return "from file";
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(s.choices.fixedDate.year()),
                static_cast<unsigned>(s.choices.fixedDate.month()), static_cast<unsigned>(s.choices.fixedDate.day()));
  return date;
}

// "words" is the name users see; "tokens" is taken as well, as earlier
// layouts wrote it.
Result ReadSourceType(std::string_view text, Settings& s) {
  // Tested before the table of names, and only when reading: writing goes through kSourceTypes, so
  // settings read from "tokens" are written back under the name in that table.
  if (EqualIgnoringCase(text, "tokens")) {
    s.source.type = SourceType::kWords;
    return std::nullopt;
  }
  return ReadNamed(text, kSourceTypes, s.source.type);
}

Result ReadSeparator(std::string_view text, Settings& s) {
  const std::optional<char> separator = ParseSeparator(text);
  // Lines are cut at carriage returns and line feeds, so neither can stand between two fields of
  // one line. A separator that cannot be parsed at all gets the same message.
  if (!separator || *separator == '"' || *separator == '\r' || *separator == '\n') {
    return ChoiceError{{}, "is not one character other than a quote, or the word tab"};
  }
  s.source.separator = *separator;
  return std::nullopt;
}

Result ReadDateFormat(std::string_view text, Settings& s) {
  const std::optional<DatePattern> pattern = DatePattern::Parse(text);
  if (!pattern) {
    // DatePattern::Parse decides what a pattern may look like; the old pattern stays in the
    // settings when it finds none in the text.
    return ChoiceError{{}, "is no date format; write it with YYYY or YY, MM or MON, DD and the characters between "
                           "them, such as DD.MM.YYYY"};
  }
  s.choices.dateFormat = *pattern;
  return std::nullopt;
}

// A four-digit year, or nothing for none.
Result ReadFixedYear(std::string_view text, Settings& s) {
  // 0 stands for no fixed year. An empty text gives it directly, because ParseNumber would refuse
  // the empty text, and the row's write function turns 0 back into an empty text.
  const std::optional<unsigned> year = text.empty() ? 0u : ParseNumber(text);
  // The order matters: a text that is no number must be caught before *year is read. After that 0
  // passes as no year, 999 and 10000 are refused, and 1000 to 9999 are taken.
  if (!year || (*year != 0 && (*year < 1000 || *year > 9999))) {
    return ChoiceError{{}, "is no year; write it with four digits, such as 2024"};
  }
  s.choices.fixedYear = static_cast<int>(*year);
  return std::nullopt;
}

Result ReadUtcOffset(std::string_view text, Settings& s) {
  const std::optional<std::chrono::minutes> offset = ParseUtcOffset(text);
  if (!offset) return ChoiceError{{}, "is not +HH:MM or -HH:MM, such as +01:00"};
  s.choices.utcOffset = *offset;
  return std::nullopt;
}

// A typed text written in capitals: an exchange, a call, a locator.
Result ReadTypedUpper(std::string_view text, std::string& target) {
  ReadTyped(text, target);
  UpperCase(target);
  return std::nullopt;
}

}  // namespace

namespace {
// One row per choice, in the order of the Choice enumerators. A row's read function must accept
// whatever its write function returns, since KeepChoicesOverDetection copies a choice from one set
// of settings to another as text. The field set before the two functions names the columns that
// decide a kKeptUnlessFound choice: once detection finds one of them, the detected value stands.
// It is 0 where no column decides, as for the operator, whose detected value alone is then looked
// at. A new choice needs its enumerator, its row at the same place and a higher kChoiceCount.
constexpr auto kChoiceRows = std::to_array<ChoiceRow>({
    {Choice::kSourceType, "type", ChoiceSection::kSource, ChoiceValueKind::kName, "--source", "fixed|words|csv", "",
     "How a line is cut into fields (default fixed)", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadSourceType(t, s); },
     [](const Settings& s) { return std::string(NameOf(kSourceTypes, s.source.type)); }},
    {Choice::kSeparator, "separator", ChoiceSection::kSource, ChoiceValueKind::kText, "--separator", "C", "",
     "For csv: the character between fields, or the word tab (default ,)", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadSeparator(t, s); },
     [](const Settings& s) { return SeparatorName(s.source.separator); }},
    {Choice::kLinePrefix, "line-prefix", ChoiceSection::kSource, ChoiceValueKind::kText, "--line-prefix", "TEXT", "",
     "Only lines that begin with TEXT are contacts; the others go to the bad-lines file", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadTyped(t, s.source.linePrefix); },
     [](const Settings& s) { return s.source.linePrefix; }},
    {Choice::kEncoding, "encoding", ChoiceSection::kSource, ChoiceValueKind::kName, "--encoding",
     "auto|utf-8|latin-1|windows-1252", "", "How the log's bytes stand for characters (default auto)", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadNamed(t, kEncodingChoices, s.source.encoding); },
     [](const Settings& s) { return std::string(NameOf(kEncodingChoices, s.source.encoding)); }},
    {Choice::kRules, "rules", ChoiceSection::kChoices, ChoiceValueKind::kName, "--rules", "wide|classic", "",
     "Reading rules: wide reads every band and notation of real logs, classic the narrow original rules (default "
     "wide)",
     OnDetection::kKept, 0, [](std::string_view t, Settings& s) { return ReadNamed(t, kRuleSets, s.choices.rules); },
     [](const Settings& s) { return std::string(NameOf(kRuleSets, s.choices.rules)); }},
    {Choice::kDate, "date", ChoiceSection::kChoices, ChoiceValueKind::kDate, "--date", "YYYY-MM-DD", "",
     "Fixed date for every record instead of the date columns", OnDetection::kKeptUnlessFound, FieldSet({Field::kDay, Field::kMonth, Field::kYear}),
     [](std::string_view t, Settings& s) { return ReadDate(t, s); }, [](const Settings& s) { return DateText(s); }},
    {Choice::kDateFormat, "date-format", ChoiceSection::kChoices, ChoiceValueKind::kText, "--date-format", "PATTERN",
     "", "How the --date-column writes a date: YYYY, YY, MM, MON (a month's name), DD and the characters between "
     "them (default YYYY-MM-DD)",
     OnDetection::kKeptUnlessFound, FieldSet({Field::kDate}),
     [](std::string_view t, Settings& s) { return ReadDateFormat(t, s); },
     [](const Settings& s) { return std::string(s.choices.dateFormat.text()); }},
    {Choice::kFixedYear, "fixed-year", ChoiceSection::kChoices, ChoiceValueKind::kText, "--fixed-year", "YYYY", "",
     "The year of every date when the --date-format has none", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadFixedYear(t, s); },
     [](const Settings& s) { return s.choices.fixedYear == 0 ? std::string() : std::to_string(s.choices.fixedYear); }},
    {Choice::kUtcOffset, "utc-offset", ChoiceSection::kChoices, ChoiceValueKind::kName, "--utc-offset",
     "+HH:MM|-HH:MM", "", "The log's times are local, this far ahead of UTC (UTC = local - offset)", OnDetection::kKept,
     0, [](std::string_view t, Settings& s) { return ReadUtcOffset(t, s); },
     [](const Settings& s) { return FormatUtcOffset(s.choices.utcOffset); }},
    {Choice::kTimeFormat, "time-format", ChoiceSection::kChoices, ChoiceValueKind::kName, "--time-format",
     "hhmm|hh:mm", "", "How the time column is written (default hhmm)", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadNamed(t, kTimeFormats, s.choices.timeFormat); },
     [](const Settings& s) { return std::string(NameOf(kTimeFormats, s.choices.timeFormat)); }},
    {Choice::kFrequencyUnit, "freq-unit", ChoiceSection::kChoices, ChoiceValueKind::kName, "--freq-unit",
     "MHz|kHz", "", "Unit of the frequency column (default kHz)", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadNamed(t, kFrequencyUnits, s.choices.frequencyUnit); },
     [](const Settings& s) { return std::string(NameOf(kFrequencyUnits, s.choices.frequencyUnit)); }},
    {Choice::kBand, "band", ChoiceSection::kChoices, ChoiceValueKind::kName, "--fixed-band", "BAND", "",
     "Band of every record (default: from the file)", OnDetection::kKeptUnlessFound, FieldSet({Field::kBand, Field::kFrequency}),
     [](std::string_view t, Settings& s) { return ReadFixed(t, kBandChoices, s.choices.bandChoice); },
     [](const Settings& s) { return std::string(NameOf(kBandChoices, s.choices.bandChoice)); }},
    {Choice::kMode, "mode", ChoiceSection::kChoices, ChoiceValueKind::kName, "--fixed-mode", "MODE", "",
     "Mode of every record (default: from the file)", OnDetection::kKeptUnlessFound, FieldSet({Field::kMode}),
     [](std::string_view t, Settings& s) { return ReadFixed(t, kModeChoices, s.choices.modeChoice); },
     [](const Settings& s) { return std::string(NameOf(kModeChoices, s.choices.modeChoice)); }},
    {Choice::kRstSent, "rst-sent", ChoiceSection::kChoices, ChoiceValueKind::kName, "--fixed-rst-sent", "", "59/599",
     "Report sent 59 (SSB, SSTV) or 599 instead of its column", OnDetection::kKeptUnlessFound, FieldSet({Field::kRstSent}),
     [](std::string_view t, Settings& s) { return ReadNamed(t, kReportChoices, s.choices.rstSentChoice); },
     [](const Settings& s) { return std::string(NameOf(kReportChoices, s.choices.rstSentChoice)); }},
    {Choice::kRstRcvd, "rst-rcvd", ChoiceSection::kChoices, ChoiceValueKind::kName, "--fixed-rst-rcvd", "", "59/599",
     "Report received 59 (SSB, SSTV) or 599 instead of its column", OnDetection::kKeptUnlessFound, FieldSet({Field::kRstRcvd}),
     [](std::string_view t, Settings& s) { return ReadNamed(t, kReportChoices, s.choices.rstRcvdChoice); },
     [](const Settings& s) { return std::string(NameOf(kReportChoices, s.choices.rstRcvdChoice)); }},
    {Choice::kSrxDeleteSpaces, "srx-delete-spaces", ChoiceSection::kChoices, ChoiceValueKind::kBool,
     "--srx-delete-spaces", "", "true", "Remove every space from the received exchange", OnDetection::kDetected, 0,
     [](std::string_view t, Settings& s) { return ReadBool(t, s.choices.srxDeleteAllSpaces); },
     [](const Settings& s) { return BoolText(s.choices.srxDeleteAllSpaces); }},
    {Choice::kStxSource, "stx-source", ChoiceSection::kChoices, ChoiceValueKind::kName, "--stx-source",
     "file|typed|file+typed", "", "Where the sent exchange comes from (default file)", OnDetection::kKeptUnlessFound, FieldSet({Field::kStx}),
     [](std::string_view t, Settings& s) { return ReadNamed(t, kStxSources, s.choices.stxSource); },
     [](const Settings& s) { return std::string(NameOf(kStxSources, s.choices.stxSource)); }},
    {Choice::kStxTyped, "stx-typed", ChoiceSection::kChoices, ChoiceValueKind::kText, "--stx-typed", "TEXT", "",
     "Typed sent exchange (written in capitals)", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadTypedUpper(t, s.choices.stxTyped); },
     [](const Settings& s) { return s.choices.stxTyped; }},
    {Choice::kCommentAll, "comment-all", ChoiceSection::kChoices, ChoiceValueKind::kText, "--comment-all", "TEXT", "",
     "Comment put in front of every record's comment", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadTyped(t, s.choices.additionalComment); },
     [](const Settings& s) { return s.choices.additionalComment; }},
    {Choice::kOperator, "operator", ChoiceSection::kChoices, ChoiceValueKind::kText, "--operator", "CALL", "",
     "Operator's call for every record", OnDetection::kKeptUnlessFound, 0,
     [](std::string_view t, Settings& s) { return ReadTyped(t, s.choices.operatorCall); },
     [](const Settings& s) { return s.choices.operatorCall; }},
    {Choice::kAscii, "ascii", ChoiceSection::kChoices, ChoiceValueKind::kBool, "--ascii", "", "true",
     "Write every value in plain ASCII letters (J\u00fcrgen as Jurgen)", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadBool(t, s.choices.ascii); },
     [](const Settings& s) { return BoolText(s.choices.ascii); }},
    {Choice::kAdifForm, "adif", ChoiceSection::kChoices, ChoiceValueKind::kName, "--adif", "adif3|classic", "",
     "How records are written: ADIF 3 as services and loggers take them, or the classic records of earlier "
     "versions (default adif3)",
     OnDetection::kKept, 0, [](std::string_view t, Settings& s) { return ReadNamed(t, kAdifForms, s.choices.adifForm); },
     [](const Settings& s) { return std::string(NameOf(kAdifForms, s.choices.adifForm)); }},
    {Choice::kOutputFormat, "format", ChoiceSection::kChoices, ChoiceValueKind::kName, "--format", "adi|adx", "",
     "With adif3: ADIF's tagged text (.adi, ASCII) or its XML form (.adx, keeping the log's letters in NAME_INTL, "
     "QTH_INTL and COMMENT_INTL) (default adi)",
     OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadNamed(t, kOutputFormats, s.choices.outputFormat); },
     [](const Settings& s) { return std::string(NameOf(kOutputFormats, s.choices.outputFormat)); }},
    {Choice::kStationCallsign, "station-callsign", ChoiceSection::kChoices, ChoiceValueKind::kText,
     "--station-callsign", "CALL", "",
     "With adif3: the call the station was on the air with, on every record (default: a Cabrillo log's CALLSIGN:)",
     OnDetection::kKept, 0, [](std::string_view t, Settings& s) { return ReadTypedUpper(t, s.choices.stationCallsign); },
     [](const Settings& s) { return s.choices.stationCallsign; }},
    {Choice::kMyGrid, "my-grid", ChoiceSection::kChoices, ChoiceValueKind::kText, "--my-grid", "LOCATOR", "",
     "With adif3: the station's locator, on every record (default: a Cabrillo log's GRID-LOCATOR:)",
     OnDetection::kKept, 0, [](std::string_view t, Settings& s) { return ReadTypedUpper(t, s.choices.myGrid); },
     [](const Settings& s) { return s.choices.myGrid; }},
    {Choice::kContestId, "contest-id", ChoiceSection::kChoices, ChoiceValueKind::kText, "--contest-id", "TEXT", "",
     "With adif3: CONTEST_ID on every record (default: a Cabrillo log's CONTEST:)", OnDetection::kKept, 0,
     [](std::string_view t, Settings& s) { return ReadTypedUpper(t, s.choices.contestId); },
     [](const Settings& s) { return s.choices.contestId; }},
});

// The table takes its size from its rows, so without this a forgotten row would go unnoticed until
// something looked it up.
static_assert(kChoiceRows.size() == kChoiceCount, "kChoiceCount counts the rows of the table");
// RowOf uses the enumerator as an index and does not compare it with the row it finds, so two rows
// in the wrong order would silently swap their options and functions. This stops the build
// instead.
static_assert(
    [] {
      for (std::size_t i = 0; i < kChoiceRows.size(); ++i) {
        if (static_cast<std::size_t>(kChoiceRows[i].choice) != i) return false;
      }
      return true;
    }(),
    "the table holds each choice at its own place");
}  // namespace

// The lookups below hand out references and pointers into this array, while the constexpr
// kChoiceRows is there for the checks made at compile time.
const std::array<ChoiceRow, kChoiceCount> kChoices = kChoiceRows;

// The index is not checked, so choice must be one of the enumerators that has a row.
const ChoiceRow& RowOf(Choice choice) { return kChoices[static_cast<std::size_t>(choice)]; }

// Section and key must both match, and the key exactly, with capitals and small letters told
// apart. A key that is not in the section gives null, which the caller has to test for; a row that
// is found lies in kChoices and is not the caller's to free.
const ChoiceRow* ChoiceByKey(ChoiceSection section, std::string_view key) {
  for (const ChoiceRow& row : kChoices) {
    if (row.section == section && row.key == key) return &row;
  }
  return nullptr;
}

namespace {

// Ties a choice to the string that holds it. The pointer to member works on whichever
// ConversionChoices it is applied to, so the functions below can loop over the texts without
// naming them one by one.
struct TypedTextRow {
  Choice choice;
  std::string ConversionChoices::*text;
  // For messages.
  std::string_view name;
};
// The array takes its length from kTypedTextChoices, so a choice added there needs a row here at
// the same place.
constexpr std::array<TypedTextRow, kTypedTextChoices.size()> kTypedTexts = {{
    {Choice::kStxTyped, &ConversionChoices::stxTyped, "The typed sent exchange"},
    {Choice::kCommentAll, &ConversionChoices::additionalComment, "The comment for all records"},
    {Choice::kOperator, &ConversionChoices::operatorCall, "The operator's call"},
    {Choice::kStationCallsign, &ConversionChoices::stationCallsign, "The station's call"},
    {Choice::kMyGrid, &ConversionChoices::myGrid, "The station's locator"},
    {Choice::kContestId, &ConversionChoices::contestId, "The contest"},
}};
// Also catches a missing row: the array would fill up with a zeroed one, whose choice is
// kSourceType, and that is a name and not a text. The kind is looked up in kChoiceRows by index,
// which the check on that table's order makes sound.
static_assert(
    [] {
      for (std::size_t i = 0; i < kTypedTexts.size(); ++i) {
        if (kTypedTexts[i].choice != kTypedTextChoices[i] || kChoiceRows[static_cast<std::size_t>(kTypedTexts[i].choice)].kind != ChoiceValueKind::kText) return false;
      }
      return true;
    }(),
    "kTypedTexts holds the typed-text choices in their order");

// A choice without a row is a mistake in the calling code and not in what a user typed, so it
// throws instead of returning an error. That includes Choice::kLinePrefix: it is typed too, but
// its string is part of the source settings and not of ConversionChoices.
const TypedTextRow& TypedTextRowOf(Choice choice) {
  for (const TypedTextRow& row : kTypedTexts) {
    if (row.choice == choice) return row;
  }
  throw std::logic_error("not a typed-text choice");
}

}  // namespace

// The reference points into choices, so assigning through it changes them, and it must not outlive
// them.
std::string& TypedText(ConversionChoices& choices, Choice choice) { return choices.*TypedTextRowOf(choice).text; }

const std::string& TypedText(const ConversionChoices& choices, Choice choice) {
  return choices.*TypedTextRowOf(choice).text;
}

// Gives the message for the first typed text that the encoding cannot hold, in the order of
// kTypedTexts, or an empty string when all of them fit. The encoded bytes are thrown away and
// choices stay in UTF-8, so this can be asked before EncodeTypedTexts changes anything.
std::string TypedTextsMessage(const ConversionChoices& choices, Encoding encoding) {
  std::string encoded;
  std::string bad;
  for (const TypedTextRow& typed : kTypedTexts) {
    if (!EncodeUtf8(choices.*typed.text, encoding, encoded, bad)) {
      return std::string(typed.name) + " holds \"" + bad + "\", which the log's encoding (" +
             std::string(NameOf(kEncodingChoices, std::optional(encoding))) +
             ") cannot hold. Type it without that character.";
    }
  }
  return {};
}

// Replaces each typed text in place, from UTF-8 to the log's encoding. Call it once on a given set
// of choices: a second call would take the encoded bytes for UTF-8. The line prefix is in the
// source settings and is not changed here.
void EncodeTypedTexts(ConversionChoices& choices, Encoding encoding) {
  for (const TypedTextRow& typed : kTypedTexts) choices.*typed.text = EncodeOrMark(choices.*typed.text, encoding);
}

bool TypedTextsAreAscii(const ConversionSettings& settings) {
  for (const TypedTextRow& typed : kTypedTexts) {
    if (!IsAscii(settings.choices.*typed.text)) return false;
  }
  // The line prefix is typed by the user as well but has no row in kTypedTexts, so it is checked
  // on its own.
  return IsAscii(settings.source.linePrefix);
}

// Decides choice by choice whether the user's value or the detected one goes on, and changes
// detected to match. Rows marked kKept take the user's value, and rows marked kDetected keep what
// detection gave. For kKeptUnlessFound the user's value returns only if the log showed nothing:
// none of the deciding columns was found and the detected value is still the default. With a fixed
// band of 20m, for example, a log with a frequency column keeps the detected band choice, while a
// log with neither a band nor a frequency column gets 20m back.
void KeepChoicesOverDetection(const ConversionSettings& user, const FieldArray<bool>& found,
                              ConversionSettings& detected) {
  const ConversionSettings defaults;
  // Gathers the found fields into one set of bits, so that each row can test its deciding columns
  // with a single "and".
  std::uint32_t found_columns = 0;
  for (const FieldRow& row : kFields) {
    if (found[row.field]) found_columns |= FieldSet({row.field});
  }
  // A copy, because the loop writes to detected: each row is judged by what detection gave,
  // whatever the rows before it have put back.
  const ConversionSettings from_log = detected;
  for (const ChoiceRow& row : kChoices) {
    // A row with no deciding columns passes the middle test every time, so for the operator only
    // the comparison with the default counts: a call that detection took from the log stays, and
    // otherwise the user's call returns.
    const bool kept = row.onDetection == OnDetection::kKept ||
                      (row.onDetection == OnDetection::kKeptUnlessFound && !(row.decidingColumns & found_columns) &&
                       row.write(from_log) == row.write(defaults));
    // The value travels as text through the row's own functions, so no choice needs copying code
    // of its own. The result is dropped because the text comes from the same row's write function
    // and not from a user. Text carries only what is written: a user's "from file" says nothing of
    // the fixed date behind it.
    if (kept) (void)row.read(row.write(user), detected);
  }
  // The date the user picked stays for when the date is fixed again.
  detected.choices.fixedDate = user.choices.fixedDate;
}

}  // namespace quenlo
