#ifndef QUENLO_ENGINE_GENERATED_CONTACT_LOG_H_
#define QUENLO_ENGINE_GENERATED_CONTACT_LOG_H_

// Random logs of contacts for the property tests: a random layout of fixed
// columns and choices, and lines that are good contacts, contacts broken in
// one field on purpose, or any bytes at all.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "engine/choices.h"
#include "engine/conversion_settings.h"
#include "engine/field_text.h"
#include "engine/test_random.h"

namespace quenlo {

// Free text may hold anything a line can: NUL, bytes above 127, tag characters.
constexpr char kFreeText[] = "abcXYZ019 <>:/-,.\t\0\xe9\xff";
constexpr std::string_view kFreeTextBytes(kFreeText, sizeof kFreeText - 1);

using enum Field;

// The only fields that can make a line bad.
constexpr std::array<std::string_view, 5> kBadLineFields = {"QSO_DATE", "TIME_ON", "MODE", "CALL", "BAND"};

// One band with frequencies (in kHz) that lie in it.
struct BandSample {
  std::string_view number;
  std::vector<int> khz;
};
inline const std::vector<BandSample> kBands = {
    {"160", {1830, 1845}},   {"80", {3525, 3790}},   {"40", {7012, 7150}},    {"30", {10120, 10136}},
    {"20", {14025, 14250}},  {"17", {18080, 18150}}, {"15", {21050, 21300}},  {"12", {24900, 24950}},
    {"10", {28050, 29600}},  {"6", {50150, 50313}},  {"2", {144300, 145500}},
};
constexpr std::array<std::string_view, 12> kWrittenMonthNames = {"January", "February", "March",     "April",
                                                           "May",     "June",     "July",      "August",
                                                           "September", "October", "November", "December"};

enum class MonthStyle { kTwoDigits, kOneOrTwoDigits, kShortName, kFullName };
enum class BandSource { kFixed, kColumn, kFrequencyOnly };
enum class LineKind { kGood, kBad, kEither };

struct Column {
  std::size_t start = 0;
  std::size_t width = 0;
  bool rightAligned = false;
};

// The shape of one generated log and the settings it is converted with.
struct LogFormat {
  FieldArray<Column> columns;
  std::size_t width = 0;
  MonthStyle monthStyle = MonthStyle::kTwoDigits;
  bool twoDigitYear = false;
  BandSource bandSource = BandSource::kColumn;
  bool breakableFrequency = true;  // the frequency column is cut exactly or not at all
  bool callBeyondEveryLine = false;
  ConversionSettings settings;
};

// A line as generated, and what the converter must make of it.
struct GeneratedLine {
  std::string text;
  LineKind kind = LineKind::kEither;
  std::string call;  // for good lines: the CALL, QSO_DATE and TIME_ON the record must hold
  std::string date;
  std::string time;
  // For a line broken on purpose: the one field that makes it bad.
  std::string_view brokenField;
};

inline std::string Number(int value, int digits) {
  std::string text = std::to_string(value);
  return std::string(text.size() < static_cast<std::size_t>(digits) ? digits - text.size() : 0, '0') + text;
}

inline std::string RandomCase(Random& random, std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (random.OneIn(2)) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

inline std::string DateText(const std::chrono::year_month_day& date) {
  return Number(static_cast<int>(date.year()), 4) + Number(static_cast<int>(static_cast<unsigned>(date.month())), 2) +
         Number(static_cast<int>(static_cast<unsigned>(date.day())), 2);
}

// Sets an optional column's range: cut exactly, not set, beyond the end of
// every line, reaching far past every line, or anywhere at all.
inline void OptionalRange(Random& random, const Column& column, ColumnRange& range) {
  switch (random.Below(6)) {
    case 0:
      range = {};
      break;
    case 1:
      range = {5000 + random.Below(100), 5200 + random.Below(100)};
      break;
    case 2:
      range = {column.start, 1000000};
      break;
    case 3: {
      const std::size_t start = random.Below(200);
      range = {start, start + 1 + random.Below(30)};
      break;
    }
    default:
      range = {column.start, column.start + column.width};
  }
}

inline LogFormat MakeFormat(Random& random) {
  LogFormat format;
  format.monthStyle = static_cast<MonthStyle>(random.Below(4));
  format.twoDigitYear = random.OneIn(3);
  ConversionSettings& s = format.settings;
  // The generated lines break the classic rules where they mean to.
  s.choices.rules = RuleSet::kClassic;
  s.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  s.choices.timeFormat = random.OneIn(2) ? TimeFormat::kHhmm : TimeFormat::kHhColonMm;

  FieldArray<std::size_t> widths = {{2, 2, 4, 4, 10, 5, 8, 5, 3, 3, 12, 12, 8, 8, 20}};
  if (format.monthStyle == MonthStyle::kShortName || format.monthStyle == MonthStyle::kFullName) widths[kMonth] = 9;
  if (format.twoDigitYear) widths[kYear] = 2;
  if (s.choices.timeFormat == TimeFormat::kHhColonMm) widths[kTime] = 5;
  std::array<Field, kFieldCount> order;
  for (std::size_t i = 0; i < kFieldCount; ++i) order[i] = kFields[i].field;
  for (std::size_t i = kFieldCount - 1; i > 0; --i) std::swap(order[i], order[random.Below(i + 1)]);
  std::size_t position = random.Below(3);
  for (const Field field : order) {
    format.columns[field] = {position, widths[field], random.OneIn(3)};
    position += widths[field] + 1 + random.Below(3);
  }
  format.width = position;
  for (const FieldRow& row : kFields) {
    const Column& column = format.columns[row.field];
    s.columns[row.field] = {column.start, column.start + column.width};
  }

  s.choices.dateFromFile = !random.OneIn(4);
  if (!s.choices.dateFromFile) {
    s.choices.fixedDate = std::chrono::year_month_day{std::chrono::year(random.Between(1990, 2030)),
                                              std::chrono::month(random.Between(1, 12)),
                                              std::chrono::day(random.Between(1, 28))};
    for (Field f : {kDay, kMonth, kYear}) OptionalRange(random, format.columns[f], s.columns[f]);
  }
  s.choices.frequencyUnit = random.OneIn(2) ? FrequencyUnit::kMhz : FrequencyUnit::kKhz;
  format.bandSource = static_cast<BandSource>(random.Below(3));
  switch (format.bandSource) {
    case BandSource::kFixed:
      s.choices.bandChoice = BandPrefixTable[random.Below(BandPrefixTable.size())].band;
      OptionalRange(random, format.columns[kBand], s.columns[Field::kBand]);
      OptionalRange(random, format.columns[kFrequency], s.columns[Field::kFrequency]);
      break;
    case BandSource::kColumn:
      if (random.OneIn(2)) {
        OptionalRange(random, format.columns[kFrequency], s.columns[Field::kFrequency]);
        const Column& freq = format.columns[kFrequency];
        format.breakableFrequency = !RangeIsSet(s.columns[Field::kFrequency]) ||
                                    (*s.columns[Field::kFrequency].start == freq.start &&
                                     *s.columns[Field::kFrequency].end == freq.start + freq.width);
      }
      break;
    case BandSource::kFrequencyOnly:
      s.columns[Field::kBand] = {};
      break;
  }
  if (random.OneIn(2)) {
    s.choices.modeChoice = kModeChoices[1 + random.Below(kModeChoices.size() - 1)].value;
    OptionalRange(random, format.columns[kMode], s.columns[Field::kMode]);
  }
  s.choices.rstSentChoice = kReportChoices[random.Below(kReportChoices.size())].value;
  s.choices.rstRcvdChoice = kReportChoices[random.Below(kReportChoices.size())].value;
  for (Field f : {kRstSent, kRstRcvd, kName, kQth, kSrx, kStx, kComment}) {
    OptionalRange(random, format.columns[f], s.columns[f]);
  }
  s.choices.srxDeleteAllSpaces = random.OneIn(2);
  s.choices.stxSource = static_cast<StxSource>(random.Below(3));
  // Typed texts are UTF-8, whatever the log's encoding.
  s.choices.stxTyped = random.Text(6, "ABC019 <>/");
  s.choices.additionalComment = TypedAsUtf8(random.Text(10, kFreeTextBytes));
  (void)RowOf(Choice::kOperator).read(random.Text(8, kFreeTextBytes), s);

  // Now and then the call column lies beyond every line: every line is bad.
  format.callBeyondEveryLine = random.OneIn(50);
  if (format.callBeyondEveryLine) s.columns[Field::kCall] = {100000, 100010};
  return format;
}

inline void Place(std::string& line, const Column& column, std::string_view value) {
  const std::size_t length = std::min(value.size(), column.width);
  const std::size_t at = column.start + (column.rightAligned ? column.width - length : 0);
  line.replace(at, length, value.substr(0, length));
}

inline std::string MonthText(Random& random, MonthStyle style, int month) {
  switch (style) {
    case MonthStyle::kTwoDigits:
      return Number(month, 2);
    case MonthStyle::kOneOrTwoDigits:
      return std::to_string(month);
    case MonthStyle::kShortName:
      return RandomCase(random, kWrittenMonthNames[month - 1].substr(0, 3));
    case MonthStyle::kFullName:
      break;
  }
  return RandomCase(random, kWrittenMonthNames[month - 1]);
}

inline std::string TimeText(Random& random, TimeFormat format, int hour, int minute) {
  if (format == TimeFormat::kHhmm) {
    return (random.OneIn(2) ? std::to_string(hour) : Number(hour, 2)) + Number(minute, 2);
  }
  const std::string hh = random.OneIn(2) ? std::to_string(hour) : Number(hour, 2);
  switch (random.Below(3)) {
    case 0:
      return hh + ":" + Number(minute, 2);
    case 1:
      return Number(hour, 2) + "." + Number(minute, 2);
    default:
      return Number(hour, 2) + Number(minute, 2);
  }
}

inline std::string FrequencyText(Random& random, FrequencyUnit unit, int khz) {
  if (unit == FrequencyUnit::kKhz) return std::to_string(khz);
  std::string mhz = std::to_string(khz / 1000) + (random.OneIn(3) ? "," : ".") + Number(khz % 1000, 3);
  if (random.OneIn(4)) mhz += std::to_string(random.Below(10));
  return mhz;
}

// A good contact in the format, then, for a bad line, one field broken so
// that its rule must reject the line.
inline GeneratedLine MakeContactLine(Random& random, const LogFormat& format, std::size_t index, bool broken) {
  const ConversionSettings& s = format.settings;
  GeneratedLine generated;
  FieldArray<std::string> value;

  int year = random.Between(1950, 2049);
  int month = random.Between(1, 12);
  const unsigned last_day = static_cast<unsigned>(
      std::chrono::year_month_day_last(std::chrono::year(year), std::chrono::month_day_last(std::chrono::month(month)))
          .day());
  int day = random.Between(1, static_cast<int>(last_day));
  const int hour = random.Between(0, 23);
  const int minute = random.Between(0, 59);
  static const std::vector<std::string> kPrefixes = {"DL", "G", "K", "ok", "VE", "sp", "JA", "F"};
  // One draw per statement: the operands of + may be worked in any order.
  generated.call = random.Pick(kPrefixes) + std::to_string(index);
  generated.call += static_cast<char>('A' + random.Below(26));
  if (random.OneIn(5)) generated.call += "/P";
  static const std::vector<std::string> kModes = {"SSB", "CW", "RTTY", "PSK31", "SSTV", "FM", "FT8",
                                                  "ph",  "ry", "psk",  "Psk3",  "cw",   "am"};
  const BandSample& band = random.Pick(kBands);

  value[kYear] = format.twoDigitYear ? Number(year % 100, 2) : std::to_string(year);
  value[kMonth] = MonthText(random, format.monthStyle, month);
  value[kDay] = random.OneIn(2) ? std::to_string(day) : Number(day, 2);
  value[kTime] = TimeText(random, s.choices.timeFormat, hour, minute);
  value[kCall] = RandomCase(random, generated.call);
  value[kMode] = random.Pick(kModes);
  static const std::vector<std::string> kBandForms = {"#M", "#m", "#", "M#", "# m"};
  value[kBand] = random.Pick(kBandForms);
  value[kBand].replace(value[kBand].find('#'), 1, band.number);
  value[kFrequency] = FrequencyText(random, s.choices.frequencyUnit, random.Pick(band.khz));
  static const std::vector<std::string> kReports = {"599", "59", "5nn", "", "57"};
  value[kRstSent] = random.Pick(kReports);
  value[kRstRcvd] = random.Pick(kReports);
  for (Field f : {kName, kQth, kSrx, kStx, kComment}) value[f] = random.Text(format.columns[f].width, kFreeTextBytes);

  generated.kind = LineKind::kGood;
  if (broken) {
    generated.kind = LineKind::kBad;
    std::vector<Field> breakable = {kTime, kCall};
    if (s.choices.dateFromFile) {
      for (const Field part : {kDay, kMonth, kYear}) breakable.push_back(part);
    }
    if (!s.choices.modeChoice) breakable.push_back(kMode);
    if (format.bandSource == BandSource::kFrequencyOnly ||
        (format.bandSource == BandSource::kColumn && format.breakableFrequency)) {
      breakable.push_back(kBand);
    }
    const Field broken_field = random.Pick(breakable);
    generated.brokenField = AdifName(RowOf(broken_field).adif);
    switch (broken_field) {
      case kTime:
        value[kTime] = random.Pick(s.choices.timeFormat == TimeFormat::kHhmm ? std::vector<std::string>{"2400", "1260", "12", "9x30"}
                                                                     : std::vector<std::string>{"24:00", "12:60", "1:2", ""});
        break;
      case kCall:
        value[kCall] = random.Pick(std::vector<std::string>{"", "K1", "k 1", "  "});
        break;
      case kDay:
        value[kDay] = random.Pick(std::vector<std::string>{"32", "00", "", "x"});
        break;
      case kMonth:
        value[kMonth] = format.columns[kMonth].width >= 3 ? "Foo" : random.Pick(std::vector<std::string>{"13", "00", ""});
        break;
      case kYear:
        if (random.OneIn(2)) {
          value[kYear] = format.twoDigitYear ? "x5" : "19x5";
        } else {  // a day this month does not have
          year = 2023;
          value[kYear] = format.twoDigitYear ? "23" : "2023";
          month = random.OneIn(2) ? 2 : 4;
          day = month == 2 ? 29 : 31;
          value[kMonth] = MonthText(random, format.monthStyle, month);
          value[kDay] = std::to_string(day);
        }
        break;
      case kMode:
        value[kMode] = random.OneIn(2) ? "C" : "";
        break;
      case kBand:
        value[kBand] = "99";
        value[kFrequency] = "abc";
        break;
      default:
        break;
    }
  }
  if (format.callBeyondEveryLine) generated.kind = LineKind::kBad;

  std::string& line = generated.text;
  line.assign(format.width, ' ');
  for (const FieldRow& row : kFields) Place(line, format.columns[row.field], value[row.field]);
  if (random.OneIn(20)) {
    line += random.Text(1500, kFreeTextBytes);  // longer than every column
  } else if (random.OneIn(3)) {
    line.erase(line.find_last_not_of(' ') + 1);
  }
  for (char& c : generated.call) c = ToUpperAscii(c);
  generated.date = s.choices.dateFromFile
                       ? Number(year, 4) + Number(month, 2) + Number(day, 2)
                       : DateText(s.choices.fixedDate);
  generated.time = Number(hour, 2) + Number(minute, 2);
  return generated;
}

inline GeneratedLine MakeLine(Random& random, const LogFormat& format, std::size_t index) {
  switch (random.Below(10)) {
    case 0: {  // any bytes at all
      GeneratedLine noise;
      noise.text.resize(random.OneIn(10) ? random.Below(3000) : random.Below(format.width + 20));
      for (char& c : noise.text) c = random.LineByte();
      return noise;
    }
    case 1:
    case 2:
      return MakeContactLine(random, format, index, true);
    default:
      return MakeContactLine(random, format, index, false);
  }
}

// The bytes of the log file: the lines joined by mixed line ends, perhaps
// without a last line end, perhaps followed by byte 26 and bytes never read.
inline std::string FileBytes(Random& random, const std::vector<GeneratedLine>& lines) {
  static const std::vector<std::string> kLineEnds = {"\r\n", "\n", "\r"};
  std::string bytes;
  std::string end;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& text = lines[i].text;
    bytes += text;
    if (i + 1 == lines.size() && !text.empty() && random.OneIn(3)) break;
    // A line feed after a lone carriage return would join it into one line
    // end and lose the empty line between them.
    const bool after_lone_return = end == "\r" && text.empty();
    do end = random.Pick(kLineEnds);
    while (after_lone_return && end == "\n");
    bytes += end;
  }
  if (random.OneIn(8)) {
    bytes += '\x1a';
    bytes += random.Text(20, kFreeTextBytes);
  }
  return bytes;
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_GENERATED_CONTACT_LOG_H_
