#ifndef QUENLO_ENGINE_CONVERSION_SETTINGS_H_
#define QUENLO_ENGINE_CONVERSION_SETTINGS_H_

#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/column_range.h"

namespace quenlo {

// The items of the four choice lists, in list order. Index 0 is always
// "From file"; a run is only ever given one of these indexes.
inline constexpr std::array<std::string_view, 12> kBandItems = {
    "From file", "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
inline constexpr std::array<std::string_view, 6> kModeItems = {"From file", "SSB", "CW", "RTTY", "PSK31", "SSTV"};
inline constexpr std::array<std::string_view, 2> kReportItems = {"From file", "59/599"};
inline constexpr int kFromFile = 0;
inline constexpr int kFixedReport = 1;

enum class TimeFormat { kHhmm, kHhColonMm };
enum class FrequencyUnit { kMhz, kKhz };
enum class StxSource { kFromFile, kAsTyped, kFromFileAndTyped };

// Everything one conversion reads: the source, the fifteen columns and the
// choices. The lines themselves come from a LineSource.
struct ConversionSettings {
  // Path of the source file; names the outputs. Empty means no source chosen.
  std::string sourcePath;

  // True: the date comes from the day, month and year columns; false: every
  // record gets fixedDate.
  bool dateFromFile = true;
  // The date of every record when dateFromFile is false.
  std::chrono::year_month_day fixedDate{};
  TimeFormat timeFormat = TimeFormat::kHhmm;
  // Unit of the frequency column; FREQ is always written in MHz.
  FrequencyUnit frequencyUnit = FrequencyUnit::kKhz;
  // Index into kBandItems: 0 takes the band from its column or the frequency.
  int bandChoice = kFromFile;
  // Index into kModeItems: 0 takes the mode from its column.
  int modeChoice = kFromFile;
  // Index into kReportItems: 0 from the column, 1 the fixed 59 or 599.
  int rstSentChoice = kFromFile;
  int rstRcvdChoice = kFromFile;
  // True: every space is removed from the received exchange.
  bool srxDeleteAllSpaces = false;
  StxSource stxSource = StxSource::kFromFile;
  // The typed sent exchange, already in capitals.
  std::string stxTyped;
  // Put in front of every record's comment.
  std::string additionalComment;
  // The operator's call for every record, as typed.
  std::string operatorCall;

  ColumnRange dayRange;
  ColumnRange monthRange;
  ColumnRange yearRange;
  ColumnRange timeRange;
  ColumnRange modeRange;
  ColumnRange callRange;
  ColumnRange rstSentRange;
  ColumnRange rstRcvdRange;
  ColumnRange nameRange;
  ColumnRange qthRange;
  ColumnRange bandRange;
  ColumnRange frequencyRange;
  ColumnRange srxRange;
  ColumnRange stxRange;
  ColumnRange commentRange;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CONVERSION_SETTINGS_H_
