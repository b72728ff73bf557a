/*
 * Tests layouts in memory, with no file read or written: FormatLayout makes text, ParseLayout
 * reads it into new settings, and SameLayout compares the two. That round trip holds the two
 * directions together, so a setting that only one of them handles shows up. Further tests look at
 * the text itself, at what happens to settings already filled, and at error messages word for word
 * with the line they name.
 */
#include "layout/layout_file.h"

#include <gtest/gtest.h>


namespace quenlo {
namespace {

// Everything a layout holds: the columns and the choices, not the source.
bool SameLayout(const ConversionSettings& a, const ConversionSettings& b) {
  // The source type and its separator count too; sourcePath and output do not, as ParseLayout
  // keeps the caller's.
  return a.source == b.source && a.columns == b.columns && a.references == b.references && a.choices == b.choices;
}

TEST(LayoutFileTest, EveryColumnAndChoiceSurvivesAWriteAndARead) {
  ConversionSettings written;
  written.columns[Field::kDay] = {0, 2};
  written.columns[Field::kComment] = {97, 120};
  written.columns[Field::kMode] = {7, 7};  // kept as given, though not set
  // With a fixed date the text carries it as a bare TOML date; the settings read into start from
  // their own default, so the date has to come from the text.
  written.choices.dateFromFile = false;
  written.choices.fixedDate = std::chrono::year(2009) / 3 / 1;
  written.choices.timeFormat = TimeFormat::kHhColonMm;
  written.choices.frequencyUnit = FrequencyUnit::kMhz;
  written.choices.bandChoice = Band::k2m;
  written.choices.modeChoice = Mode::kPsk31;
  written.choices.rstSentChoice = ReportChoice::kFixed;
  written.choices.srxDeleteAllSpaces = true;
  written.choices.stxSource = StxSource::kFromFileAndTyped;
  written.choices.stxTyped = "599 \"14\"";
  // The literal is split after hex escapes because an escape takes all hex digits that follow:
  // "\xbcber" would read \xbcbe as one character.
  written.choices.additionalComment = "\xc3\xbc" "ber 'quotes' \\ and \t tab \xc5\x81\xc3\xb3" "d\xc5\xba";
  written.choices.ascii = true;
  written.choices.operatorCall = "dl0xx";
  written.choices.adifForm = AdifForm::kClassic;
  written.choices.outputFormat = OutputFormat::kAdx;
  // A table sorted by key would give the label "=" with its quotes first; the labels match only if
  // the reader restores the order of the lines.
  written.choices.modeLabels = {{"DG", "FT8", ""}, {"dig 4", "MFSK", "FT4"}, {"\"=\"", "SSB", "USB"}};
  written.choices.stationCallsign = "DL0ABC/P";
  written.choices.myGrid = "JO62QM";
  written.choices.contestId = "CQ-WW-CW";

  ConversionSettings read;
  // Not part of the text, so it has to survive from the caller's settings.
  read.sourcePath = "kept.txt";
  ASSERT_EQ("", ParseLayout(FormatLayout(written), "may.toml", read).message());
  EXPECT_TRUE(SameLayout(written, read)) << FormatLayout(read);
  EXPECT_EQ("kept.txt", read.sourcePath);
}

TEST(LayoutFileTest, ASeparatedSourceAndItsFieldReferencesSurviveAWriteAndARead) {
  ConversionSettings written;
  // The tab is written as the word tab and must come back as the character.
  written.source = {SourceType::kCsv, '\t', "QSO:", Encoding::kUtf8};
  written.references[Field::kCall] = FieldReference{9, 9, std::nullopt};
  written.references[Field::kName] = FieldReference{10, 11, std::nullopt};
  written.references[Field::kYear] = FieldReference{4, 4, ColumnRange{0, 4}};
  const std::string text = FormatLayout(written);
  EXPECT_NE(std::string::npos, text.find("call = 9\nname = '10-11'\n")) << text;
  EXPECT_NE(std::string::npos, text.find("separator = 'tab'\n")) << text;

  ConversionSettings read;
  ASSERT_EQ("", ParseLayout(text, "may.toml", read).message());
  EXPECT_TRUE(SameLayout(written, read)) << FormatLayout(read);
}

TEST(LayoutFileTest, CommentsStandWhereTheyBelongAndAreIgnoredWhenRead) {
  ConversionSettings written;
  written.columns[Field::kCall] = {57, 71};
  written.choices.operatorCall = "OM2VL";
  written.choices.bandChoice = Band::k6m;
  LayoutComments comments;
  comments.header = {"Detected in wae.log"};
  comments.columns[Field::kCall] = "call: calls such as W4ZF";
  // No entry is written for name, so its comment must vanish too instead of landing above another
  // column.
  comments.columns[Field::kName] = "never written: name has no column";
  // A lone 0xFC is no UTF-8 and reads as Windows-1252, so the text below holds the two bytes 0xC3
  // 0xBC; the control byte becomes "?".
  comments.afterColumns = {"Not marked: [80, 81] holds \"\x01\" and \xfc" "ber"};
  comments.choices[Choice::kBand] = "band: the same band label \"50\"";
  // An unchanged line break would put "second line" on a TOML line of its own and break the parse.
  comments.choices[Choice::kOperator] = "operator: the same call \"OM2VL\"\nsecond line";
  const std::string text = FormatLayout(written, comments);
  EXPECT_TRUE(text.starts_with("# Quenlo Converter layout\n# Detected in wae.log\n\n[source]\n")) << text;
  EXPECT_NE(std::string::npos, text.find("# call: calls such as W4ZF\ncall = [57, 71]\n")) << text;
  EXPECT_EQ(std::string::npos, text.find("never written")) << text;
  EXPECT_NE(std::string::npos, text.find("# Not marked: [80, 81] holds \"?\" and \xc3\xbc" "ber\n\n[choices]")) << text;
  EXPECT_NE(std::string::npos, text.find("# band: the same band label \"50\"\nband = \"6M\"\n")) << text;
  EXPECT_NE(std::string::npos, text.find("# operator: the same call \"OM2VL\"?second line\noperator = 'OM2VL'\n"))
      << text;

  ConversionSettings read;
  ASSERT_EQ("", ParseLayout(text, "wae.toml", read).message());
  EXPECT_TRUE(SameLayout(written, read)) << text;
}

TEST(LayoutFileTest, UnnamedColumnsAreNotSetAndUnnamedChoicesTakeTheirDefaults) {
  ConversionSettings settings;
  // Both values are set beforehand and must be gone afterwards, since expected starts from
  // defaults and adds only the day column.
  settings.columns[Field::kCall] = {1, 5};
  settings.choices.bandChoice = Band::k40m;
  ASSERT_TRUE(ParseLayout("[columns]\nday = [0, 2]\n", "may.toml", settings).ok());
  ConversionSettings expected;
  expected.columns[Field::kDay] = {0, 2};
  EXPECT_TRUE(SameLayout(expected, settings));
}

TEST(LayoutFileTest, ChoiceNamesIgnoreLetterCase) {
  ConversionSettings settings;
  // The date is checked only through ok(); an unreadable one would fail the parse.
  ASSERT_TRUE(ParseLayout("[choices]\nband = \"20m\"\nmode = \"psk31\"\nfreq-unit = \"MHZ\"\ndate = \"From File\"\n",
                          "may.toml", settings)
                  .ok());
  EXPECT_EQ(Band::k20m, settings.choices.bandChoice);
  EXPECT_EQ(Mode::kPsk31, settings.choices.modeChoice);
  EXPECT_EQ(FrequencyUnit::kMhz, settings.choices.frequencyUnit);
}

struct ErrorCase {
  std::string text;
  std::string message;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the message instead of
// the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.message;
}

class LayoutErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(LayoutErrorTest, NamesTheFileAndTheLine) {
  ConversionSettings settings;
  // A valid value set beforehand; ParseLayout must fail without touching it, even where earlier
  // entries of the text were read well.
  settings.columns[Field::kCall] = {1, 5};
  EXPECT_EQ(GetParam().message, ParseLayout(GetParam().text, "may.toml", settings).message());
  EXPECT_EQ(std::optional<std::size_t>(5), settings.columns[Field::kCall].end) << "a failed read changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutErrorTest,
    testing::Values(
        ErrorCase{"[columns]\nday = [0, 2]\ndya = [2, 4]\n", "may.toml:3: unknown column \"dya\""},
        ErrorCase{"[columns]\nday = \"0:2\"\n",
                  "may.toml:2: column \"day\" must be [START, END], or a field reference such as 3, \"3-4\" or "
                  "\"3[0:4]\" (fields count from 1)"},
        ErrorCase{"[columns]\nday = [0, 2]\ncall = 9\n",
                  "may.toml:3: column \"call\" is a field reference (9), but the source is fixed columns: give it "
                  "as START:END, or choose the source type words or csv"},
        ErrorCase{"[columns]\nday = [0, 2]\n[source]\ntype = \"csv\"\n",
                  "may.toml:2: column \"day\" is a column range (0:2), but the source is csv: give it as a field "
                  "reference such as 3, 3-4 or 3[0:4]"},
        ErrorCase{"[source]\nseparator = \";;\"\n",
                  "may.toml:2: choice \"separator\" is \";;\", which is not one character other than a quote, or the word tab"},
        ErrorCase{"[source]\ntype = \"cvs\"\n",
                  "may.toml:2: choice \"type\" is \"cvs\"; it must be one of \"fixed\", \"words\", \"csv\""},
        ErrorCase{"[columns]\nday = [-1, 2]\n",
                  "may.toml:2: column \"day\" must be [START, END], two whole numbers from 0 up"},
        ErrorCase{"[choices]\n\nband = \"11M\"\n",
                  "may.toml:3: choice \"band\" is \"11M\"; it must be one of \"160M\", \"80M\", "
                  "\"40M\", \"30M\", \"20M\", \"17M\", \"15M\", \"12M\", \"10M\", \"6M\", \"2M\", \"2190M\", "
                  "\"630M\", \"560M\", \"60M\", \"8M\", \"5M\", \"4M\", \"1.25M\", \"70CM\", \"33CM\", \"23CM\", "
                  "\"13CM\", \"9CM\", \"6CM\", \"3CM\", \"1.25CM\", \"6MM\", \"4MM\", \"2.5MM\", \"2MM\", \"1MM\", "
                  "\"SUBMM\""},
        ErrorCase{"[choices]\ndate = 2023-02-29\n",
                  "may.toml:2: Error while parsing date: expected day between 1 and 28 (inclusive), saw 29"},
        ErrorCase{"[choices]\ndate = 0999-01-01\n", "may.toml:2: choice \"date\" is \"0999-01-01\", which is no date; write it YYYY-MM-DD, such as 2024-03-09"},
        ErrorCase{"[choices]\ndate = \"yesterday\"\n",
                  "may.toml:2: choice \"date\" is \"yesterday\", which is no date; write it YYYY-MM-DD, such as 2024-03-09"},
        ErrorCase{"[choices]\nsrx-delete-spaces = \"yes\"\n",
                  "may.toml:2: choice \"srx-delete-spaces\" must be true or false"},
        ErrorCase{"[choice]\n",
                  "may.toml:1: unknown section \"choice\"; a layout has [source], [columns], [choices], [band-labels] and [mode-labels]"}));


}  // namespace
}  // namespace quenlo
