/*
 * Runs the MODE, CALL and report steps on short made-up lines and compares the text each step
 * appends and whether the line stays good. A test fills a ConversionSettings with the ranges and
 * choices it needs, then hands the step and a line to RunStep, or to RunStepExplained where the
 * wording of the problems matters. Fixed reports depend on the record's mode, so those tests run
 * AppendMode first or give RunStep a mode as its last argument.
 */
#include "engine/mode_call_report_fields.h"

#include <gtest/gtest.h>

#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

// record is the whole text the step appends, with the space after the tag, and it is filled in for
// bad lines too: a mode that is too short still gets its tag.
struct ModeCase {
  std::string_view column;
  std::string_view record;
  bool valid;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "'" << c.column << "'";
}

class ModeFromColumnTest : public testing::TestWithParam<ModeCase> {};

TEST_P(ModeFromColumnTest, WidensShortFormsAndUpperCases) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kMode] = {0, 6};
  EXPECT_EQ((StepOutput{std::string(GetParam().record), GetParam().valid}),
            RunStep(AppendMode, settings, GetParam().column));
}

// Short forms are found whatever their case, so "PSK3" becomes PSK31, while "psk31" is no short
// form and is only upper-cased. "c w" loses its space and is written with length 2.
INSTANTIATE_TEST_SUITE_P(Modes, ModeFromColumnTest,
                         testing::Values(ModeCase{"PH", "<MODE:3>SSB ", true}, ModeCase{"Ph", "<MODE:3>SSB ", true},
                                         ModeCase{"ry", "<MODE:4>RTTY ", true}, ModeCase{"psk", "<MODE:5>PSK31 ", true},
                                         ModeCase{"PSK3", "<MODE:5>PSK31 ", true},
                                         ModeCase{"psk31", "<MODE:5>PSK31 ", true},
                                         ModeCase{"c w", "<MODE:2>CW ", true}, ModeCase{"ft8", "<MODE:3>FT8 ", true},
                                         ModeCase{"C", "<MODE:1>C ", false}, ModeCase{"", "<MODE:0> ", false}));

TEST(ModeTest, FixedModeIgnoresTheColumn) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kMode] = {0, 2};
  const std::pair<std::string_view, std::string_view> expected[] = {
      {"SSB", "<MODE:3>SSB "},    {"CW", "<MODE:2>CW "}, {"RTTY", "<MODE:4>RTTY "},
      {"PSK31", "<MODE:5>PSK31 "}, {"SSTV", "<MODE:4>SSTV "},
      // Past the first five, every other mode of ADIF.
      {"AM", "<MODE:2>AM "},      {"FT8", "<MODE:3>FT8 "}, {"DIGITALVOICE", "<MODE:12>DIGITALVOICE "}};
  for (const auto& [name, tag] : expected) {
    // The optional is dereferenced unchecked, so each name above must be in kModeChoices. The
    // column text "x" would be a bad mode of one character; the good line shows that it was not
    // read.
    settings.choices.modeChoice = *FindNamed(kModeChoices, name);
    EXPECT_EQ((StepOutput{std::string(tag), true}), RunStep(AppendMode, settings, "x")) << name;
  }
}

TEST(CallTest, UpperCasesAndNeedsThreeCharacters) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kCall] = {0, 12};
  // Of the nine bytes of "dl1 abc/p" the space goes, which leaves the 8 in the tag. " K1 " shrinks
  // to two characters and is bad, yet its tag is written.
  EXPECT_EQ((StepOutput{"<CALL:8>DL1ABC/P ", true}), RunStep(AppendCall, settings, "dl1 abc/p"));
  EXPECT_EQ((StepOutput{"<CALL:2>K1 ", false}), RunStep(AppendCall, settings, " K1 "));
}

// Calls in capitals are kept as they stand after a look at a few bytes at
// once: a small letter or a space at either end or inside, whatever the
// call's length, is still found, the letter put in capitals and the space
// taken out.
class CallLookTest : public testing::TestWithParam<std::pair<std::string_view, std::string_view>> {};

TEST_P(CallLookTest, WritesTheCallInCapitalsWithoutSpaces) {
  ConversionSettings settings;
  settings.columns[Field::kCall] = {0, 14};
  std::string expected;
  AppendTag(expected, "CALL", GetParam().second);
  EXPECT_EQ((StepOutput{expected, true}), RunStep(AppendCall, settings, GetParam().first));
}

INSTANTIATE_TEST_SUITE_P(SmallLetterPlaces, CallLookTest,
                         testing::Values(std::pair{"k1A", "K1A"}, std::pair{"K1a", "K1A"}, std::pair{"K8aBC", "K8ABC"},
                                         std::pair{"K8ABCd", "K8ABCD"}, std::pair{"K8ABC", "K8ABC"},
                                         std::pair{"dL1ABC/P", "DL1ABC/P"}, std::pair{"DL1ABC/p", "DL1ABC/P"},
                                         std::pair{"VE3ABc/QRP", "VE3ABC/QRP"}, std::pair{"VE3ABC/QRp", "VE3ABC/QRP"},
                                         std::pair{"VE3ABC/QRPMM", "VE3ABC/QRPMM"},
                                         // Letters past z and before a are no small letters.
                                         std::pair{"K8{A}`", "K8{A}`"}));

INSTANTIATE_TEST_SUITE_P(SpacePlaces, CallLookTest,
                         testing::Values(std::pair{"K 1A", "K1A"}, std::pair{"K1 A", "K1A"}, std::pair{"K8A BC", "K8ABC"},
                                         std::pair{"DL1ABC /P", "DL1ABC/P"}, std::pair{"VE3ABC/QRP M", "VE3ABC/QRPM"},
                                         std::pair{" K 8 A ", "K8A"}));

// In a UTF-8 log a call's length is counted in characters: "KÖ" has three
// bytes but is too short, whatever the quick look at its bytes says.
TEST(CallTest, CountsCharactersOfUtf8Calls) {
  ConversionSettings settings;
  settings.source.encoding = Encoding::kUtf8;
  settings.columns[Field::kCall] = {0, 12};
  EXPECT_FALSE(RunStep(AppendCall, settings, "K\xC3\x96").valid);
  EXPECT_FALSE(RunStep(AppendCall, settings, "k\xC3\xB6 ").valid);
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the A
  // would become part of \x96. The call has four bytes and three characters, just enough.
  EXPECT_TRUE(RunStep(AppendCall, settings, "K\xC3\x96" "A").valid);
}

struct FixedReportCase {
  std::string_view mode;
  std::string_view sent;
  std::string_view received;
};

void PrintTo(const FixedReportCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.mode;
}

class FixedReportTest : public testing::TestWithParam<FixedReportCase> {};

TEST_P(FixedReportTest, FollowsTheModeOfTheRecord) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kMode] = {0, 12};
  settings.choices.rstSentChoice = settings.choices.rstRcvdChoice = ReportChoice::kFixed;
  // AppendReports takes the mode from the line state, so AppendMode has to run first on the same
  // state.
  const auto mode_then_reports = [](const ConversionChoices& choices, LineState& state) {
    AppendMode(choices, state);
    AppendReports(choices, state);
  };
  const std::string record = RunStep(mode_then_reports, settings, GetParam().mode).record;
  // Cuts off the MODE tag and compares all the rest, so RST_SENT must come first and nothing may
  // follow RST_RCVD.
  EXPECT_EQ(std::string(GetParam().sent) + std::string(GetParam().received), record.substr(record.find("<RST")));
}

// The whole mode decides: SSBSSBSSBSSB begins with SSB but gets 599, and so does USB, which is not
// among the modes classic gives 59.
INSTANTIATE_TEST_SUITE_P(Modes, FixedReportTest,
                         testing::Values(FixedReportCase{"SSB", "<RST_SENT:2>59 ", "<RST_RCVD:2>59 "},
                                         FixedReportCase{"ph", "<RST_SENT:2>59 ", "<RST_RCVD:2>59 "},
                                         FixedReportCase{"sstv", "<RST_SENT:2>59 ", "<RST_RCVD:2>59 "},
                                         FixedReportCase{"CW", "<RST_SENT:3>599 ", "<RST_RCVD:3>599 "},
                                         FixedReportCase{"USB", "<RST_SENT:3>599 ", "<RST_RCVD:3>599 "},
                                         FixedReportCase{"SSBSSBSSBSSB", "<RST_SENT:3>599 ", "<RST_RCVD:3>599 "}));

TEST(ReportTest, FromColumnKeepsOnlyDigitsAndNeverMakesTheLineBad) {
  const auto report = [](std::string_view line, const ColumnRange& range) {
    ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
    settings.columns[Field::kRstSent] = range;
    return RunStep(AppendReports, settings, line);
  };
  const ColumnRange range{0, 5};
  EXPECT_EQ((StepOutput{"<RST_SENT:3>599 ", true}), report("5 9 9", range));
  EXPECT_EQ((StepOutput{"<RST_SENT:3>059 ", true}), report("059", range));
  // A plus sign drops the whole report, whereas the spaces in "5 9 9" are just taken out. A
  // dropped report leaves no tag at all, not one of length 0, and the line stays good.
  EXPECT_EQ((StepOutput{"", true}), report("59+", range));
  EXPECT_EQ((StepOutput{"", true}), report("     ", range));
  EXPECT_EQ((StepOutput{"", true}), report("599", ColumnRange{3, 3}));
}

TEST(ReportTest, SentAndReceivedAreIndependent) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kRstRcvd] = {0, 3};
  settings.choices.rstSentChoice = ReportChoice::kFixed;
  EXPECT_EQ((StepOutput{"<RST_SENT:2>59 <RST_RCVD:3>579 ", true}), RunStep(AppendReports, settings, "579", "SSB"));
}

TEST(ModeCallReasonTest, QuoteTheValueThatIsTooShort) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kMode] = {0, 4};
  settings.columns[Field::kCall] = {4, 12};
  const auto mode_and_call = [](const ConversionChoices& choices, LineState& state) {
    AppendMode(choices, state);
    AppendCall(state);
  };
  // Positions count from 1 and point at the first character that is not a space: the call column
  // starts at offset 4, but G4 stands at offset 5, hence CALL:6. Problems are joined by a line
  // break in the order of the steps.
  EXPECT_EQ("MODE:1: mode \"C\" is shorter than 2 characters\nCALL:6: call \"G4\" is shorter than 3 characters",
            RunStepExplained(mode_and_call, settings, "C    G4").problems);
  // With no text to point at, the position is the start of the column: offset 4 gives CALL:5.
  EXPECT_EQ("MODE:1: mode is empty\nCALL:5: call is empty", RunStepExplained(mode_and_call, settings, "").problems);
  // The call is quoted as it stands in the log, with its inner space, though only the two other
  // characters count.
  EXPECT_EQ("CALL:6: call \"K 1\" is shorter than 3 characters",
            RunStepExplained(mode_and_call, settings, "CW   K 1").problems);
}

}  // namespace
}  // namespace quenlo
