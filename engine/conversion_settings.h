#ifndef QUENLO_ENGINE_CONVERSION_SETTINGS_H_
#define QUENLO_ENGINE_CONVERSION_SETTINGS_H_

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adif_modes.h"
#include "engine/bands.h"
#include "engine/column_range.h"
#include "engine/date_pattern.h"
#include "engine/field_reference.h"
#include "engine/fields.h"
#include "engine/named_choice.h"
#include "engine/text_encoding.h"

namespace quenlo {

// How a line is cut into the texts of its fields.
enum class SourceType {
  kFixed,   // every field in the same characters of every line
  kWords,  // runs of characters other than space and tab
  kCsv,     // fields between separators, each may be quoted
};
enum class TimeFormat { kHhmm, kHhColonMm };
enum class FrequencyUnit { kMhz, kKhz };
// The five modes of the first fixed choices, then every other mode of ADIF's
// table, in its order: a Mode past kSstv is known by its name in kModeChoices.
enum class Mode : std::uint8_t { kSsb, kCw, kRtty, kPsk31, kSstv };
enum class ReportChoice { kFromFile, kFixed };
enum class StxSource { kFromFile, kAsTyped, kFromFileAndTyped };
// Which reading rules turn a line's texts into values: wide reads every band
// and notation real logs use; classic is the original narrow rules, kept
// byte for byte for those who rely on them.
enum class RuleSet { kWide, kClassic };
// How records are written: as ADIF 3 readers and services take them, or in
// the first form of this converter, byte for byte.
enum class AdifForm { kAdif3, kClassic };
// The file an ADIF 3 run writes: tagged text (.adi, ASCII only), or ADIF's
// XML form (.adx), which keeps the log's letters in the _INTL fields.
enum class OutputFormat { kAdi, kAdx };

// How many characters setting a field's start marker reaches at once: the
// width the field table gives it, the time's by its format.
constexpr std::size_t MarkerWidth(Field field, TimeFormat format) {
  if (field == Field::kTime && format == TimeFormat::kHhColonMm) return 5;
  return RowOf(field).markerWidth;
}

// Every choice by the name users give it. The first entry of each list is
// the default, and the window shows the lists in this order.
inline constexpr std::array<Named<SourceType>, 3> kSourceTypes = {
    {{"fixed", SourceType::kFixed}, {"words", SourceType::kWords}, {"csv", SourceType::kCsv}}};
inline constexpr std::array<Named<RuleSet>, 2> kRuleSets = {{{"wide", RuleSet::kWide}, {"classic", RuleSet::kClassic}}};
inline constexpr std::array<Named<TimeFormat>, 2> kTimeFormats = {
    {{"hhmm", TimeFormat::kHhmm}, {"hh:mm", TimeFormat::kHhColonMm}}};
inline constexpr std::array<Named<FrequencyUnit>, 2> kFrequencyUnits = {
    {{"MHz", FrequencyUnit::kMhz}, {"kHz", FrequencyUnit::kKhz}}};
// "From file", the five first modes, then every other mode ADIF has.
inline constexpr std::array<Named<std::optional<Mode>>, 6> kFirstModeChoices = {{{"From file", std::nullopt},
                                                                                {"SSB", Mode::kSsb},
                                                                                {"CW", Mode::kCw},
                                                                                {"RTTY", Mode::kRtty},
                                                                                {"PSK31", Mode::kPsk31},
                                                                                {"SSTV", Mode::kSstv}}};
constexpr bool IsFirstModeChoice(std::string_view name) {
  return std::any_of(kFirstModeChoices.begin(), kFirstModeChoices.end(),
                     [name](const Named<std::optional<Mode>>& choice) { return choice.name == name; });
}
inline constexpr std::size_t kModeChoiceCount =
    kFirstModeChoices.size() + static_cast<std::size_t>(std::count_if(
                                   kAdifModeTable.begin(), kAdifModeTable.end(), [](const AdifModeName& entry) {
                                     return entry.mode.empty() && !IsFirstModeChoice(entry.name);
                                   }));
inline constexpr std::array<Named<std::optional<Mode>>, kModeChoiceCount> kModeChoices = [] {
  std::array<Named<std::optional<Mode>>, kModeChoiceCount> choices{};
  std::size_t next = 0;
  for (const auto& choice : kFirstModeChoices) choices[next++] = choice;
  for (const AdifModeName& entry : kAdifModeTable) {
    if (!entry.mode.empty() || IsFirstModeChoice(entry.name)) continue;
    choices[next] = {entry.name, static_cast<Mode>(next - 1)};
    ++next;
  }
  return choices;
}();
inline constexpr std::array<Named<ReportChoice>, 2> kReportChoices = {
    {{"From file", ReportChoice::kFromFile}, {"59/599", ReportChoice::kFixed}}};
inline constexpr std::array<Named<StxSource>, 3> kStxSources = {{{"file", StxSource::kFromFile},
                                                                {"typed", StxSource::kAsTyped},
                                                                {"file+typed", StxSource::kFromFileAndTyped}}};
inline constexpr std::array<Named<AdifForm>, 2> kAdifForms = {
    {{"adif3", AdifForm::kAdif3}, {"classic", AdifForm::kClassic}}};
inline constexpr std::array<Named<OutputFormat>, 2> kOutputFormats = {
    {{"adi", OutputFormat::kAdi}, {"adx", OutputFormat::kAdx}}};
// "From file", then every band by its name: the classic bands first.
inline constexpr std::array<Named<std::optional<Band>>, kBandEdges.size() + 1> kBandChoices = [] {
  std::array<Named<std::optional<Band>>, kBandEdges.size() + 1> choices{};
  choices[0] = {"From file", std::nullopt};
  for (std::size_t i = 0; i < kBandEdges.size(); ++i) choices[i + 1] = {kBandEdges[i].name, kBandEdges[i].band};
  return choices;
}();

// The shape of the source's lines.
struct SourceFormat {
  SourceType type = SourceType::kFixed;
  // For CSV: the character between fields.
  char separator = ',';
  // When not empty, only lines that begin with it are contacts; every other
  // line goes to the bad-lines file unchanged.
  std::string linePrefix;
  // How bytes stand for characters; none: found from the log ("auto").
  std::optional<Encoding> encoding;

  friend bool operator==(const SourceFormat&, const SourceFormat&) = default;
};

// "tab" for a tab, the character itself otherwise: how users name a separator.
[[nodiscard]] std::string SeparatorName(char separator);
// The separator named text: one character, or the word "tab".
[[nodiscard]] std::optional<char> ParseSeparator(std::string_view text);

// A mode as a log names it, and the ADIF mode and submode it stands for:
// "DG" for MFSK with the submode FT4.
struct ModeLabel {
  std::string label;    // compared ignoring letter case
  std::string mode;     // an ADIF mode
  std::string submode;  // one of its submodes, or empty

  friend bool operator==(const ModeLabel&, const ModeLabel&) = default;
};

// Everything a run chooses or is given typed, apart from the columns.
struct ConversionChoices {
  // The reading rules of every field.
  RuleSet rules = RuleSet::kWide;
  // True: the date comes from the date column, or from the day, month and
  // year columns; false: every record gets fixedDate.
  bool dateFromFile = true;
  // The date of every record when dateFromFile is false.
  std::chrono::year_month_day fixedDate{};
  // How the date column writes a date.
  DatePattern dateFormat;
  // The year of every date column's date when dateFormat has none; 0: none.
  int fixedYear = 0;
  // How far the log's times are ahead of UTC: UTC = local - utcOffset.
  std::chrono::minutes utcOffset{0};
  TimeFormat timeFormat = TimeFormat::kHhmm;
  // Unit of the frequency column; FREQ is always written in MHz.
  FrequencyUnit frequencyUnit = FrequencyUnit::kKhz;
  // The band of every record; none: from the band column or the frequency.
  std::optional<Band> bandChoice;
  // The wide rules read a band column's text (or a frequency column's) that
  // is one of these labels as its band, before any other reading.
  std::vector<BandLabel> bandLabels;
  // The mode of every record; none: from the mode column.
  std::optional<Mode> modeChoice;
  // From the column, or the fixed 59 or 599 chosen by the record's mode.
  ReportChoice rstSentChoice = ReportChoice::kFromFile;
  ReportChoice rstRcvdChoice = ReportChoice::kFromFile;
  // True: every space is removed from the received exchange.
  bool srxDeleteAllSpaces = false;
  StxSource stxSource = StxSource::kFromFile;
  // Typed texts are UTF-8; a run writes them in the log's encoding.
  // The typed sent exchange, already in capitals.
  std::string stxTyped;
  // Put in front of every record's comment.
  std::string additionalComment;
  // The operator's call for every record, as typed.
  std::string operatorCall;
  // True: every value is written in plain ASCII letters ("Jurgen").
  bool ascii = false;
  // ADIF 3 (modes and submodes, exchanges as numbers or strings, the own
  // station, a header naming the version) or the classic records.
  AdifForm adifForm = AdifForm::kAdif3;
  // For adif3: the file written.
  OutputFormat outputFormat = OutputFormat::kAdi;
  // For adif3: modes the log names otherwise than ADIF.
  std::vector<ModeLabel> modeLabels;
  // For adif3: the call the station was on the air with, its locator and
  // the contest, on every record; as typed (in capitals) or from a Cabrillo
  // log's header.
  std::string stationCallsign;
  std::string myGrid;
  std::string contestId;

  friend bool operator==(const ConversionChoices&, const ConversionChoices&) = default;
};

// Where a run writes its two files, when not beside the source.
struct OutputTargets {
  std::string adifPath;  // empty: the source's name with the extension "adi"
  std::string badPath;   // empty: the source's name with the extension "bad"
  // True: the records are added to the ADIF file, which must be of the same
  // form, keeping its header; a file not there yet is made.
  bool append = false;

  friend bool operator==(const OutputTargets&, const OutputTargets&) = default;
};

// Everything one conversion reads: the source, where each field stands on a
// line, and the choices. The lines themselves come from a LineSource.
struct ConversionSettings {
  // Path of the source file; names the outputs. Empty means no source chosen.
  std::string sourcePath;
  SourceFormat source;
  // Where each field stands in a source of fixed columns; a column that is
  // not set gives no text.
  FieldArray<ColumnRange> columns;
  // Where each field stands in a source of words or CSV; none gives no text.
  FieldArray<std::optional<FieldReference>> references;
  ConversionChoices choices;
  OutputTargets output;

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

// "+01:00", "-05:30": an offset from UTC as users write it.
[[nodiscard]] std::string FormatUtcOffset(std::chrono::minutes offset);
// The offset text writes as +HH:MM or -HH:MM, or none.
[[nodiscard]] std::optional<std::chrono::minutes> ParseUtcOffset(std::string_view text);

// Whether a run writes letters beyond ASCII as ASCII letters: when asked to,
// and always in ADIF 3's tagged text, which is ASCII only.
[[nodiscard]] inline bool WritesAsciiLetters(const ConversionChoices& choices) {
  return choices.ascii || choices.adifForm == AdifForm::kAdif3;
}

// Whether the field has a place on the line: a column that is set, or a
// field reference, as the source type asks.
[[nodiscard]] bool FieldIsSet(const ConversionSettings& settings, Field field);

// A field given the way the source type does not take: a field reference in
// a source of fixed columns, or a column range in a separated source.
struct MixedColumn {
  Field field;
  std::string message;  // says which, and how to give it instead
};
// The first such field, or none when every field is given as the source
// type asks.
[[nodiscard]] std::optional<MixedColumn> FindMixedColumn(const ConversionSettings& settings);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CONVERSION_SETTINGS_H_
