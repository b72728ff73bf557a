/*
 * Runs one free-text step at a time over a single line and compares what it adds to the record.
 * Each expected StepOutput pairs the record text with whether the line stays valid; that second
 * part is true throughout, since text that is empty or absent costs the field and not the line.
 * The number in a tag is the length of the value, so a changed value needs a changed count as
 * well.
 */
#include "engine/text_fields.h"

#include <gtest/gtest.h>

#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

TEST(NameAndQthTest, TrimOuterSpacesOnly) {
  const auto name = [](std::string_view line, ColumnRange range) {
    ConversionSettings settings;
    settings.columns[Field::kName] = range;
    return RunStep(AppendNameAndQth, settings, line);
  };
  EXPECT_EQ((StepOutput{"<NAME:4>John ", true}), name("  John  ", {0, 8}));
  EXPECT_EQ((StepOutput{"<NAME:9>New  York ", true}), name("New  York ", {0, 10}));
  EXPECT_EQ((StepOutput{"", true}), name("        ", {0, 8}));
  // An empty range, and one that starts beyond the four characters of the line, both give no text,
  // just as blanks do.
  EXPECT_EQ((StepOutput{"", true}), name("John", {2, 2}));
  EXPECT_EQ((StepOutput{"", true}), name("John", {6, 9}));
  ConversionSettings settings;
  settings.columns[Field::kName] = {0, 5};
  // This range ends at 15 though the line has 9 characters; the part that exists, Riga, is taken.
  settings.columns[Field::kQth] = {5, 15};
  EXPECT_EQ((StepOutput{"<NAME:3>Ann <QTH:4>Riga ", true}), RunStep(AppendNameAndQth, settings, "Ann  Riga"));
}

TEST(SrxTest, DeletesAllSpacesWhenChosen) {
  ConversionSettings settings;
  settings.columns[Field::kSrx] = {0, 6};
  // Without the choice the inner space stays and counts: 14 A has length 4.
  EXPECT_EQ((StepOutput{"<SRX:4>14 A ", true}), RunStep(AppendSrx, settings, " 14 A "));
  settings.choices.srxDeleteAllSpaces = true;
  EXPECT_EQ((StepOutput{"<SRX:3>14A ", true}), RunStep(AppendSrx, settings, " 14 A "));
}

struct StxCase {
  StxSource source;
  // False leaves the column without a range, which differs from a range over blanks.
  bool range_set;
  std::string_view typed;
  std::string_view column;
  std::string_view record;
};

// GoogleTest finds this overload by the argument's namespace and uses it to name a failing case.
void PrintTo(const StxCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << static_cast<int>(c.source) << (c.range_set ? " column" : " no column") << " '" << c.typed << "'";
}

class StxTest : public testing::TestWithParam<StxCase> {};

TEST_P(StxTest, TakesColumnTypedTextOrBoth) {
  const StxCase& c = GetParam();
  ConversionSettings settings;
  settings.choices.stxSource = c.source;
  settings.choices.stxTyped = c.typed;
  if (c.range_set) settings.columns[Field::kStx] = {0, 5};
  EXPECT_EQ((StepOutput{std::string(c.record), true}), RunStep(AppendStx, settings, c.column));
}

// With both sources the column is trimmed and the typed text follows directly, so 012 and ABC give
// length 6. A blank column leaves ABC alone, but a column that is not set drops the field although
// ABC was typed.
INSTANTIATE_TEST_SUITE_P(Sources, StxTest,
                         testing::Values(StxCase{StxSource::kAsTyped, true, "ABC", " 012 ", "<STX:3>ABC "},
                                         StxCase{StxSource::kAsTyped, false, "", " 012 ", ""},
                                         StxCase{StxSource::kFromFileAndTyped, true, "ABC", " 012 ", "<STX:6>012ABC "},
                                         StxCase{StxSource::kFromFileAndTyped, true, "ABC", "     ", "<STX:3>ABC "},
                                         StxCase{StxSource::kFromFileAndTyped, false, "ABC", " 012 ", ""},
                                         StxCase{StxSource::kFromFile, true, "ABC", " 012 ", "<STX:3>012 "}));

TEST(CommentTest, JoinsTheCommentForAllRecordsAndTheColumn) {
  ConversionSettings settings;
  // The settings outlive each call, so both the comment and the range are set every time;
  // otherwise a value from the call before would leak into the next.
  const auto comment = [&](std::string_view all, bool range_set, std::string_view line) {
    settings.choices.additionalComment = all;
    settings.columns[Field::kComment] = range_set ? ColumnRange{0, 12} : ColumnRange{};
    return RunStep(AppendComment, settings, line);
  };
  // Ten characters, the joining space and three more make 14. With one part empty, the space goes
  // too.
  EXPECT_EQ((StepOutput{"<COMMENT:14>via bureau tnx ", true}), comment("via bureau", true, " tnx "));
  EXPECT_EQ((StepOutput{"<COMMENT:14>via bureau tnx ", true}), comment("via bureau", true, "   tnx   "));
  EXPECT_EQ((StepOutput{"<COMMENT:10>via bureau ", true}), comment("via bureau", false, " tnx "));
  EXPECT_EQ((StepOutput{"<COMMENT:3>tnx ", true}), comment("", true, " tnx "));
  EXPECT_EQ((StepOutput{"", true}), comment("", true, "     "));
}

TEST(OperatorTest, WrittenExactlyAsTyped) {
  ConversionSettings settings;
  // Lower case stays: the call is not turned into capitals.
  settings.choices.operatorCall = "xy1abc";
  EXPECT_EQ((StepOutput{"<OPERATOR:6>xy1abc ", true}), RunStep(AppendOperator, settings, ""));
  settings.choices.operatorCall.clear();
  EXPECT_EQ((StepOutput{"", true}), RunStep(AppendOperator, settings, ""));
}

}  // namespace
}  // namespace quenlo
