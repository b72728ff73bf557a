#include "engine/date_time_fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <iterator>
#include <optional>
#include <string_view>

#include "engine/date_pattern.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

constexpr std::string_view kQsoDate = AdifName(AdifField::kQsoDate);
constexpr std::string_view kTimeOn = AdifName(AdifField::kTimeOn);

constexpr unsigned TwoDigits(std::string_view text) { return (text[0] - '0') * 10u + (text[1] - '0'); }

// Appends a piece of a date, a few bytes, one at a time: cheaper than a call
// to copy them.
void AppendPiece(std::string& date, std::string_view piece) {
  for (const char c : piece) date.push_back(c);
}

void AppendTwoDigits(std::string& text, unsigned number) {
  text += static_cast<char>('0' + number / 10);
  text += static_cast<char>('0' + number % 10);
}

// "01" to "12" for a month name's first three letters in any letter case;
// other text is returned as it is.
std::string_view ReplaceMonthName(std::string_view value) {
  constexpr std::string_view kMonthNumbers = "010203040506070809101112";
  const char lower[3] = {ToLowerAscii(value[0]), ToLowerAscii(value[1]), ToLowerAscii(value[2])};
  for (std::size_t month = 0; month < kMonthNames.size(); ++month) {
    const std::string_view name = kMonthNames[month];  // three letters, compared without a call to memcmp
    if (name[0] == lower[0] && name[1] == lower[1] && name[2] == lower[2]) return kMonthNumbers.substr(2 * month, 2);
  }
  return value;
}

// The first wrong part of a date names the problem; the parts after it are
// still read, so the record shows all that the line gave.
class DateProblem {
 public:
  explicit DateProblem(LineRecord& record) : record_(record) {}

  // "<part> is empty", or "<part> "<written>" <what>".
  void Add(const FieldText& field, std::string_view part, std::string_view written, std::string_view what) {
    if (found_) return;
    found_ = true;
    std::string& reason = record_.AddProblem(kQsoDate, part, field.Where(written));
    reason = part;
    if (written.empty()) {
      reason += " is empty";
      return;
    }
    reason += ' ';
    AppendQuoted(reason, written);
    reason += ' ';
    reason += what;
  }
  bool found() const { return found_; }

 private:
  LineRecord& record_;
  bool found_ = false;
};

// Copies two or four digits, or a one-digit part with its "0" in front,
// into out; false for other lengths.
bool CopyDigits(std::string_view digits, char* out, std::size_t width) {
  if (digits.size() == width) {
    for (std::size_t i = 0; i < width; ++i) out[i] = digits[i];
    return true;
  }
  if (width != 2 || digits.size() != 1) return false;
  out[0] = '0';
  out[1] = digits[0];
  return true;
}

// The usual date from three columns, each digits (or a month's name) with
// spaces at most around them, of a day that exists: written as YYYYMMDD
// straight from its digits. False for any other, which the general reading
// below reads and says what is wrong with.
bool AppendUsualDate(LineState& state, std::optional<Span> source) {
  const std::string_view year = TrimmedSpaces(state.texts[Field::kYear].text);
  const std::string_view month_written = TrimmedSpaces(state.texts[Field::kMonth].text);
  const std::string_view day = TrimmedSpaces(state.texts[Field::kDay].text);
  std::array<char, 8> date;
  if (!AllDigits(year) || !AllDigits(day) || !CopyDigits(day, &date[6], 2)) return false;
  if (year.size() == 2) {
    date[0] = year[0] >= '5' ? '1' : '2';
    date[1] = year[0] >= '5' ? '9' : '0';
    CopyDigits(year, &date[2], 2);
  } else if (!CopyDigits(year, &date[0], 4)) {
    return false;
  }
  const std::string_view month =
      month_written.size() >= 3 && !HasSpace(month_written) ? ReplaceMonthName(month_written.substr(0, 3))
                                                             : month_written;
  if (!AllDigits(month) || !CopyDigits(month, &date[4], 2)) return false;

  const std::string_view digits(date.data(), date.size());
  const unsigned year_number = TwoDigits(digits) * 100 + TwoDigits(digits.substr(2));
  const unsigned month_number = TwoDigits(digits.substr(4));
  const unsigned day_number = TwoDigits(digits.substr(6));
  const std::chrono::year_month_day exists{std::chrono::year(static_cast<int>(year_number)),
                                          std::chrono::month(month_number), std::chrono::day(day_number)};
  if (!exists.ok()) return false;

  std::string& stored = state.record.Storage(AdifField::kQsoDate);
  Overwrite(stored, std::string_view(date.data(), date.size()));
  state.record.Set(AdifField::kQsoDate, stored, source);
  return true;
}

// Reads any other date from three columns and says what is wrong with it.
// Kept out of line, so the usual date's path saves no registers for it.
[[gnu::noinline]] void AppendDateFromColumns(LineState& state, std::optional<Span> source) {
  const FieldText& year_field = state.texts[Field::kYear];
  const FieldText& month_field = state.texts[Field::kMonth];
  const FieldText& day_field = state.texts[Field::kDay];
  std::string& date = state.record.Storage(AdifField::kQsoDate);
  date.clear();
  DateProblem problem(state.record);

  const std::string_view year_written = TrimmedSpaces(year_field.text);
  const std::string_view year = DigitsOf(year_written, state.FieldValue);
  if (year.size() == 2) {
    AppendPiece(date, year[0] >= '5' ? "19" : "20");
  } else if (year.size() != 4) {
    problem.Add(year_field, "year", year_written, year.empty() ? "is not a number" : "is not 2 or 4 digits");
  }
  AppendPiece(date, year);

  const std::string_view month_written = TrimmedSpaces(month_field.text);
  std::string_view month = WithoutSpaces(month_written, state.FieldValue).substr(0, 3);
  if (month.size() == 3) month = ReplaceMonthName(month);
  if (month_written.empty()) {
    problem.Add(month_field, "month", month_written, "");
  } else if (month.size() == 3) {
    problem.Add(month_field, "month", month_written, AllDigits(month) ? "is not 1 to 12" : "is not a month name");
  } else if (!AllDigits(month)) {
    problem.Add(month_field, "month", month_written, "is not a number or a month name");
  }
  if (!AllDigits(month)) month = {};
  if (month.size() == 1) date += '0';
  AppendPiece(date, month);

  const std::string_view day_written = TrimmedSpaces(day_field.text);
  const std::string_view day = DigitsOf(day_written, state.FieldValue);
  if (day.size() == 1) {
    date += '0';
  } else if (day.size() != 2) {
    problem.Add(day_field, "day", day_written, day.empty() ? "is not a number" : "is not 1 or 2 digits");
  }
  AppendPiece(date, day);
  state.FieldValue.clear();
  state.record.Set(AdifField::kQsoDate, date, source);

  if (problem.found()) return;
  const std::chrono::year_month_day calendar_date{
      std::chrono::year(static_cast<int>(TwoDigits(date) * 100 + TwoDigits(std::string_view(date).substr(2)))),
      std::chrono::month(TwoDigits(std::string_view(date).substr(4))),
      std::chrono::day(TwoDigits(std::string_view(date).substr(6)))};
  if (!calendar_date.month().ok()) {
    problem.Add(month_field, "month", month_written, "is not 1 to 12");
  } else if (!calendar_date.ok()) {
    std::string in_month = "does not exist in ";
    in_month.append(date, 4, 2);
    in_month += '/';
    in_month.append(date, 0, 4);
    problem.Add(day_field, "day", day_written, in_month);
  }
}

// YYYYMMDD into the date's storage.
std::string& WriteDate(const std::chrono::year_month_day& day, LineRecord& record) {
  std::string& date = record.Storage(AdifField::kQsoDate);
  date.clear();
  const auto year = static_cast<unsigned>(static_cast<int>(day.year()));  // 0 to 9999
  AppendTwoDigits(date, year / 100);
  AppendTwoDigits(date, year % 100);
  AppendTwoDigits(date, static_cast<unsigned>(day.month()));
  AppendTwoDigits(date, static_cast<unsigned>(day.day()));
  return date;
}

void AppendFixedDate(const std::chrono::year_month_day& fixed, LineRecord& record) {
  record.Set(AdifField::kQsoDate, WriteDate(fixed, record), std::nullopt);
}

// `date "2023-13-01" has no month 13`, `date "30.2.2023" is not DD.MM.YYYY`.
void AppendDateFromColumn(const ConversionChoices& choices, LineState& state) {
  const FieldText& field = state.texts[Field::kDate];
  const std::string_view written = TrimmedSpaces(field.text);
  std::chrono::year_month_day day{};
  const DateReading reading = ReadDate(choices.dateFormat, written, choices.fixedYear, day);
  if (reading == DateReading::kRead) {
    state.record.Set(AdifField::kQsoDate, WriteDate(day, state.record), field.span);
    return;
  }
  state.record.Storage(AdifField::kQsoDate).clear();
  state.record.Set(AdifField::kQsoDate, state.record.Storage(AdifField::kQsoDate), field.span);
  std::string& reason = state.record.AddProblem(kQsoDate, "date", field.Where(written));
  if (written.empty()) {
    reason = "date is empty";
    return;
  }
  reason = "date ";
  AppendQuoted(reason, written);
  switch (reading) {
    case DateReading::kNoSuchMonth:
      reason += " has no month ";
      reason += std::to_string(static_cast<unsigned>(day.month()));
      break;
    case DateReading::kNoSuchDay:
      reason += " has no day ";
      reason += std::to_string(static_cast<unsigned>(day.day()));
      reason += " in its month";
      break;
    default:
      reason += " is not ";
      reason += choices.dateFormat.text();
      break;
  }
}

// A date drawn from three columns has no one place on the line; it is shown
// where its first column starts.
std::optional<Span> DateSource(const FieldTexts& texts) {
  Span span = texts[Field::kYear].span;
  for (Field part : {Field::kMonth, Field::kDay}) {
    const Span other = texts[part].span;
    span.begin = std::min(span.begin, other.begin);
    span.end = std::max(span.end, other.end);
  }
  return span;
}

// What is wrong with a time whose shape is right but whose hours or minutes
// are not, or with one that is not hhmm or hh:mm at all.
void AddTimeProblem(const ConversionChoices& choices, LineState& state, const std::string_view digits) {
  const FieldText& field = state.texts[Field::kTime];
  const std::string_view written = TrimmedSpaces(field.text);
  const std::string_view format = NameOf(kTimeFormats, choices.timeFormat);
  if (written.empty()) {
    state.record.AddProblem(kTimeOn, "time", field.span) = "time is empty";
    return;
  }
  if (digits.size() < 4) {
    std::string& reason = state.record.AddProblem(kTimeOn, "time", field.Where(written));
    reason = "time ";
    AppendQuoted(reason, written);
    reason += digits.empty() ? " is not " : " is too short for ";
    reason += format;
    return;
  }
  // Where the hours and the minutes were written: a one-digit hour got a
  // "0" in front, and the separator of hh:mm was taken out.
  std::string& stripped = state.FieldValue;
  stripped.assign(written);
  StripSpaces(stripped);
  std::size_t hour_digits = 2;
  std::size_t minutes_at = 2;
  if (choices.timeFormat == TimeFormat::kHhColonMm) {
    if (stripped.size() == 4 && !IsDigit(stripped[1])) hour_digits = 1;
    minutes_at = hour_digits + (IsDigit(stripped[hour_digits]) ? 0 : 1);
  } else if (stripped.size() == 3) {
    hour_digits = 1;
    minutes_at = 1;
  }
  const bool hours_wrong = TwoDigits(digits) > 23;
  const std::size_t at = hours_wrong ? 0 : minutes_at;
  const std::size_t length = hours_wrong ? hour_digits : 2;
  const std::size_t begin = IndexWithSpaces(written, at);
  const std::size_t end = IndexWithSpaces(written, at + length - 1) + 1;
  const std::string_view part = written.substr(begin, end - begin);
  std::string& reason =
      state.record.AddProblem(kTimeOn, hours_wrong ? "hours" : "minutes", field.Where(part));
  reason = hours_wrong ? "hours " : "minutes ";
  AppendQuoted(reason, std::string_view(stripped).substr(at, length));
  reason += hours_wrong ? " above 23" : " above 59";
  stripped.clear();
}

}  // namespace

void AppendQsoDate(const ConversionChoices& choices, LineState& state) {
  if (choices.dateFromFile && state.texts[Field::kDate].set) {
    AppendDateFromColumn(choices, state);
  } else if (choices.dateFromFile) {
    const std::optional<Span> source = DateSource(state.texts);
    const std::string_view day = state.texts[Field::kDay].text;
    const std::string_view month = state.texts[Field::kMonth].text;
    const std::string_view year = state.texts[Field::kYear].text;
    if (const ShortCopy<8>* date = state.dates.Find({day, month, year})) {
      state.record.Set(AdifField::kQsoDate, date->view(), source);
    } else if (AppendUsualDate(state, source)) {
      if (const auto read = ShortCopy<8>::Of(state.record[AdifField::kQsoDate].value)) {
        state.dates.Remember({day, month, year}, *read);
      }
    } else {
      AppendDateFromColumns(state, source);
    }
  } else {
    AppendFixedDate(choices.fixedDate, state.record);
  }
}

void ApplyUtcOffset(const ConversionChoices& choices, LineState& state) {
  if (choices.utcOffset.count() == 0) return;
  LineRecord& record = state.record;
  for (const Problem& problem : record.problems()) {
    if (problem.field == kQsoDate || problem.field == kTimeOn) return;
  }
  const std::string_view date = record[AdifField::kQsoDate].value;
  const std::string_view time = record[AdifField::kTimeOn].value;
  if (date.size() != 8 || time.size() != 4) return;
  using std::chrono::days;
  using std::chrono::minutes;
  const std::chrono::year_month_day local_day{
      std::chrono::year(static_cast<int>(TwoDigits(date) * 100 + TwoDigits(date.substr(2)))),
      std::chrono::month(TwoDigits(date.substr(4))), std::chrono::day(TwoDigits(date.substr(6)))};
  const std::chrono::sys_time<minutes> utc = std::chrono::sys_days(local_day) +
                                             minutes(TwoDigits(time) * 60 + TwoDigits(time.substr(2))) -
                                             choices.utcOffset;
  const std::chrono::sys_days utc_day = std::chrono::floor<days>(utc);
  if (const int year = static_cast<int>(std::chrono::year_month_day(utc_day).year()); year < 0 || year > 9999) {
    record.AddProblem(kQsoDate, "date", record[AdifField::kQsoDate].source.value_or(Span{})) =
        "the date in UTC lies outside the years 0 to 9999";
    return;
  }
  const std::optional<Span> date_source = record[AdifField::kQsoDate].source;
  record.Set(AdifField::kQsoDate, WriteDate(std::chrono::year_month_day(utc_day), record), date_source);
  const auto minute_of_day = static_cast<unsigned>((utc - utc_day).count());
  std::string& utc_time = record.Storage(AdifField::kTimeOn);
  const std::optional<Span> time_source = record[AdifField::kTimeOn].source;
  utc_time.clear();
  AppendTwoDigits(utc_time, minute_of_day / 60);
  AppendTwoDigits(utc_time, minute_of_day % 60);
  record.Set(AdifField::kTimeOn, utc_time, time_source);
}

namespace {

// Reads any time but the usual one and says what is wrong with it. Kept out
// of line, so the usual time's path saves no registers for it.
[[gnu::noinline]] void AppendAnyTimeOn(const ConversionChoices& choices, LineState& state) {
  const FieldText& field = state.texts[Field::kTime];
  std::string& value = state.record.Storage(AdifField::kTimeOn);
  value.assign(field.text);
  StripSpaces(value);
  // The seconds of "hh:mm:ss" or "hhmmss", which ADIF 3's TIME_ON keeps.
  std::array<char, 2> seconds{};
  bool has_seconds = false;
  if (choices.timeFormat == TimeFormat::kHhColonMm) {
    // The wide rules read "h:mm:ss" and "hh:mm:ss" as their minute.
    if (choices.rules == RuleSet::kWide && value.size() >= 7 && value.size() <= 8 &&
        !IsDigit(value[value.size() - 3]) && !IsDigit(value[value.size() - 6])) {
      seconds = {value[value.size() - 2], value[value.size() - 1]};
      has_seconds = true;
      value.resize(value.size() - 3);
    }
    // Only the separator goes: "9:30" and "09:30" give 0930, "0930" stays.
    if (value.size() == 4 && !IsDigit(value[1])) value.insert(0, 1, '0');
    if (value.size() >= 3 && !IsDigit(value[2])) value.erase(2, 1);
  } else if (value.size() == 3) {
    value.insert(0, 1, '0');
  }
  KeepIfAllDigits(value);
  if (value.size() == 6) {
    seconds = {value[4], value[5]};
    has_seconds = true;
  }
  if (value.size() < 4 || TwoDigits(value) > 23 || TwoDigits(std::string_view(value).substr(2)) > 59) {
    AddTimeProblem(choices, state, value);
  }
  if (value.size() > 4) value.resize(4);
  if (choices.adifForm == AdifForm::kAdif3 && has_seconds && value.size() == 4 && IsDigit(seconds[0]) &&
      IsDigit(seconds[1]) && seconds[0] <= '5') {
    value.append(seconds.data(), seconds.size());  // HHMMSS
  }
  state.record.Set(AdifField::kTimeOn, value, field.span);
}

}  // namespace

void AppendTimeOn(const ConversionChoices& choices, LineState& state) {
  const FieldText& field = state.texts[Field::kTime];
  // The usual time, "0930" with spaces at most around it, is the line's own text.
  if (const std::string_view written = TrimmedSpaces(field.text);
      choices.timeFormat == TimeFormat::kHhmm && written.size() == 4 && AllDigits(written) &&
      TwoDigits(written) <= 23 && TwoDigits(written.substr(2)) <= 59) {
    state.record.Set(AdifField::kTimeOn, written, field.span);
    return;
  }
  AppendAnyTimeOn(choices, state);
}

}  // namespace quenlo
