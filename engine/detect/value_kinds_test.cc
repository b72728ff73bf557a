/*
 * Checks how single values are judged and how whole columns of values are read. Three tables of
 * cases each feed one parameterised test body, which calls IsOfKind, FindDateParts or DateFormatOf
 * and compares the answer with the one in the row. In the date tables a nullopt stands for a
 * column that must give no answer. Plain tests at the end call UndecidedDateFormats and
 * DescribeValues directly, as their few cases need no table.
 */
#include "engine/detect/value_kinds.h"

#include <gtest/gtest.h>

namespace quenlo::detect {
namespace {

// One value asked about one kind. A row says nothing of the other kinds, so a value may need
// several rows: "-5-" has one for kReport and one for kPlaceholder, both false.
struct KindCase {
  Kind kind;
  std::string_view value;
  bool is;
};

class ValueKindTest : public testing::TestWithParam<KindCase> {};

// The table has no name function, so a failed row is known by its index from 0, and a row put in
// the middle renumbers those after it.
TEST_P(ValueKindTest, JudgesOneValue) {
  EXPECT_EQ(GetParam().is, IsOfKind(GetParam().kind, GetParam().value));
}

// Many rows stand in pairs on either side of a limit: 2359 and 2400, day 31 and 32, month 12 and
// 13. "180205" reads as 18:02:05, while "180260" fails on its seconds and "18020" on its five
// digits. The lone byte FC in the kWord row is a letter in Latin-1 but not valid UTF-8, so letters
// beyond ASCII must count there too.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueKindTest,
    testing::Values(
        // Calls, portable and special ones too; exchange codes and grids of
        // four are no calls.
        KindCase{Kind::kCall, "K3DNE", true}, KindCase{Kind::kCall, "9A4MN", true},
        KindCase{Kind::kCall, "3DA0RU", true}, KindCase{Kind::kCall, "OL26WRTC", true},
        KindCase{Kind::kCall, "VY1/VE9SZ", true}, KindCase{Kind::kCall, "KH7X/W7", true},
        KindCase{Kind::kCall, "dk9vz/p", true}, KindCase{Kind::kCall, "N9W", true},
        KindCase{Kind::kCall, "10A", false}, KindCase{Kind::kCall, "KP4", false}, KindCase{Kind::kCall, "FN20", false},
        KindCase{Kind::kCall, "K3DNE/", false}, KindCase{Kind::kCall, "599", false},
        KindCase{Kind::kGrid, "FN53FU", true}, KindCase{Kind::kGrid, "jn76", true}, KindCase{Kind::kGrid, "ZZ99", false},
        // Reports: RS or RST, never a zero.
        KindCase{Kind::kReport, "599", true}, KindCase{Kind::kReport, "57", true}, KindCase{Kind::kReport, "509", false},
        KindCase{Kind::kReport, "05", false}, KindCase{Kind::kReport, "5999", false},
        // Decibels as WSJT-X writes them.
        KindCase{Kind::kReport, "-05", true}, KindCase{Kind::kReport, "+03", true},
        KindCase{Kind::kReport, "-5-", false}, KindCase{Kind::kReport, "+", false},
        // kHz inside a band of the band table, with the leading zero and the
        // decimals logs write; too few digits is a band label, not kHz.
        KindCase{Kind::kKhz, "14025", true}, KindCase{Kind::kKhz, "1825", true}, KindCase{Kind::kKhz, "07023", true},
        KindCase{Kind::kKhz, "14045.0", true}, KindCase{Kind::kKhz, "12000", false},
        KindCase{Kind::kKhz, "50", false}, KindCase{Kind::kKhz, "0001", false}, KindCase{Kind::kKhz, "14025.", false},
        KindCase{Kind::kMhz, "14.025", true}, KindCase{Kind::kMhz, "7,012", true}, KindCase{Kind::kMhz, "144.300", true},
        KindCase{Kind::kMhz, "12.5", false}, KindCase{Kind::kMhz, "14025", false},
        KindCase{Kind::kMhz, "11.03.2024", false},
        // Bands as the band rule reads them; band labels it does not read.
        KindCase{Kind::kBand, "20M", true}, KindCase{Kind::kBand, "160m", true}, KindCase{Kind::kBand, "40", true},
        KindCase{Kind::kBand, "15", true}, KindCase{Kind::kBand, "50", false}, KindCase{Kind::kBand, "M", false},
        KindCase{Kind::kBandLabel, "10G", true}, KindCase{Kind::kBandLabel, "144", true},
        KindCase{Kind::kBandLabel, "20M", false},
        // Modes: the choices, the short forms, and others logs write.
        KindCase{Kind::kMode, "SSB", true}, KindCase{Kind::kMode, "ph", true}, KindCase{Kind::kMode, "psk3", true},
        KindCase{Kind::kMode, "FT8", true}, KindCase{Kind::kMode, "DG", true}, KindCase{Kind::kMode, "DL", false},
        // Times and the parts of dates.
        KindCase{Kind::kTime, "2359", true}, KindCase{Kind::kTime, "2400", false}, KindCase{Kind::kTime, "0960", false},
        // With seconds: hhmmss.
        KindCase{Kind::kTime, "180205", true}, KindCase{Kind::kTime, "180260", false},
        KindCase{Kind::kTime, "240000", false}, KindCase{Kind::kTime, "18020", false},
        KindCase{Kind::kColonTime, "9:05", true}, KindCase{Kind::kColonTime, "18:08:33", true},
        KindCase{Kind::kColonTime, "25:10", false}, KindCase{Kind::kColonTime, "1808", false},
        KindCase{Kind::kDay, "31", true}, KindCase{Kind::kDay, "32", false}, KindCase{Kind::kDay, "0", false},
        KindCase{Kind::kMonthNumber, "12", true}, KindCase{Kind::kMonthNumber, "13", false},
        KindCase{Kind::kMonthName, "January", true}, KindCase{Kind::kMonthName, "mAr", true},
        KindCase{Kind::kMonthName, "Ma", false}, KindCase{Kind::kYear, "09", true},
        KindCase{Kind::kYear, "2009", true}, KindCase{Kind::kYear, "3009", false},
        KindCase{Kind::kWord, "M\xfcller", true}, KindCase{Kind::kWord, "New York", false},
        KindCase{Kind::kPlaceholder, "---", true}, KindCase{Kind::kPlaceholder, "-5-", false}));

// A column of values and the places expected in each of them. The places are offset and length,
// counted from 0: in "2025-01-11" the day is {8, 2}, the month {5, 2} and the year {0, 4}.
struct DateCase {
  // Becomes the end of the test's name, so it must be unique in the table and hold no spaces or
  // punctuation.
  std::string_view name;
  std::vector<std::string_view> values;
  // In the order day, month, year, however the text orders them; the test reads them by index.
  std::optional<std::array<ValuePart, 3>> dayMonthYear;
};

class DatePartsTest : public testing::TestWithParam<DateCase> {};

TEST_P(DatePartsTest, FindsTheDayMonthAndYearOrSaysNothing) {
  const std::optional<DateParts> parts = FindDateParts(GetParam().values);
  // No answer may come in two forms, an empty optional or parts with a share of 0, and both pass.
  // The message reads parts only once the expectation has failed, which it can only do when parts
  // holds a value.
  if (!GetParam().dayMonthYear) {
    EXPECT_FALSE(parts && parts->share > 0) << "day at " << parts->day.offset << ", month at " << parts->month.offset;
    return;
  }
  // An ASSERT, since it leaves the test at once and the lines below read through parts.
  ASSERT_TRUE(parts);
  EXPECT_EQ((*GetParam().dayMonthYear)[0], parts->day);
  EXPECT_EQ((*GetParam().dayMonthYear)[1], parts->month);
  EXPECT_EQ((*GetParam().dayMonthYear)[2], parts->year);
  EXPECT_EQ(1.0, parts->share);
}

// A single value can settle the whole column: "03.04.2024" could be read both ways, but 25 in the
// next value can only be a day. In ShortYearLast the first part takes 14, 15 and 02 while the last
// stays 24, so the last is the year. The three outer braces around the places build the optional,
// the array and the array's elements.
INSTANTIATE_TEST_SUITE_P(
    Dates, DatePartsTest,
    testing::Values(
        DateCase{"YearFirst", {"2025-01-11", "2025-01-12"}, {{{{8, 2}, {5, 2}, {0, 4}}}}},
        DateCase{"MonthName", {"14-Jan-23", "15-Jan-23"}, {{{{0, 2}, {3, 3}, {7, 2}}}}},
        DateCase{"DayAboveTwelveFirst", {"03.04.2024", "25.04.2024"}, {{{{0, 2}, {3, 2}, {6, 4}}}}},
        DateCase{"DayAboveTwelveSecond", {"04/03/2024", "04/25/2024"}, {{{{3, 2}, {0, 2}, {6, 4}}}}},
        // Both parts twelve or less: the one that changes more is the day.
        DateCase{"DayChangesMore", {"01.03.2024", "02.03.2024", "03.03.2024"}, {{{{0, 2}, {3, 2}, {6, 4}}}}},
        DateCase{"EightDigits", {"20240309", "20240310"}, {{{{6, 2}, {4, 2}, {0, 4}}}}},
        // Six digits that nothing else places: year, month, day.
        DateCase{"SixDigits", {"221227", "221228"}, {{{{4, 2}, {2, 2}, {0, 2}}}}},
        DateCase{"SixDigitsDayAboveTwelve", {"271222", "281222", "291222"}, {{{{0, 2}, {2, 2}, {4, 2}}}}},
        // A year of two digits below 32: the end that changes least.
        DateCase{"ShortYearLast", {"14/03/24", "15/03/24", "02/04/24"}, {{{{0, 2}, {3, 2}, {6, 2}}}}},
        DateCase{"ShortYearLastMonthFirst", {"03/14/24", "03/15/24", "04/02/24"}, {{{{3, 2}, {0, 2}, {6, 2}}}}},
        DateCase{"ShortYearFirst", {"24.03.14", "24.03.15", "24.04.02"}, {{{{6, 2}, {3, 2}, {0, 2}}}}},
        // Points between the parts: the day first, as such dates are written.
        DateCase{"DottedOneDayOnly", {"02.03.2024", "02.03.2024"}, {{{{0, 2}, {3, 2}, {6, 4}}}}},
        // Nothing tells the day from the month.
        DateCase{"OneDayOnly", {"03/04/2024", "03/04/2024"}, std::nullopt},
        DateCase{"NotDates", {"K3DNE", "W1AW"}, std::nullopt}, DateCase{"Times", {"18:08", "18:09"}, std::nullopt},
        DateCase{"Kilohertz", {"14045.0", "14040.3"}, std::nullopt}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

struct FormatCase {
  std::string_view name;
  std::vector<std::string_view> values;
  // The whole pattern with its separators, or nullopt where the column must give none.
  std::optional<std::string> format;
};

class DateFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DateFormatTest, NamesHowDatesOfVaryingWidthAreWritten) {
  // Compares the optionals themselves, so one line covers both a wrong pattern and an answer where
  // none is expected.
  EXPECT_EQ(GetParam().format, DateFormatOf(GetParam().values));
}

// The patterns do not tell padded from unpadded numbers: "5/1/2023" still gives DD/MM/YYYY, with
// the order settled by the 27 in "27/12/2022". A date without a year has a pattern too, as
// "November 23" shows, but two plain words such as "New York" have none.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFormatTest,
    testing::Values(FormatCase{"YearFirstUnpadded", {"2024/10/5", "2024/8/6", "2023/11/19"}, "YYYY/MM/DD"},
                    FormatCase{"DayFirst", {"27/12/2022", "5/1/2023", "14/1/2023"}, "DD/MM/YYYY"},
                    FormatCase{"MonthFirst", {"1/5/2023", "12/27/2022"}, "MM/DD/YYYY"},
                    FormatCase{"ShortYearUnpadded", {"14/3/24", "2/4/24", "5/4/24"}, "DD/MM/YY"},
                    FormatCase{"MonthNameAndDay", {"November 23", "November 24"}, "MON DD"},
                    FormatCase{"DayAndMonthName", {"23-Nov-24", "3-Dec-24"}, "DD-MON-YY"},
                    FormatCase{"Calls", {"K3DNE", "W1AW"}, std::nullopt},
                    FormatCase{"Words", {"Berlin Mitte", "New York"}, std::nullopt},
                    FormatCase{"DottedOneDayOnly", {"2.3.2024", "2.3.2024"}, "DD.MM.YYYY"},
                    // Nothing tells the day from the month.
                    FormatCase{"Undecided", {"3/4/2024", "3/4/2024"}, std::nullopt}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(UndecidedDateFormatsTest, OffersBothOrdersOnlyWhereNothingDecides) {
  // Both leading numbers are twelve or less and the same on every line, so either may be the day.
  EXPECT_EQ("'DD/MM/YY' or 'MM/DD/YY'", UndecidedDateFormats(std::vector<std::string_view>{"02/03/24", "02/03/24"}));
  // The empty value does not hold back the answer, and single digits give the same two-letter DD
  // and MM.
  EXPECT_EQ("'DD.MM.YYYY' or 'MM.DD.YYYY'",
            UndecidedDateFormats(std::vector<std::string_view>{"1.3.2024", "2.3.2024", ""}));
  // 14 and 15 are above twelve and can only be days, which leaves nothing to choose.
  EXPECT_EQ(std::nullopt, UndecidedDateFormats(std::vector<std::string_view>{"14/03/24", "15/03/24"}));
  EXPECT_EQ(std::nullopt, UndecidedDateFormats(std::vector<std::string_view>{"2024-03-02", "2024-03-02"}));
  // Three pairs of digits alone do not make a date; these are times.
  EXPECT_EQ(std::nullopt, UndecidedDateFormats(std::vector<std::string_view>{"14:05:00", "14:06:00"}));
}

TEST(DescribeValuesTest, CountsWhatAColumnHolds) {
  const std::vector<std::string_view> values = {"0001", "0002", "", "0004", "0003", "0005"};
  const ValueProfile profile = DescribeValues(values);
  EXPECT_EQ(6u, profile.lines);
  // The empty line counts in lines but not in filled, and the shares are taken of filled.
  EXPECT_EQ(5u, profile.filled);
  EXPECT_EQ(5u, profile.distinct);
  EXPECT_EQ(1.0, profile.Share(Kind::kNumber));
  // Four digits alone are not kHz: without its leading zeros "0001" is just 1, which is in no
  // band.
  EXPECT_EQ(0.0, profile.Share(Kind::kKhz));
  // The empty line is passed over, so 0002 pairs with 0004. The pairs are 1 to 2, 2 to 4, 4 to 3
  // and 3 to 5, and only the third falls.
  EXPECT_EQ(0.75, profile.Rising());  // 3 of the 4 pairs do not fall
  EXPECT_FALSE(profile.Constant());
  // The first three different values in line order; the empty one takes no place.
  EXPECT_EQ((std::vector<std::string_view>{"0001", "0002", "0004"}), profile.examples);

  // Two lines are the fewest that can count as constant.
  const std::vector<std::string_view> same = {"599", "599"};
  EXPECT_TRUE(DescribeValues(same).Constant());
}

}  // namespace
}  // namespace quenlo::detect
