#ifndef QUENLO_ENGINE_CONVERSION_SETTINGS_H_
#define QUENLO_ENGINE_CONVERSION_SETTINGS_H_

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/bands.h"
#include "engine/column_range.h"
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
enum class Mode { kSsb, kCw, kRtty, kPsk31, kSstv };
enum class ReportChoice { kFromFile, kFixed };
enum class StxSource { kFromFile, kAsTyped, kFromFileAndTyped };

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
inline constexpr std::array<Named<TimeFormat>, 2> kTimeFormats = {
    {{"hhmm", TimeFormat::kHhmm}, {"hh:mm", TimeFormat::kHhColonMm}}};
inline constexpr std::array<Named<FrequencyUnit>, 2> kFrequencyUnits = {
    {{"MHz", FrequencyUnit::kMhz}, {"kHz", FrequencyUnit::kKhz}}};
inline constexpr std::array<Named<std::optional<Mode>>, 6> kModeChoices = {{{"From file", std::nullopt},
                                                                           {"SSB", Mode::kSsb},
                                                                           {"CW", Mode::kCw},
                                                                           {"RTTY", Mode::kRtty},
                                                                           {"PSK31", Mode::kPsk31},
                                                                           {"SSTV", Mode::kSstv}}};
inline constexpr std::array<Named<ReportChoice>, 2> kReportChoices = {
    {{"From file", ReportChoice::kFromFile}, {"59/599", ReportChoice::kFixed}}};
inline constexpr std::array<Named<StxSource>, 3> kStxSources = {{{"file", StxSource::kFromFile},
                                                                {"typed", StxSource::kAsTyped},
                                                                {"file+typed", StxSource::kFromFileAndTyped}}};
// "From file", then every band of BandPrefixTable by its name.
inline constexpr std::array<Named<std::optional<Band>>, BandPrefixTable.size() + 1> kBandChoices = [] {
  std::array<Named<std::optional<Band>>, BandPrefixTable.size() + 1> choices{};
  choices[0] = {"From file", std::nullopt};
  for (std::size_t i = 0; i < BandPrefixTable.size(); ++i) {
    choices[i + 1] = {BandPrefixTable[i].name, BandPrefixTable[i].band};
  }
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

// Everything a run chooses or is given typed, apart from the columns.
struct ConversionChoices {
  // True: the date comes from the day, month and year columns; false: every
  // record gets fixedDate.
  bool dateFromFile = true;
  // The date of every record when dateFromFile is false.
  std::chrono::year_month_day fixedDate{};
  TimeFormat timeFormat = TimeFormat::kHhmm;
  // Unit of the frequency column; FREQ is always written in MHz.
  FrequencyUnit frequencyUnit = FrequencyUnit::kKhz;
  // The band of every record; none: from the band column or the frequency.
  std::optional<Band> bandChoice;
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

  friend bool operator==(const ConversionChoices&, const ConversionChoices&) = default;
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

  friend bool operator==(const ConversionSettings&, const ConversionSettings&) = default;
};

// What is wrong when a typed text holds a character the log's encoding
// cannot hold; empty when all of them can be written.
[[nodiscard]] std::string TypedTextsMessage(const ConversionChoices& choices, Encoding encoding);
// The typed texts written in encoding; a character it cannot hold becomes "?".
void EncodeTypedTexts(ConversionChoices& choices, Encoding encoding);
// Whether the typed texts and the line prefix are plain ASCII, and so the
// same in every encoding.
[[nodiscard]] bool TypedTextsAreAscii(const ConversionSettings& settings);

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
