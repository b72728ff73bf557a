/*
 * Checks that FixedColumnCutter gives each field the right characters for lines of different
 * lengths in one-byte and UTF-8 encodings. Each case cuts a full line and then its own line with
 * the same cutter, and reads the texts after the second cut.
 */
#include "engine/field_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace quenlo {
namespace {

// Day 0:2, time 3:7 and call 8:14 have columns; no other field has one.
FieldArray<ColumnRange> DayTimeAndCallColumns() {
  // Fields not named below keep a range without boundaries, which the cutter skips.
  FieldArray<ColumnRange> columns;
  columns[Field::kDay] = {0, 2};
  columns[Field::kTime] = {3, 7};
  columns[Field::kCall] = {8, 14};
  return columns;
}

struct ColumnCutCase {
  // Also the last part of the test's name, so it must be unique and made of ASCII letters and
  // digits.
  std::string name;
  Encoding encoding;
  std::string line;
  std::string day;
  std::string time;
  std::string call;
};

void PrintTo(const ColumnCutCase& c, std::ostream* os) { *os << c.name; }

class FixedColumnCutterTest : public testing::TestWithParam<ColumnCutCase> {};

// Each column's text is what the line holds there, cut short or empty where
// the line ends early; fields without a column stay empty and unset however
// many lines are cut.
TEST_P(FixedColumnCutterTest, CutsEachColumnAndNothingElse) {
  const ColumnCutCase& c = GetParam();
  FixedColumnCutter cutter(DayTimeAndCallColumns(), c.encoding);
  // This line fills all three columns, so a text left over from it would show up below.
  ASSERT_TRUE(cutter.Cut("21 0405 K8ABC  and more"));
  ASSERT_TRUE(cutter.Cut(c.line));
  const FieldTexts& texts = cutter.texts();
  EXPECT_EQ(c.day, texts[Field::kDay].text);
  EXPECT_EQ(c.time, texts[Field::kTime].text);
  EXPECT_EQ(c.call, texts[Field::kCall].text);
  for (const FieldRow& row : kFields) {
    if (row.field == Field::kDay || row.field == Field::kTime || row.field == Field::kCall) continue;
    EXPECT_FALSE(texts[row.field].set) << row.key;
    EXPECT_TRUE(texts[row.field].text.empty()) << row.key;
  }
}

// The columns end at 2, 7 and 14. Lines of 7 or more bytes therefore take CutEndingWithin<1>,
// those of 2 to 6 CutEndingWithin<2>, and shorter ones CutWithin for every place. The UTF-8 lines
// are not ASCII and take the walk: in the first, call starts at character 8 but byte 10, and its
// six characters fill seven bytes. "\xC4" stands apart from "BC" because a hex escape would take B
// and C as further digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, FixedColumnCutterTest,
    testing::Values(ColumnCutCase{"PastEveryColumn", Encoding::kWindows1252, "21 0405 K8ABC  qsl", "21", "0405", "K8ABC "},
                    ColumnCutCase{"EndingInTheLastColumn", Encoding::kWindows1252, "21 0405 K8A", "21", "0405", "K8A"},
                    ColumnCutCase{"EndingBetweenColumns", Encoding::kWindows1252, "21 0405", "21", "0405", ""},
                    ColumnCutCase{"EndingInTheColumnBeforeTheLast", Encoding::kWindows1252, "21 04", "21", "04", ""},
                    ColumnCutCase{"EndingBeforeTheColumnBeforeTheLast", Encoding::kWindows1252, "21 ", "21", "", ""},
                    ColumnCutCase{"EndingInTheFirstColumn", Encoding::kWindows1252, "2", "2", "", ""},
                    ColumnCutCase{"Empty", Encoding::kWindows1252, "", "", "", ""},
                    ColumnCutCase{"OneByteLettersAreCharacters", Encoding::kWindows1252, "\xE4\xE4 0405 \xC4" "BC", "\xE4\xE4",
                            "0405", "\xC4" "BC"},
                    ColumnCutCase{"Utf8CountsCharacters", Encoding::kUtf8, "\xC3\xA4\xC3\xA4 0405 \xC3\x84" "BC  qsl",
                            "\xC3\xA4\xC3\xA4", "0405", "\xC3\x84" "BC  q"},
                    ColumnCutCase{"Utf8EndingInAColumn", Encoding::kUtf8, "21 04\xE2\x82\xAC", "21", "04\xE2\x82\xAC", ""}),
    [](const testing::TestParamInfo<ColumnCutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenlo
