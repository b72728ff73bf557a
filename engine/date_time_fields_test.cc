#include "engine/date_time_fields.h"

#include <gtest/gtest.h>

#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

struct DateCase {
  std::string_view year, month, day;
  std::string_view date;  // what follows "<QSO_DATE:8>"
  bool valid;
};

void PrintTo(const DateCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "'" << c.year << "' '" << c.month << "' '" << c.day << "'";
}

class DateFromColumnsTest : public testing::TestWithParam<DateCase> {};

TEST_P(DateFromColumnsTest, BuildsYearMonthDay) {
  const DateCase& c = GetParam();
  ConversionSettings settings;
  settings.yearRange = {0, 6};
  settings.monthRange = {6, 16};
  settings.dayRange = {16, 20};
  const std::string line = Padded(c.year, 6) + Padded(c.month, 10) + Padded(c.day, 4);
  EXPECT_EQ((StepOutput{"<QSO_DATE:8>" + std::string(c.date) + " ", c.valid}),
            RunStep(AppendQsoDate, settings, line));
}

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
        DateCase{"2008", "02", "29", "20080229", true}));

TEST(FixedDateTest, EveryLineGetsTheDateWhateverTheColumnsHold) {
  ConversionSettings settings;
  settings.dateFromFile = false;
  settings.fixedDate = std::chrono::year(2024) / std::chrono::March / 9;
  settings.yearRange = settings.monthRange = settings.dayRange = {0, 4};
  EXPECT_EQ((StepOutput{"<QSO_DATE:8>20240309 ", true}), RunStep(AppendQsoDate, settings, "rubbish"));
}

struct TimeCase {
  TimeFormat format;
  std::string_view column;
  std::string_view time;  // what follows "<TIME_ON:4>"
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
  settings.timeFormat = c.format;
  settings.timeRange = {2, 12};
  const std::string line = "xx" + Padded(c.column, 10) + "yy";
  EXPECT_EQ((StepOutput{"<TIME_ON:4>" + std::string(c.time) + " ", c.valid}), RunStep(AppendTimeOn, settings, line));
}

constexpr TimeFormat kHhmm = TimeFormat::kHhmm;
constexpr TimeFormat kColon = TimeFormat::kHhColonMm;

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

}  // namespace
}  // namespace quenlo
