/*
 * Checks the date and time steps by cutting padded lines into fixed columns and comparing what
 * each step leaves behind. The table-driven tests run one line per case: two compare the tag text
 * together with the validity of the record, and a third compares the wording of the problems.
 * Another test keeps a single state over thousands of lines, so that anything remembered from
 * earlier lines is put to use. The fixed-date test shows that the columns play no part once a date
 * is set.
 */
#include "engine/date_time_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

// Fits text to its column, so that the next column starts where the settings say. Longer text is
// cut without notice, so a case must not exceed its width: a month may have 10 characters, a day
// 4.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// The expected date is given for bad lines too, since the step still writes the parts it could
// read.
struct DateCase {
  std::string_view year, month, day;
  std::string_view date;  // the QSO_DATE value
  bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DateCase. The quotes make spaces inside a part visible when a case fails.
void PrintTo(const DateCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "'" << c.year << "' '" << c.month << "' '" << c.day << "'";
}

class DateFromColumnsTest : public testing::TestWithParam<DateCase> {};

// The column ranges count from 0 and leave out their end, so {0, 6}, {6, 16} and {16, 20} match
// the padded widths 6, 10 and 4. Change a range and its width together.
TEST_P(DateFromColumnsTest, BuildsYearMonthDay) {
  const DateCase& c = GetParam();
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kYear] = {0, 6};
  settings.columns[Field::kMonth] = {6, 16};
  settings.columns[Field::kDay] = {16, 20};
  const std::string line = Padded(c.year, 6) + Padded(c.month, 10) + Padded(c.day, 4);
  std::string date_tag;
  // The tag holds the length of its value, so a shortened date is compared by its length as well
  // as its digits.
  AppendTag(date_tag, "QSO_DATE", c.date);
  EXPECT_EQ((StepOutput{date_tag, c.valid}), RunStep(AppendQsoDate, settings, line));
}

// Bad parts come out in two ways. Digits that are out of range stay in the value: month "13" gives
// 20241301. Text that is neither a number nor a month name drops out: "Foo" gives 202401, the year
// followed directly by the day.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFromColumnsTest,
    testing::Values(
        DateCase{"2024", "03", "09", "20240309", true},
        // Two-digit years: 50-99 the 1900s, 00-49 the 2000s; spaces inside are joined first.
        DateCase{"49", "01", "01", "20490101", true}, DateCase{"50", "01", "01", "19500101", true},
        DateCase{"00", "01", "01", "20000101", true}, DateCase{" 9 9", "12", "31", "19991231", true},
        DateCase{"999", "01", "01", "9990101", false}, DateCase{"20x4", "01", "01", "0101", false},
        // Month names in any case, short or full, and numbers with spaces around them.
        DateCase{"2024", "Jan", "5", "20240105", true}, DateCase{"2024", "SEPTEMBER", "30", "20240930", true},
        DateCase{"2024", "sept", "30", "20240930", true}, DateCase{"2024", " 11 ", "30", "20241130", true},
        DateCase{"2024", "Foo", "01", "202401", false}, DateCase{"2024", "123", "01", "202412301", false},
        DateCase{"2024", "1.", "01", "202401", false},
        // A one-digit month gets its leading zero.
        DateCase{"2024", "3", "01", "20240301", true},
        // Days: one digit gets a zero; three digits or a dot are bad.
        DateCase{"2024", "03", "123", "202403123", false}, DateCase{"2024", "03", "1.", "202403", false},
        // Dates that do not exist on the calendar are bad.
        DateCase{"2024", "13", "01", "20241301", false}, DateCase{"2024", "00", "01", "20240001", false},
        DateCase{"2024", "04", "31", "20240431", false}, DateCase{"2024", "03", "00", "20240300", false},
        DateCase{"2024", "03", "32", "20240332", false}, DateCase{"2009", "02", "29", "20090229", false},
        DateCase{"2008", "02", "29", "20080229", true},
        // Centuries are leap years only every fourth; the last day of each month stands.
        DateCase{"1900", "02", "29", "19000229", false}, DateCase{"2000", "feb", "29", "20000229", true},
        DateCase{"00", "2", "29", "20000229", true}, DateCase{"2023", "12", "31", "20231231", true},
        DateCase{"2023", "jun", "31", "20230631", false}, DateCase{"2023", "11", "31", "20231131", false},
        // A month with a space inside is read as its digits or letters joined.
        DateCase{"2024", "1 2", "31", "20241231", true}, DateCase{"2024", "M ar", "31", "20240331", true}));

// One state reads line after line, as a run does, and finds dates it read
// before by their texts: more days than it remembers, in three notations, two
// rounds, with days that do not exist between them, must each read alike.
TEST(DateFromColumnsTest, ReadsEveryDayAlikeLineAfterLine) {
  ConversionSettings settings;
  // The columns are 3, 6 and 5 characters wide, with the day first. The lines below end inside the
  // year column, so Cut must also accept a line shorter than the last column's end.
  settings.columns[Field::kDay] = {0, 3};
  settings.columns[Field::kMonth] = {3, 9};
  settings.columns[Field::kYear] = {9, 14};
  FixedColumnCutter cutter(settings.columns, Encoding::kWindows1252);
  // The state is built once on the cutter's texts and sees every later Cut through them, so the
  // cutter has to be declared first and outlive it.
  LineState state(cutter.texts());
  constexpr std::array<std::string_view, 12> kNames = {"Jan", "feb", "MAR", "April", "May", "jun",
                                                       "Jul", "aug", "Sep", "oct", "NOV", "Dec"};
  // The 1500 days run from 1 January 1998 to 8 February 2002. They cross the leap day of 2000 and
  // the two-digit years 98, 99, 00, 01 and 02, which fall on both sides of the century rule.
  const std::chrono::sys_days first = std::chrono::sys_days(std::chrono::year(1998) / 1 / 1);
  for (int round = 0; round < 2; ++round) {
    for (std::chrono::sys_days day = first; day < first + std::chrono::days(1500); day += std::chrono::days(1)) {
      const std::chrono::year_month_day date(day);
      const int year = static_cast<int>(date.year());
      const unsigned month = static_cast<unsigned>(date.month());
      const unsigned day_of_month = static_cast<unsigned>(date.day());
      char expected[16];
      std::snprintf(expected, sizeof expected, "%04d%02u%02u", year, month, day_of_month);
      // Skips the century digits: "19980105" gives "98".
      const std::string two_digit_year(expected + 2, 2);
      // For 5 January 1998 these are "5  1     1998", "5  Jan   98" and " 5  1    1998": three
      // different sets of texts that must all give 19980105.
      const std::string notations[3] = {
          Padded(std::to_string(day_of_month), 3) + Padded(std::to_string(month), 6) + std::to_string(year),
          Padded(std::to_string(day_of_month), 3) + Padded(kNames[month - 1], 6) + two_digit_year,
          Padded(" " + std::to_string(day_of_month), 3) + Padded(" " + std::to_string(month), 6) + std::to_string(year)};
      for (const std::string& line : notations) {
        ASSERT_TRUE(cutter.Cut(line));
        // Only the record is emptied between lines. The state stays, so dates remembered from
        // earlier lines remain in play, while the value and validity checked below belong to this
        // line alone.
        state.record.Clear();
        AppendQsoDate(settings.choices, state);
        ASSERT_TRUE(state.record.recordValid()) << line;
        ASSERT_EQ(state.record[AdifField::kQsoDate].value, expected) << line;
      }
      // 31 February exists in no year, so this line must fail each time. It comes back for every
      // day of the same year, which shows that a date seen before does not become valid by being
      // found again.
      const std::string no_such_day = "31 2     " + std::to_string(year);  // the texts stay in it
      ASSERT_TRUE(cutter.Cut(no_such_day));
      state.record.Clear();
      AppendQsoDate(settings.choices, state);
      ASSERT_FALSE(state.record.recordValid());
    }
  }
}

TEST(FixedDateTest, EveryLineGetsTheDateWhateverTheColumnsHold) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.choices.dateFromFile = false;
  settings.choices.fixedDate = std::chrono::year(2024) / std::chrono::March / 9;
  // All three parts share one column that holds "rubb", which is no year, month or day. If the
  // step read any of them, the line would turn bad.
  settings.columns[Field::kYear] = settings.columns[Field::kMonth] = settings.columns[Field::kDay] = {0, 4};
  EXPECT_EQ((StepOutput{"<QSO_DATE:8>20240309 ", true}), RunStep(AppendQsoDate, settings, "rubbish"));
}

// As with the dates, a bad time may still have a value: "2400" is kept as it stands, while "12:34"
// read as hhmm leaves it empty.
struct TimeCase {
  TimeFormat format;
  std::string_view column;
  std::string_view time;  // the TIME_ON value
  bool valid;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << (c.format == TimeFormat::kHhmm ? "hhmm" : "hh:mm") << " '" << c.column << "'";
}

class TimeOnTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeOnTest, WritesFourDigits) {
  const TimeCase& c = GetParam();
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.choices.adifForm = AdifForm::kClassic;  // the four digits these cases pin
  settings.choices.timeFormat = c.format;
  settings.columns[Field::kTime] = {2, 12};
  // The letters on both sides border the time column {2, 12}, so a step reading one character too
  // far would meet an x or a y and fail the case.
  const std::string line = "xx" + Padded(c.column, 10) + "yy";
  std::string time_tag;
  AppendTag(time_tag, "TIME_ON", c.time);
  EXPECT_EQ((StepOutput{time_tag, c.valid}), RunStep(AppendTimeOn, settings, line));
}

constexpr TimeFormat kHhmm = TimeFormat::kHhmm;
constexpr TimeFormat kColon = TimeFormat::kHhColonMm;

// Three digits depend on the format: as hhmm, "930" has a one-digit hour and becomes 0930, but
// "123" is bad where a separator is expected. With hhmm, digits after the fourth are dropped, so
// "123456" gives 1234. The separator need not be a colon, as "12.34" shows.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeOnTest,
    testing::Values(TimeCase{kHhmm, "930", "0930", true}, TimeCase{kHhmm, "1234", "1234", true},
                    TimeCase{kHhmm, "123456", "1234", true}, TimeCase{kHhmm, "12:34", "", false},
                    TimeCase{kHhmm, "12", "12", false}, TimeCase{kHhmm, "1 2 3 4", "1234", true},
                    TimeCase{kHhmm, "    ", "", false},
                    TimeCase{kColon, "9:30", "0930", true}, TimeCase{kColon, "12:34", "1234", true},
                    // Four digits without a separator keep every digit.
                    TimeCase{kColon, "1234", "1234", true}, TimeCase{kColon, "123", "123", false},
                    TimeCase{kColon, "12:34:56", "", false}, TimeCase{kColon, "12.34", "1234", true},
                    // Hours above 23 and minutes above 59 are bad in either format.
                    TimeCase{kHhmm, "2400", "2400", false}, TimeCase{kHhmm, "1260", "1260", false},
                    TimeCase{kColon, "25:10", "2510", false}, TimeCase{kHhmm, "2359", "2359", true},
                    TimeCase{kHhmm, "0000", "0000", true}));

// Why a date or a time makes a line bad: the part that is wrong, where it
// stands, and its value. Columns: year 1-6, month 7-16, day 17-20, time 21-30.
struct ReasonCase {
  // Each problem reads as tag, position and reason, with a line break between two problems; an
  // empty text means the line is good. Positions count from 1 across the whole line, while the
  // column ranges in the settings count from 0.
  std::string_view year, month, day, time;
  TimeFormat format;
  std::string_view problems;
};

void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.problems; }

class DateTimeReasonTest : public testing::TestWithParam<ReasonCase> {};

TEST_P(DateTimeReasonTest, NamesThePartAndQuotesItsValue) {
  const ReasonCase& c = GetParam();
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kYear] = {0, 6};
  settings.columns[Field::kMonth] = {6, 16};
  settings.columns[Field::kDay] = {16, 20};
  settings.columns[Field::kTime] = {20, 30};
  settings.choices.timeFormat = c.format;
  const std::string line = Padded(c.year, 6) + Padded(c.month, 10) + Padded(c.day, 4) + Padded(c.time, 10);
  // Runs both steps on one state, the date first, so a date problem stands before a time problem
  // in the compared text.
  const auto both = [](const ConversionChoices& choices, LineState& state) {
    AppendQsoDate(choices, state);
    AppendTimeOn(choices, state);
  };
  EXPECT_EQ(c.problems, RunStepExplained(both, settings, line).problems);
}

// Positions point at the wrong part itself, past any spaces. In " 12 61" the time column starts at
// 21, the hours stand at 22 and the minutes at 25. In "961" the hour has one digit, so the minutes
// start at 22. A day that does not exist is reported with the completed month and year: "23" and
// "2" become 02/2023.
INSTANTIATE_TEST_SUITE_P(
    Reasons, DateTimeReasonTest,
    testing::Values(
        ReasonCase{"2024", "03", "09", "0930", kHhmm, ""},
        ReasonCase{"", "03", "09", "0930", kHhmm, "QSO_DATE:1: year is empty"},
        ReasonCase{" 2x09", "03", "09", "0930", kHhmm, "QSO_DATE:2: year \"2x09\" is not a number"},
        ReasonCase{"123", "03", "09", "0930", kHhmm, "QSO_DATE:1: year \"123\" is not 2 or 4 digits"},
        ReasonCase{"2024", "  Mai", "09", "0930", kHhmm, "QSO_DATE:9: month \"Mai\" is not a month name"},
        ReasonCase{"2024", "123", "09", "0930", kHhmm, "QSO_DATE:7: month \"123\" is not 1 to 12"},
        ReasonCase{"2024", "13", "09", "0930", kHhmm, "QSO_DATE:7: month \"13\" is not 1 to 12"},
        ReasonCase{"2024", "1.", "09", "0930", kHhmm, "QSO_DATE:7: month \"1.\" is not a number or a month name"},
        ReasonCase{"2024", "", "09", "0930", kHhmm, "QSO_DATE:7: month is empty"},
        ReasonCase{"2024", "03", "", "0930", kHhmm, "QSO_DATE:17: day is empty"},
        ReasonCase{"2024", "03", "1.", "0930", kHhmm, "QSO_DATE:17: day \"1.\" is not a number"},
        ReasonCase{"2024", "03", "123", "0930", kHhmm, "QSO_DATE:17: day \"123\" is not 1 or 2 digits"},
        ReasonCase{"2024", "Apr", "31", "0930", kHhmm, "QSO_DATE:17: day \"31\" does not exist in 04/2024"},
        ReasonCase{"23", "2", " 29", "0930", kHhmm, "QSO_DATE:18: day \"29\" does not exist in 02/2023"},
        // Only the first wrong part of a date is named; a wrong time is a second problem.
        ReasonCase{"20x4", "Foo", "99", "2460", kHhmm,
                   "QSO_DATE:1: year \"20x4\" is not a number\nTIME_ON:21: hours \"24\" above 23"},
        ReasonCase{"2024", "03", "09", "", kHhmm, "TIME_ON:21: time is empty"},
        ReasonCase{"2024", "03", "09", "12:30", kHhmm, "TIME_ON:21: time \"12:30\" is not hhmm"},
        ReasonCase{"2024", "03", "09", "12", kHhmm, "TIME_ON:21: time \"12\" is too short for hhmm"},
        ReasonCase{"2024", "03", "09", "1261", kHhmm, "TIME_ON:23: minutes \"61\" above 59"},
        ReasonCase{"2024", "03", "09", " 12 61", kHhmm, "TIME_ON:25: minutes \"61\" above 59"},
        ReasonCase{"2024", "03", "09", "961", kHhmm, "TIME_ON:22: minutes \"61\" above 59"},
        ReasonCase{"2024", "03", "09", "9:61", kColon, "TIME_ON:23: minutes \"61\" above 59"},
        ReasonCase{"2024", "03", "09", "25:10", kColon, "TIME_ON:21: hours \"25\" above 23"},
        ReasonCase{"2024", "03", "09", "12:3x", kColon, "TIME_ON:21: time \"12:3x\" is not hh:mm"}));

}  // namespace
}  // namespace quenlo
