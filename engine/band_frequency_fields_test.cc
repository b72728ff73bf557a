/*
 * Lays out band and frequency texts as fixed-width lines, runs the classic step on each and
 * compares the written tags, the good or bad verdict and, for lines without a band, the
 * explanation. Each parameterized case holds only texts and a unit; the test body turns them into
 * columns and a padded line, so a case fully describes its input. Two further tests guard the FREQ
 * buffer that is reused from value to value, one through the step under both rule sets, one by
 * calling MhzTextOfKhzDigits directly.
 */
#include "engine/band_frequency_fields.h"

#include <gtest/gtest.h>

#include "engine/band_reading.h"
#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

// Within this unnamed namespace these hide the kMhz and kKhz of bands.h, which count hertz. Used
// after its closing brace but still inside quenlo, the bare names would be ambiguous.
constexpr FrequencyUnit kMhz = FrequencyUnit::kMhz;
constexpr FrequencyUnit kKhz = FrequencyUnit::kKhz;

struct BandCase {
  FrequencyUnit unit;
  std::string_view band;       // the band column; empty: no band column set
  std::string_view frequency;  // the frequency column
  std::string_view record;
  // Independent of record: "146.520" still writes its FREQ although the line, left without a band,
  // is bad.
  bool valid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BandCase's namespace; a
// failing case then shows its inputs.
void PrintTo(const BandCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << (c.unit == FrequencyUnit::kMhz ? "MHz" : "kHz") << " band '" << c.band << "' frequency '" << c.frequency << "'";
}

class BandAndFrequencyTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandAndFrequencyTest, WritesBandAndFrequencyInMhz) {
  const BandCase& c = GetParam();
  ConversionSettings settings;
  // The expectations depend on the classic prefixes: 146.520 MHz lies within ADIF's 2M edges, but
  // begins with neither "144." nor "145.", so it gets no band here.
  settings.choices.rules = RuleSet::kClassic;
  settings.choices.frequencyUnit = c.unit;
  // Columns are a start and an end offset, the end excluded. An empty band leaves the column
  // unset, which is not the same as a column of blanks.
  if (!c.band.empty()) settings.columns[Field::kBand] = {0, 6};
  settings.columns[Field::kFrequency] = {6, 20};
  std::string line(c.band);
  // Pads the band text so that the frequency starts at offset 6, where its column begins. A band
  // text of more than six characters would be cut here.
  line.resize(6, ' ');
  line += c.frequency;
  EXPECT_EQ((StepOutput{std::string(c.record), c.valid}), RunStep(AppendBandAndFrequency, settings, line));
}

// "7" becomes "7.000", which fits 40M's prefix "7.", while noDecimalPoint keeps the made-up
// decimals out of FREQ. In "3.525MHz" the cut to three decimals also removes the unit.
INSTANTIATE_TEST_SUITE_P(
    MhzWithoutBandColumn, BandAndFrequencyTest,
    testing::Values(BandCase{kMhz, "", "3.525", "<BAND:3>80M <FREQ:5>3.525 ", true},
                    BandCase{kMhz, "", "3,525", "<BAND:3>80M <FREQ:5>3.525 ", true},
                    BandCase{kMhz, "", "3.52", "<BAND:3>80M <FREQ:4>3.52 ", true},
                    BandCase{kMhz, "", "3.525MHz", "<BAND:3>80M <FREQ:5>3.525 ", true},
                    BandCase{kMhz, "", "14.07012", "<BAND:3>20M <FREQ:6>14.070 ", true},
                    BandCase{kMhz, "", "144.300", "<BAND:2>2M <FREQ:7>144.300 ", true},
                    BandCase{kMhz, "", "1.825", "<BAND:4>160M <FREQ:5>1.825 ", true},
                    BandCase{kMhz, "", "29.600", "<BAND:3>10M <FREQ:6>29.600 ", true},
                    // Without a separator the value only names the band.
                    BandCase{kMhz, "", "7", "<BAND:3>40M ", true},
                    // A short decimal comma is read as a point too.
                    BandCase{kMhz, "", "3,52", "<BAND:3>80M <FREQ:4>3.52 ", true},
                    BandCase{kMhz, "", "146.520", "<FREQ:7>146.520 ", false},
                    BandCase{kMhz, "", "", "", false}));

// In kHz, 20M and 2M share the prefix "14" and only the digit count parts them: "144300" has six
// digits where 20M wants five, so it contradicts a 20M column. "29.600" agrees with 10M through
// that band's second prefix.
INSTANTIATE_TEST_SUITE_P(
    BandColumn, BandAndFrequencyTest,
    testing::Values(BandCase{kMhz, "20m", "", "<BAND:3>20M ", true},
                    BandCase{kMhz, " 20 M", "", "<BAND:3>20M ", true},
                    BandCase{kMhz, "M20", "", "<BAND:3>20M ", true},
                    BandCase{kMhz, " 160m", "", "<BAND:4>160M ", true},
                    BandCase{kMhz, "0020M", "", "", false}, BandCase{kMhz, "2 0M", "", "<BAND:3>20M ", true},
                    // Not band numbers: the frequency decides.
                    BandCase{kMhz, "020", "7.050", "<BAND:3>40M <FREQ:5>7.050 ", true},
                    BandCase{kMhz, "20.0", "", "", false}, BandCase{kMhz, "20mm", "", "", false},
                    BandCase{kMhz, "70cm", "", "", false},
                    BandCase{kMhz, "20M", "14.070", "<BAND:3>20M <FREQ:6>14.070 ", true},
                    // A frequency that contradicts the band column is left out; the line stays good.
                    BandCase{kMhz, "20M", "7.050", "<BAND:3>20M ", true},
                    BandCase{kMhz, "20M", "144.300", "<BAND:3>20M ", true},
                    BandCase{kMhz, "2M", "14.070", "<BAND:2>2M ", true},
                    BandCase{kMhz, "10M", "28.500", "<BAND:3>10M <FREQ:6>28.500 ", true},
                    BandCase{kMhz, "10M", "29.600", "<BAND:3>10M <FREQ:6>29.600 ", true},
                    BandCase{kMhz, "20M", "14", "<BAND:3>20M ", true},
                    BandCase{kMhz, "20M", "14,07", "<BAND:3>20M <FREQ:5>14.07 ", true},
                    BandCase{kKhz, "2M", "144300", "<BAND:2>2M <FREQ:7>144.300 ", true},
                    BandCase{kKhz, "20M", "144300", "<BAND:3>20M ", true},
                    BandCase{kKhz, "20M", "14025", "<BAND:3>20M <FREQ:6>14.025 ", true},
                    BandCase{kKhz, "160M", "3525", "<BAND:4>160M ", true}));

// Digit counts decide between shared prefixes: "1825" has four and is 160M, "18100" has five and
// is 17M. "1402" fits neither 20M's five nor 2M's six, so its digits are written without a point
// and the line is bad. 40M takes any count and puts one digit before the point, so "702312" gives
// "7.023"; "3" has nothing left to follow its point.
INSTANTIATE_TEST_SUITE_P(
    KhzWithoutBandColumn, BandAndFrequencyTest,
    testing::Values(BandCase{kKhz, "", "1825", "<BAND:4>160M <FREQ:5>1.825 ", true},
                    BandCase{kKhz, "", "18100", "<BAND:3>17M <FREQ:6>18.100 ", true},
                    BandCase{kKhz, "", "14025", "<BAND:3>20M <FREQ:6>14.025 ", true},
                    BandCase{kKhz, "", "144300", "<BAND:2>2M <FREQ:7>144.300 ", true},
                    BandCase{kKhz, "", "1402", "<FREQ:4>1402 ", false},
                    BandCase{kKhz, "", "3525", "<BAND:3>80M <FREQ:5>3.525 ", true},
                    BandCase{kKhz, "", "702312", "<BAND:3>40M <FREQ:5>7.023 ", true},
                    BandCase{kKhz, "", "3", "<BAND:3>80M <FREQ:2>3. ", true},
                    BandCase{kKhz, "", "3525.5", "", false}, BandCase{kKhz, "", "3525k", "", false},
                    // Spaces around the digits or between them.
                    BandCase{kKhz, "", "  14025", "<BAND:3>20M <FREQ:6>14.025 ", true},
                    BandCase{kKhz, "", "14 025", "<BAND:3>20M <FREQ:6>14.025 ", true}));

// One record converts every line of a run, its FREQ written into storage
// kept from line to line: a FREQ shorter than the line before's stands at
// its own length.
class FrequencyInTurnTest : public testing::TestWithParam<RuleSet> {};

TEST_P(FrequencyInTurnTest, EachLineHasItsOwnFrequency) {
  ConversionSettings settings;
  settings.choices.rules = GetParam();
  settings.choices.frequencyUnit = kKhz;
  settings.columns[Field::kFrequency] = {0, 12};
  FixedColumnCutter cutter(settings.columns, Encoding::kWindows1252);
  LineState state(cutter.texts());
  // The longest value comes first: "7.023" written over "144.300" would read "7.02300" if the
  // earlier length were kept.
  constexpr std::pair<std::string_view, std::string_view> kLines[] = {
      {"144300", "144.300"}, {"7023", "7.023"}, {" 14025 ", "14.025"}, {"1830", "1.830"}, {"28500", "28.500"}};
  for (const auto& [line, freq] : kLines) {
    // A failed cut ends the test, since the comparisons below would no longer belong to this line.
    ASSERT_TRUE(cutter.Cut(line));
    state.record.Clear();
    AppendBandAndFrequency(settings.choices, state);
    EXPECT_EQ(freq, state.record[AdifField::kFreq].value) << line;
  }
}

// One list of expected texts serves both rule sets because each value lies within its band's edges
// and also fits that band's classic prefix and digit count.
INSTANTIATE_TEST_SUITE_P(Rules, FrequencyInTurnTest, testing::Values(RuleSet::kClassic, RuleSet::kWide));

// FREQ from kHz digits of every length: four to eight digits are written by
// overlapping moves, the rest one by one; the point always stands before
// the last three, whatever the text before in the same storage.
TEST(MhzTextTest, PutsThePointBeforeTheLastThreeDigits) {
  // "14025" takes the overlapping path: "1402" at 0, "4025" at 1, then ".025" at 2. "07023" has a
  // usual length too, but its leading zero sends it to the digit loop. "000" is stripped to a
  // single "0" and then padded back to three decimals. "1830" follows nine digits to show that no
  // old tail remains.
  constexpr std::pair<std::string_view, std::string_view> kDigits[] = {
      {"7", "0.007"},          {"475", "0.475"},          {"7023", "7.023"},
      {"14025", "14.025"},     {"144300", "144.300"},     {"1296000", "1296.000"},
      {"10368100", "10368.100"}, {"241000000", "241000.000"}, {"1830", "1.830"},
      {"07023", "7.023"},      {"0475", "0.475"},         {"000", "0.000"}};
  std::string freq;
  // The returned view points into freq, so it has to be compared before the next call overwrites
  // it.
  for (const auto& [digits, text] : kDigits) EXPECT_EQ(text, MhzTextOfKhzDigits(digits, freq)) << digits;
}

// "146.520" fits no classic band and would make the line bad if the band were inferred; with a
// fixed band the line stays good and the frequency is left out.
TEST(FixedBandTest, WritesOnlyTheBandAndNeverMakesTheLineBad) {
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.columns[Field::kFrequency] = {0, 8};
  for (const BandEntry& band : BandPrefixTable) {
    settings.choices.bandChoice = band.band;
    std::string expected;
    // AppendTag works out the length in the tag, as the names run from two characters ("6M") to
    // four ("160M").
    AppendTag(expected, "BAND", band.name);
    EXPECT_EQ((StepOutput{expected, true}), RunStep(AppendBandAndFrequency, settings, "146.520"));
  }
}

struct NoBandCase {
  FrequencyUnit unit;
  std::string_view band;       // the band column (1-6); empty: not set
  std::string_view frequency;  // the frequency column (7-20); empty: not set
  // The number after "BAND:" is a position in the line counted from 1: the first character that is
  // not a space (" 70cm" gives 2), or the column's start when it is blank. With both columns set,
  // the band column's position is given.
  std::string_view problems;
};

void PrintTo(const NoBandCase& c, std::ostream* os) { *os << c.problems; }

class NoBandReasonTest : public testing::TestWithParam<NoBandCase> {};

TEST_P(NoBandReasonTest, SaysWhatEachColumnHeld) {
  const NoBandCase& c = GetParam();
  ConversionSettings settings;
  settings.choices.rules = RuleSet::kClassic;
  settings.choices.frequencyUnit = c.unit;
  // Tested on the case's own text, before "-" is turned into blanks, so a blank column is still
  // set and gets its clause in the message; an unset one is not mentioned.
  if (!c.band.empty()) settings.columns[Field::kBand] = {0, 6};
  if (!c.frequency.empty()) settings.columns[Field::kFrequency] = {6, 20};
  std::string line(c.band == "-" ? "" : c.band);
  line.resize(6, ' ');
  // For "-" the line ends at offset 6, just where the frequency column starts, and the column must
  // still be reported as empty.
  line += c.frequency == "-" ? "" : c.frequency;
  EXPECT_EQ(c.problems, RunStepExplained(AppendBandAndFrequency, settings, line).problems);
}

// "-" stands for a column that is set but blank.
INSTANTIATE_TEST_SUITE_P(
    Reasons, NoBandReasonTest,
    testing::Values(
        NoBandCase{kMhz, "", "146.520", "BAND:7: no band: frequency \"146.520\" fits no band"},
        NoBandCase{kKhz, "", " 7.050", "BAND:8: no band: frequency \"7.050\" is not a whole number of kHz"},
        NoBandCase{kKhz, "", "1402", "BAND:7: no band: frequency \"1402\" fits no band"},
        NoBandCase{kMhz, "", "-", "BAND:7: no band: frequency is empty"},
        NoBandCase{kMhz, " 70cm", "", "BAND:2: no band: band column \"70cm\" is not a band"},
        NoBandCase{kMhz, "-", "", "BAND:1: no band: band column is empty"},
        NoBandCase{kMhz, "99", "146.5",
                   "BAND:1: no band: band column \"99\" is not a band, frequency \"146.5\" fits no band"},
        NoBandCase{kMhz, "-", "-", "BAND:1: no band: band column is empty, frequency is empty"}));

}  // namespace
}  // namespace quenlo
