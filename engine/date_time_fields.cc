#include "engine/date_time_fields.h"

#include <array>
#include <charconv>
#include <chrono>
#include <iterator>
#include <string_view>

#include "engine/field_text.h"

namespace quenlo {
namespace {

constexpr std::array<std::string_view, 12> kMonthNameTable = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};

constexpr unsigned TwoDigits(std::string_view text) { return (text[0] - '0') * 10u + (text[1] - '0'); }

void AppendTwoDigits(std::string& text, unsigned number) {
  text += static_cast<char>('0' + number / 10);
  text += static_cast<char>('0' + number % 10);
}

// "01" to "12" for a month name's first three letters in any letter case;
// other text is returned as it is.
std::string_view ReplaceMonthName(std::string_view value) {
  constexpr std::string_view kMonthNumbers = "010203040506070809101112";
  const char lower[3] = {ToLowerAscii(value[0]), ToLowerAscii(value[1]), ToLowerAscii(value[2])};
  for (std::size_t month = 0; month < kMonthNameTable.size(); ++month) {
    if (kMonthNameTable[month] == std::string_view(lower, 3)) return kMonthNumbers.substr(2 * month, 2);
  }
  return value;
}

void AppendDateFromColumns(const ConversionSettings& settings, LineState& state) {
  std::string& record = state.RecordText;
  const std::size_t date_begin = record.size();
  bool date_shaped = true;

  const std::string_view year = DigitsOf(ColumnText(state.line, settings.yearRange), state.FieldValue);
  if (year.size() == 2) {
    record += year[0] >= '5' ? "19" : "20";
  } else if (year.size() != 4) {
    date_shaped = false;
  }
  record += year;

  std::string_view month = WithoutSpaces(ColumnText(state.line, settings.monthRange), state.FieldValue).substr(0, 3);
  if (month.size() == 3) month = ReplaceMonthName(month);
  if (month.size() == 3) date_shaped = false;
  if (!AllDigits(month)) month = {};
  if (month.size() == 1) {
    record += '0';
  } else if (month.size() != 2) {
    date_shaped = false;
  }
  record += month;

  const std::string_view day = DigitsOf(ColumnText(state.line, settings.dayRange), state.FieldValue);
  if (day.size() == 1) {
    record += '0';
  } else if (day.size() != 2) {
    date_shaped = false;
  }
  record += day;
  state.FieldValue.clear();

  if (date_shaped) {
    const std::string_view date = std::string_view(record).substr(date_begin);
    const std::chrono::year_month_day calendar_date{
        std::chrono::year(static_cast<int>(TwoDigits(date) * 100 + TwoDigits(date.substr(2)))),
        std::chrono::month(TwoDigits(date.substr(4))), std::chrono::day(TwoDigits(date.substr(6)))};
    date_shaped = calendar_date.ok();
  }
  if (!date_shaped) state.recordValid = false;
}

}  // namespace

void AppendQsoDate(const ConversionSettings& settings, LineState& state) {
  std::string& record = state.RecordText;
  record += "<QSO_DATE:8>";
  if (settings.dateFromFile) {
    AppendDateFromColumns(settings, state);
  } else {
    const std::chrono::year_month_day& date = settings.fixedDate;
    char year[12];
    record.append(year, std::to_chars(std::begin(year), std::end(year), static_cast<int>(date.year())).ptr);
    AppendTwoDigits(record, static_cast<unsigned>(date.month()));
    AppendTwoDigits(record, static_cast<unsigned>(date.day()));
  }
  record += ' ';
}

void AppendTimeOn(const ConversionSettings& settings, LineState& state) {
  std::string& value = state.FieldValue;
  ExtractField(state.line, settings.timeRange, value);
  StripSpaces(value);
  if (settings.timeFormat == TimeFormat::kHhColonMm) {
    // Only the separator goes: "9:30" and "09:30" give 0930, "0930" stays.
    if (value.size() == 4 && !IsDigit(value[1])) value.insert(0, 1, '0');
    if (value.size() >= 3 && !IsDigit(value[2])) value.erase(2, 1);
  } else if (value.size() == 3) {
    value.insert(0, 1, '0');
  }
  KeepIfAllDigits(value);
  if (value.size() < 4 || TwoDigits(value) > 23 || TwoDigits(value.substr(2)) > 59) state.recordValid = false;
  state.RecordText += "<TIME_ON:4>";
  state.RecordText.append(value, 0, 4);
  state.RecordText += ' ';
  value.clear();
}

}  // namespace quenlo
