// The wide rules, one table per family of notations real logs use.
#include <gtest/gtest.h>

#include "engine/band_frequency_fields.h"
#include "engine/band_reading.h"
#include "engine/date_time_fields.h"
#include "engine/field_step_test_support.h"
#include "engine/mode_call_report_fields.h"

namespace quenlo {
namespace {

// Fills up with spaces on the right, and cuts a text longer than the width, because resize does
// both. FrequencyByEdgesTest needs the exact width, so that the frequency starts at the same place
// with any band text.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(width, ' ');
  return padded;
}

// One column text and the band name it should give.
struct LabelCase {
  std::string_view text;
  std::string_view band;  // empty: no band
};

// Has to stand in the same namespace as its type, or GoogleTest does not find it and falls back to
// its own way of printing the value.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << "'" << c.text << "'"; }

class BandColumnTest : public testing::TestWithParam<LabelCase> {};

// Passes an empty label table, so the built-in readings alone decide. A missing band is compared
// as empty text, which lets the table use one column for both outcomes.
TEST_P(BandColumnTest, ReadsTheBandALogMeans) {
  const std::optional<Band> band = BandOfLabel(GetParam().text, {});
  EXPECT_EQ(GetParam().band, band ? BandName(*band) : "");
}

// A bare number that is a metre band is read as one before it is tried as MHz: 20 gives 20M, and
// 1.25 gives 1.25M. The unit may be in either case and may stand after a space.
INSTANTIATE_TEST_SUITE_P(
    MetreBands, BandColumnTest,
    testing::Values(LabelCase{"20", "20M"}, LabelCase{"20m", "20M"}, LabelCase{" 20 M", "20M"},
                    LabelCase{"2190m", "2190M"}, LabelCase{"630", "630M"}, LabelCase{"60m", "60M"},
                    LabelCase{"1.25m", "1.25M"}, LabelCase{"1.25", "1.25M"}, LabelCase{"4m", "4M"},
                    // The classic forms stay what they were.
                    LabelCase{"M20", "20M"}, LabelCase{"2", "2M"}, LabelCase{"6", "6M"}));

// The unit separates bands that share a number: 6mm is 6MM while a bare 6 is 6M, and 1.25cm is
// 1.25CM while a bare 1.25 is 1.25M.
INSTANTIATE_TEST_SUITE_P(
    CentimetreAndMillimetreBands, BandColumnTest,
    testing::Values(LabelCase{"70cm", "70CM"}, LabelCase{"23CM", "23CM"}, LabelCase{"1.25cm", "1.25CM"},
                    LabelCase{"6mm", "6MM"}, LabelCase{"2.5MM", "2.5MM"}, LabelCase{"submm", "SUBMM"},
                    // Without its unit 70 is a frequency, and 6 a metre band.
                    LabelCase{"70 cm", "70CM"}, LabelCase{"33cm", "33CM"}));

// A full unit makes the text a frequency, which must lie inside a band's edges. So 1.2GHz, 1200
// MHz, gives none, as 23CM starts at 1240 MHz, while the contest form 1.2G below does name that
// band. 14MHz and 3.5MHz sit on a lower edge and still count. 30MHz lies above the end of 10M at
// 29.7 MHz.
INSTANTIATE_TEST_SUITE_P(
    FrequenciesWithUnits, BandColumnTest,
    testing::Values(LabelCase{"14MHz", "20M"}, LabelCase{"144 MHz", "2M"}, LabelCase{"3.5MHz", "80M"},
                    LabelCase{"1.2GHz", ""}, LabelCase{"1.296GHz", "23CM"}, LabelCase{"10.368 GHz", "3CM"},
                    LabelCase{"475kHz", "630M"}, LabelCase{"7 MHZ", "40M"}, LabelCase{"146.5MHz", "2M"},
                    LabelCase{"30MHz", ""}));

// A number that is no metre band is tried as MHz: 50 gives 6M and 10368 gives 3CM. The order
// matters for numbers that would make sense both ways; 2 and 6 stay metre bands, as the first
// table pins.
INSTANTIATE_TEST_SUITE_P(
    BareNumbersAsMhz, BandColumnTest,
    testing::Values(LabelCase{"50", "6M"}, LabelCase{"70", "4M"}, LabelCase{"144", "2M"}, LabelCase{"222", "1.25M"},
                    LabelCase{"432", "70CM"}, LabelCase{"902", "33CM"}, LabelCase{"1296", "23CM"},
                    LabelCase{"7", "40M"}, LabelCase{"14", "20M"}, LabelCase{"21", "15M"}, LabelCase{"28", "10M"},
                    LabelCase{"3.5", "80M"}, LabelCase{"5.357", "60M"}, LabelCase{"10368", "3CM"},
                    // 24, 18 and 35 MHz lie in no band, and no metre band has these numbers.
                    LabelCase{"24", ""}, LabelCase{"18", ""}, LabelCase{"35", ""}));

// These forms name a band and are not measured against its edges: 1.2G gives 23CM although 1200
// MHz lies below it, and 75G gives 4MM just as 76G does.
INSTANTIATE_TEST_SUITE_P(
    ContestGhzForms, BandColumnTest,
    testing::Values(LabelCase{"1.2G", "23CM"}, LabelCase{"2.3G", "13CM"}, LabelCase{"3.4G", "9CM"},
                    LabelCase{"5.7G", "6CM"}, LabelCase{"10G", "3CM"}, LabelCase{"24G", "1.25CM"},
                    LabelCase{"47G", "6MM"}, LabelCase{"75G", "4MM"}, LabelCase{"76G", "4MM"},
                    LabelCase{"122G", "2.5MM"}, LabelCase{"134G", "2MM"}, LabelCase{"241G", "1MM"},
                    LabelCase{"10g", "3CM"},
                    // Loggers that leave out the G below 10 GHz.
                    LabelCase{"1.2", "23CM"}, LabelCase{"2.3", "13CM"}, LabelCase{"3.4", "9CM"},
                    LabelCase{"5.7", "6CM"}));

// A known number with the wrong unit (20mm), an unfinished unit (70c), a second decimal point, or
// a unit without a number must give no band, not the nearest guess. The long run of nines is
// larger than a 64-bit integer can hold, so the reader has to refuse it instead of wrapping round
// to some other value.
INSTANTIATE_TEST_SUITE_P(NoBand, BandColumnTest,
                         testing::Values(LabelCase{"", ""}, LabelCase{"11M", ""}, LabelCase{"UHF", ""},
                                         LabelCase{"20mm", ""}, LabelCase{"70c", ""}, LabelCase{"1.2.3", ""},
                                         LabelCase{"99999999999999999999G", ""}, LabelCase{"G", ""},
                                         LabelCase{"cm", ""}));

// Like LabelCase, but read with the label table that the test fills.
struct TableCase {
  std::string_view text;
  std::string_view band;
};

class BandLabelTableTest : public testing::TestWithParam<TableCase> {};

// The table wins over every reading and ignores case and spaces.
TEST_P(BandLabelTableTest, WinsOverEveryReading) {
  // The last two calls must keep their order: 20m and 20M are the same label, and the later call
  // replaces the band of the earlier one, so 20 M gives 17M.
  std::vector<BandLabel> labels;
  AddBandLabel(labels, "70", Band::k70cm);
  AddBandLabel(labels, "U H F", Band::k70cm);
  AddBandLabel(labels, "2", Band::k2m);
  AddBandLabel(labels, "20m", Band::k20m);
  AddBandLabel(labels, "20M", Band::k17m);  // given again: the newer band
  const std::optional<Band> band = BandOfLabel(GetParam().text, labels);
  EXPECT_EQ(GetParam().band, band ? BandName(*band) : "");
}

// Without the table 70 would be read as 70 MHz, 4M, so its 70CM shows that the table is asked
// first. A text the table lacks still gets the usual reading: 144 gives 2M. VHF is in neither and
// gives no band.
INSTANTIATE_TEST_SUITE_P(Labels, BandLabelTableTest,
                         testing::Values(TableCase{"70", "70CM"}, TableCase{" 7 0 ", "70CM"}, TableCase{"uhf", "70CM"},
                                         TableCase{"UHF", "70CM"}, TableCase{"20 M", "17M"}, TableCase{"2", "2M"},
                                         TableCase{"144", "2M"}, TableCase{"VHF", ""}));

// One line with a band and a frequency column, and what the step should write and report. The
// problems are one text, with a line break between two of them.
struct FrequencyCase {
  FrequencyUnit unit;
  std::string_view band;       // the band column; empty: not set
  std::string_view frequency;  // the frequency column
  std::string_view record;
  std::string_view problems;  // as --explain names them
};

void PrintTo(const FrequencyCase& c, std::ostream* os) {
  *os << (c.unit == FrequencyUnit::kMhz ? "MHz" : "kHz") << " band '" << c.band << "' frequency '" << c.frequency
      << "'";
}

class FrequencyByEdgesTest : public testing::TestWithParam<FrequencyCase> {};

// The line is laid out with the band in columns 0 to 8 and the frequency from 8 on. Problems count
// columns from 1, hence BAND:1 and FREQ:9. With an empty band text the range is not set at all,
// yet the padding stays, so the frequency does not move.
TEST_P(FrequencyByEdgesTest, FindsTheBandByValue) {
  const FrequencyCase& c = GetParam();
  ConversionSettings settings;
  // With this form at most three decimals of the MHz value are kept; AdifForm::kAdif3 allows six
  // and would change the expected FREQ.
  settings.choices.adifForm = AdifForm::kClassic;  // the FREQ these cases pin
  settings.choices.frequencyUnit = c.unit;
  if (!c.band.empty()) settings.columns[Field::kBand] = {0, 8};
  settings.columns[Field::kFrequency] = {8, 24};
  const StepResult result =
      RunStepExplained(AppendBandAndFrequency, settings, Padded(c.band, 8) + std::string(c.frequency));
  EXPECT_EQ(c.record, result.record);
  EXPECT_EQ(c.problems, result.problems);
}

// Short names for the tables below. Here they are units of a column; in
// engine/wide_band_frequency_fields.cc the name kKhz is a factor that turns kHz into hertz.
constexpr FrequencyUnit kKhz = FrequencyUnit::kKhz;
constexpr FrequencyUnit kMhz = FrequencyUnit::kMhz;

// The value moves three places to become MHz, with a zero in front where needed: 475 gives 0.475.
// Surplus decimals are cut and not rounded, so 14025.7 gives 14.025, not 14.026. Spaces inside the
// value are dropped, as in 70 23. A designator such as 50 sets BAND but writes no FREQ, since it
// gives no exact frequency. A value that is no number is quoted in its problem, while a number is
// shown with its unit.
INSTANTIATE_TEST_SUITE_P(
    KhzColumn, FrequencyByEdgesTest,
    testing::Values(FrequencyCase{kKhz, "", "14025", "<BAND:3>20M <FREQ:6>14.025 ", ""},
                    FrequencyCase{kKhz, "", "07023", "<BAND:3>40M <FREQ:5>7.023 ", ""},
                    FrequencyCase{kKhz, "", "00475", "<BAND:4>630M <FREQ:5>0.475 ", ""},
                    FrequencyCase{kKhz, "", "  7023", "<BAND:3>40M <FREQ:5>7.023 ", ""},
                    FrequencyCase{kKhz, "", "70 23", "<BAND:3>40M <FREQ:5>7.023 ", ""},
                    FrequencyCase{kKhz, "", "1830", "<BAND:4>160M <FREQ:5>1.830 ", ""},
                    FrequencyCase{kKhz, "", "475", "<BAND:4>630M <FREQ:5>0.475 ", ""},
                    FrequencyCase{kKhz, "", "5357", "<BAND:3>60M <FREQ:5>5.357 ", ""},
                    FrequencyCase{kKhz, "", "144300", "<BAND:2>2M <FREQ:7>144.300 ", ""},
                    FrequencyCase{kKhz, "", "14025.7", "<BAND:3>20M <FREQ:6>14.025 ", ""},
                    FrequencyCase{kKhz, "", "14074,123", "<BAND:3>20M <FREQ:6>14.074 ", ""},
                    // The band edges are part of the band.
                    FrequencyCase{kKhz, "", "14350", "<BAND:3>20M <FREQ:6>14.350 ", ""},
                    FrequencyCase{kKhz, "", "14351", "", "FREQ:9: 14351 kHz lies in no band"},
                    // Read by value, not by the first digits.
                    FrequencyCase{kKhz, "", "30000", "", "FREQ:9: 30000 kHz lies in no band"},
                    FrequencyCase{kKhz, "", "3400", "", "FREQ:9: 3400 kHz lies in no band"},
                    FrequencyCase{kKhz, "", "10200", "", "FREQ:9: 10200 kHz lies in no band"},
                    // A unit written in the value wins.
                    FrequencyCase{kKhz, "", "14.025 MHz", "<BAND:3>20M <FREQ:6>14.025 ", ""},
                    FrequencyCase{kKhz, "", "10.368GHz", "<BAND:3>3CM <FREQ:9>10368.000 ", ""},
                    // Contest designators: a band and no frequency.
                    FrequencyCase{kKhz, "", "50", "<BAND:2>6M ", ""},
                    FrequencyCase{kKhz, "", "70", "<BAND:2>4M ", ""},
                    FrequencyCase{kKhz, "", "144", "<BAND:2>2M ", ""},
                    FrequencyCase{kKhz, "", "432", "<BAND:4>70CM ", ""},
                    FrequencyCase{kKhz, "", "1.2G", "<BAND:4>23CM ", ""},
                    FrequencyCase{kKhz, "", "10G", "<BAND:3>3CM ", ""},
                    FrequencyCase{kKhz, "", "24G", "<BAND:6>1.25CM ", ""},
                    FrequencyCase{kKhz, "", "LIGHT", "", "FREQ:9: \"LIGHT\" is not a frequency"},
                    FrequencyCase{kKhz, "", "", "", "FREQ:9: frequency is empty"}));

// The decimals stay as written up to the third: 3.52 is not filled up to 3.520, and 146.520 keeps
// its zero. Zeros in front go, so 0014.070 becomes 14.070. A comma works as the decimal point. A
// unit in the value beats the column's, so 7023 kHz is read as 7.023 MHz.
INSTANTIATE_TEST_SUITE_P(
    MhzColumn, FrequencyByEdgesTest,
    testing::Values(FrequencyCase{kMhz, "", "14.074123", "<BAND:3>20M <FREQ:6>14.074 ", ""},
                    FrequencyCase{kMhz, "", "3.52", "<BAND:3>80M <FREQ:4>3.52 ", ""},
                    FrequencyCase{kMhz, "", "3,525", "<BAND:3>80M <FREQ:5>3.525 ", ""},
                    FrequencyCase{kMhz, "", "5.357", "<BAND:3>60M <FREQ:5>5.357 ", ""},
                    FrequencyCase{kMhz, "", "1296.2", "<BAND:4>23CM <FREQ:6>1296.2 ", ""},
                    FrequencyCase{kMhz, "", "146.520", "<BAND:2>2M <FREQ:7>146.520 ", ""},
                    FrequencyCase{kMhz, "", "0014.070", "<BAND:3>20M <FREQ:6>14.070 ", ""},
                    FrequencyCase{kMhz, "", "7023 kHz", "<BAND:3>40M <FREQ:5>7.023 ", ""},
                    // Whole MHz name a band and are not written.
                    FrequencyCase{kMhz, "", "7", "<BAND:3>40M ", ""},
                    FrequencyCase{kMhz, "", "144", "<BAND:2>2M ", ""},
                    FrequencyCase{kMhz, "", "144.300", "<BAND:2>2M <FREQ:7>144.300 ", ""},
                    FrequencyCase{kMhz, "", "18", "", "FREQ:9: 18 MHz lies in no band"},
                    FrequencyCase{kMhz, "", "1.2G", "<BAND:4>23CM ", ""}));

// When the columns disagree, as with 40m and 14025, the band column wins and FREQ is dropped with
// a note, which is not a problem, so the problems stay empty. An empty frequency or an unknown
// band such as 11m is no problem either while the other column gives a band. When both fail, each
// column that is set reports its own problem, the band first.
INSTANTIATE_TEST_SUITE_P(
    WithBandColumn, FrequencyByEdgesTest,
    testing::Values(FrequencyCase{kKhz, "20m", "14025", "<BAND:3>20M <FREQ:6>14.025 ", ""},
                    // A frequency outside the column's band is left out; the line stays good.
                    FrequencyCase{kKhz, "40m", "14025", "<BAND:3>40M ", ""},
                    FrequencyCase{kMhz, "20", "144.300", "<BAND:3>20M ", ""},
                    FrequencyCase{kKhz, "70cm", "432100", "<BAND:4>70CM <FREQ:7>432.100 ", ""},
                    FrequencyCase{kKhz, "432", "", "<BAND:4>70CM ", ""},
                    // No band from the column: the frequency decides.
                    FrequencyCase{kKhz, "11m", "7023", "<BAND:3>40M <FREQ:5>7.023 ", ""},
                    FrequencyCase{kKhz, "35", "30000", "",
                                  "BAND:1: \"35\" is no band; add it with --band-label 35=BAND\n"
                                  "FREQ:9: 30000 kHz lies in no band"}));

// A time as logged, its format, and the expected field. The validity is stated separately because
// a bad time can still be written.
struct TimeCase {
  TimeFormat format;
  std::string_view time;
  std::string_view record;
  bool valid;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << "'" << c.time << "'"; }

class WideTimeTest : public testing::TestWithParam<TimeCase> {};

// The column is ten wide, which leaves room for hh:mm:ss with a space on both sides.
TEST_P(WideTimeTest, DropsTheSeconds) {
  const TimeCase& c = GetParam();
  ConversionSettings settings;
  // The expected values are the four-digit hhmm form, so the ADIF form is fixed here and not left
  // to the default.
  settings.choices.adifForm = AdifForm::kClassic;  // the TIME_ON these cases pin
  settings.choices.timeFormat = c.format;
  settings.columns[Field::kTime] = {0, 10};
  EXPECT_EQ((StepOutput{std::string(c.record), c.valid}), RunStep(AppendTimeOn, settings, c.time));
}

constexpr TimeFormat kColon = TimeFormat::kHhColonMm;

// Seconds are cut, not rounded: 23:59:59 gives 2359 and does not run into the next day. A
// one-digit hour gets a zero, 8 to 08. A time of the right shape but out of range, such as
// 24:00:00 or 18:60:00, is written and makes the line bad; one of the wrong shape, such as
// 18:02:5, leaves an empty field as well.
INSTANTIATE_TEST_SUITE_P(
    Times, WideTimeTest,
    testing::Values(TimeCase{kColon, "18:02:05", "<TIME_ON:4>1802 ", true},
                    TimeCase{kColon, "8:02:05", "<TIME_ON:4>0802 ", true},
                    TimeCase{kColon, " 18:02:05 ", "<TIME_ON:4>1802 ", true},
                    TimeCase{kColon, "18.02.05", "<TIME_ON:4>1802 ", true},
                    TimeCase{kColon, "18:02", "<TIME_ON:4>1802 ", true},
                    TimeCase{kColon, "23:59:59", "<TIME_ON:4>2359 ", true},
                    TimeCase{kColon, "24:00:00", "<TIME_ON:4>2400 ", false},
                    TimeCase{kColon, "18:60:00", "<TIME_ON:4>1860 ", false},
                    TimeCase{kColon, "18:02:5", "<TIME_ON:0> ", false},
                    TimeCase{TimeFormat::kHhmm, "180205", "<TIME_ON:4>1802 ", true}));

struct DateCase {
  std::string_view format;
  std::string_view written;
  // The year for formats that have none, such as MON DD; the other cases pass 0.
  int fixedYear;
  std::string_view record;
  std::string_view problems;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.format << " '" << c.written << "'"; }

class DateColumnTest : public testing::TestWithParam<DateCase> {};

// Two spaces come before the date and the range starts at 2, so problems name column 3. This shows
// that the position comes from the column and not from the start of the line.
TEST_P(DateColumnTest, ReadsTheDateByItsFormat) {
  const DateCase& c = GetParam();
  ConversionSettings settings;
  settings.columns[Field::kDate] = {2, 20};
  // The result of Parse is used at once, so a case's format must be one that Parse accepts;
  // refused patterns belong in DatePatternTest.
  settings.choices.dateFormat = *DatePattern::Parse(c.format);
  settings.choices.fixedYear = c.fixedYear;
  const StepResult result = RunStepExplained(AppendQsoDate, settings, "  " + std::string(c.written));
  EXPECT_EQ(c.record, result.record);
  EXPECT_EQ(c.problems, result.problems);
}

// Two-digit years are placed in a century: 22 gives 2022, while 50 gives 1950 and 99 gives 1999.
// Month names are read in any of the cases shown, short or in full. The pattern itself may be in
// lower case.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateColumnTest,
    testing::Values(DateCase{"YYYYMMDD", "20221227", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"YYYY-MM-DD", "2022-12-27", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"YYYY/MM/DD", "2022/12/27", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"YYMMDD", "221227", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"YYMMDD", "991231", 0, "<QSO_DATE:8>19991231 ", ""},
                    DateCase{"DD/MM/YYYY", "27/12/2022", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"MM/DD/YYYY", "12/27/2022", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"DD.MM.YYYY", "27.12.2022", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"DD-MON-YY", "27-Dec-22", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"DD-MON-YY", "27-DECEMBER-22", 0, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"MM/DD/YY", "12/27/50", 0, "<QSO_DATE:8>19501227 ", ""},
                    DateCase{"MON DD", "dec 27", 2022, "<QSO_DATE:8>20221227 ", ""},
                    DateCase{"dd.mm.yyyy", "27.12.2022", 0, "<QSO_DATE:8>20221227 ", ""}));

// Separators show where a part ends, so a single digit is enough and gets its zero: 1/5/2023 is 1
// May by DD/MM/YYYY, while 1/5/23 is 5 January by MM/DD/YY. In 202351 nothing tells month from
// day, so it is refused.
INSTANTIATE_TEST_SUITE_P(
    OneDigitBetweenSeparators, DateColumnTest,
    testing::Values(DateCase{"DD/MM/YYYY", "1/5/2023", 0, "<QSO_DATE:8>20230501 ", ""},
                    DateCase{"MM/DD/YY", "1/5/23", 0, "<QSO_DATE:8>20230105 ", ""},
                    DateCase{"YYYY-MM-DD", "2023-5-1", 0, "<QSO_DATE:8>20230501 ", ""},
                    // Without a separator every part has its width.
                    DateCase{"YYYYMMDD", "202351", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"202351\" is not YYYYMMDD"}));

// A date must fit the pattern to its last character, with the same separators, and must exist in
// the calendar. 29.02.2024 is the counterpart that passes, as 2024 is a leap year. A refused date
// leaves an empty QSO_DATE in the record, and the problem tells a wrong shape apart from a month
// or day that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Impossible, DateColumnTest,
    testing::Values(DateCase{"YYYY-MM-DD", "2023-13-01", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"2023-13-01\" has no month 13"},
                    DateCase{"DD.MM.YYYY", "30.02.2023", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"30.02.2023\" has no day 30 in its month"},
                    DateCase{"DD.MM.YYYY", "29.02.2024", 0, "<QSO_DATE:8>20240229 ", ""},
                    DateCase{"YYYY-MM-DD", "27/12/2022", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"27/12/2022\" is not YYYY-MM-DD"},
                    DateCase{"DD-MON-YY", "27-Dez-22", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"27-Dez-22\" is not DD-MON-YY"},
                    DateCase{"YYYY-MM-DD", "2022-12-27x", 0, "<QSO_DATE:0> ",
                             "QSO_DATE:3: date \"2022-12-27x\" is not YYYY-MM-DD"},
                    DateCase{"YYYY-MM-DD", "", 0, "<QSO_DATE:0> ", "QSO_DATE:3: date is empty"}));

// A pattern needs a month and a day, each given once, and at most one year. DD/MON/MM fails
// because MON and MM are both the month. The year may be missing, which hasYear tells the caller,
// so that a fixed year can be used.
TEST(DatePatternTest, RefusesPatternsWithoutTheirParts) {
  for (const std::string_view text : {"YYYY-MM", "MM-DD-DD", "YYYY-MM-DD-YY", "YYYY-MM-DDx", "DD/MON/MM", ""}) {
    EXPECT_FALSE(DatePattern::Parse(text)) << text;
  }
  EXPECT_FALSE(DatePattern::Parse("MON DD")->hasYear());
  EXPECT_TRUE(DatePattern::Parse("DD/MM/YY")->hasYear());
}

// Local date and time, the log's offset from UTC, and the record in UTC.
struct OffsetCase {
  std::string_view date;  // YYYY-MM-DD in the log
  std::string_view time;  // hhmm in the log
  std::string_view offset;
  std::string_view record;
};

void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.date << " " << c.time << " " << c.offset; }

class UtcOffsetTest : public testing::TestWithParam<OffsetCase> {};

// The offset is subtracted: at +02:00, 1200 becomes 1000, and 0130 becomes 2330 of the day before.
// Column 10 is the space between date and time, so the time starts at 11.
TEST_P(UtcOffsetTest, MovesDateAndTimeToUtc) {
  const OffsetCase& c = GetParam();
  ConversionSettings settings;
  settings.columns[Field::kDate] = {0, 10};
  settings.columns[Field::kTime] = {11, 15};
  settings.choices.utcOffset = *ParseUtcOffset(c.offset);
  // The offset comes last because it moves the date and time that the two steps before it have put
  // into the record.
  const auto step = [](const ConversionChoices& choices, LineState& state) {
    AppendQsoDate(choices, state);
    AppendTimeOn(choices, state);
    ApplyUtcOffset(choices, state);
  };
  EXPECT_EQ((StepOutput{std::string(c.record), true}),
            RunStep(step, settings, std::string(c.date) + " " + std::string(c.time)));
}

// The carry has to go through day, month and year. At +01:00, 0030 on 1 March becomes 2330 on 28
// February in 2023, but on 29 February in 2024. A negative offset moves forward: 2000 on 31
// December at -08:00 is 0400 on 1 January.
INSTANTIATE_TEST_SUITE_P(
    RollOvers, UtcOffsetTest,
    testing::Values(OffsetCase{"2023-06-15", "1200", "+02:00", "<QSO_DATE:8>20230615 <TIME_ON:4>1000 "},
                    OffsetCase{"2023-06-15", "0130", "+02:00", "<QSO_DATE:8>20230614 <TIME_ON:4>2330 "},
                    OffsetCase{"2023-06-15", "2200", "-05:00", "<QSO_DATE:8>20230616 <TIME_ON:4>0300 "},
                    OffsetCase{"2023-06-15", "1200", "+05:30", "<QSO_DATE:8>20230615 <TIME_ON:4>0630 "},
                    OffsetCase{"2023-06-15", "0000", "+00:00", "<QSO_DATE:8>20230615 <TIME_ON:4>0000 "},
                    // Months, years and leap days.
                    OffsetCase{"2023-03-01", "0030", "+01:00", "<QSO_DATE:8>20230228 <TIME_ON:4>2330 "},
                    OffsetCase{"2024-03-01", "0030", "+01:00", "<QSO_DATE:8>20240229 <TIME_ON:4>2330 "},
                    OffsetCase{"2024-02-28", "2330", "-01:00", "<QSO_DATE:8>20240229 <TIME_ON:4>0030 "},
                    OffsetCase{"2023-01-01", "0500", "+10:00", "<QSO_DATE:8>20221231 <TIME_ON:4>1900 "},
                    OffsetCase{"2022-12-31", "2000", "-08:00", "<QSO_DATE:8>20230101 <TIME_ON:4>0400 "}));

// A date from the settings is moved like one from the column: 0100 less three hours is 2200 on the
// day before, 31 December 2023. No date column is set here.
TEST(UtcOffsetTest, MovesAFixedDateToo) {
  ConversionSettings settings;
  settings.choices.dateFromFile = false;
  settings.choices.fixedDate = std::chrono::year(2024) / 1 / 1;
  settings.choices.utcOffset = std::chrono::hours(3);
  settings.columns[Field::kTime] = {0, 4};
  const auto step = [](const ConversionChoices& choices, LineState& state) {
    AppendQsoDate(choices, state);
    AppendTimeOn(choices, state);
    ApplyUtcOffset(choices, state);
  };
  EXPECT_EQ((StepOutput{"<QSO_DATE:8>20231231 <TIME_ON:4>2200 ", true}), RunStep(step, settings, "0100"));
}

// The form is a sign, two digits, a colon and two digits, with nothing after them. Hours of 24 and
// minutes of 60 are out of range.
TEST(UtcOffsetTest, ReadsOnlyWholeOffsets) {
  for (const std::string_view text : {"+1:00", "01:00", "+01:60", "+24:00", "+0100", "+01:00 "}) {
    EXPECT_FALSE(ParseUtcOffset(text)) << text;
  }
  // The sign covers both parts: -05:30 is minus 330 minutes, not minus 300 plus 30.
  EXPECT_EQ("-05:30", FormatUtcOffset(*ParseUtcOffset("-05:30")));
}

// A report as logged and the field it should give; an empty record means the report is dropped.
struct ReportCase {
  std::string_view written;
  std::string_view record;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << "'" << c.written << "'"; }

class WideReportTest : public testing::TestWithParam<ReportCase> {};

// The line stays valid in every case, so a text that is no report costs the field alone. Only the
// sent column has a range, hence no RST_RCVD in the results.
TEST_P(WideReportTest, KeepsWhatIsAReport) {
  ConversionSettings settings;
  settings.columns[Field::kRstSent] = {0, 8};
  EXPECT_EQ((StepOutput{std::string(GetParam().record), true}),
            RunStep(AppendReports, settings, GetParam().written, "CW"));
}

// Signal reports in decibels keep their sign and digits as written, so -05 and -5 stay different.
// Spaces go and letters become capitals. After 59 a plus needs its number, and after 599 one
// letter may follow but not two. N may replace a later digit, as in 5NN, but N99 is dropped.
INSTANTIATE_TEST_SUITE_P(
    Reports, WideReportTest,
    testing::Values(ReportCase{"599", "<RST_SENT:3>599 "}, ReportCase{"57", "<RST_SENT:2>57 "},
                    ReportCase{" 5 9 9", "<RST_SENT:3>599 "}, ReportCase{"-05", "<RST_SENT:3>-05 "},
                    ReportCase{"+03", "<RST_SENT:3>+03 "}, ReportCase{"-5", "<RST_SENT:2>-5 "},
                    ReportCase{"5NN", "<RST_SENT:3>5NN "}, ReportCase{"5nn", "<RST_SENT:3>5NN "},
                    ReportCase{"59+20", "<RST_SENT:5>59+20 "}, ReportCase{"599K", "<RST_SENT:4>599K "},
                    ReportCase{"abc", ""}, ReportCase{"+", ""}, ReportCase{"-123", ""},
                    ReportCase{"59+", ""}, ReportCase{"599KK", ""}, ReportCase{"N99", ""}));

struct FixedReportCase {
  std::string_view mode;
  std::string_view report;
};

class WideFixedReportTest : public testing::TestWithParam<FixedReportCase> {};

// Neither a report column nor line text is given, so the value depends on the mode alone. The
// tag's length is worked out from the expected report, which is 2 for 59 and 3 for 599.
TEST_P(WideFixedReportTest, Is59ForEveryPhoneMode) {
  ConversionSettings settings;
  settings.choices.rstSentChoice = ReportChoice::kFixed;
  EXPECT_EQ((StepOutput{"<RST_SENT:" + std::to_string(GetParam().report.size()) + ">" +
                            std::string(GetParam().report) + " ",
                        true}),
            RunStep(AppendReports, settings, "", GetParam().mode));
}

// The digital voice modes count as phone and get 59. SSTV does not, and gets 599 like CW and the
// data modes.
INSTANTIATE_TEST_SUITE_P(Modes, WideFixedReportTest,
                         testing::Values(FixedReportCase{"SSB", "59"}, FixedReportCase{"USB", "59"},
                                         FixedReportCase{"LSB", "59"}, FixedReportCase{"AM", "59"},
                                         FixedReportCase{"FM", "59"}, FixedReportCase{"DIGITALVOICE", "59"},
                                         FixedReportCase{"DSTAR", "59"}, FixedReportCase{"C4FM", "59"},
                                         FixedReportCase{"DMR", "59"}, FixedReportCase{"CW", "599"},
                                         FixedReportCase{"SSTV", "599"}, FixedReportCase{"FT8", "599"},
                                         FixedReportCase{"RTTY", "599"}));

struct LengthCase {
  RuleSet rules;
  std::string_view call;  // UTF-8
  bool valid;
};

class CallLengthTest : public testing::TestWithParam<LengthCase> {};

// The length tests count characters, as the columns do.
TEST_P(CallLengthTest, CountsCharactersInUtf8) {
  // The encoding must be set for this test, since it decides whether two bytes are read as one
  // character or as two.
  ConversionSettings settings;
  settings.source.encoding = Encoding::kUtf8;
  settings.choices.rules = GetParam().rules;
  settings.columns[Field::kCall] = {0, 8};
  EXPECT_EQ(GetParam().valid, RunStep(AppendCall, settings, GetParam().call).valid);
}

// The bytes C3 96 are one character in UTF-8, so with 1 they make three bytes but two characters,
// too short under both rule sets; with 1A there are three, which is enough. The literals are split
// because a hex escape takes in every hex digit that follows, and the 1 would become part of it.
INSTANTIATE_TEST_SUITE_P(Calls, CallLengthTest,
                         testing::Values(LengthCase{RuleSet::kWide, "\xC3\x96" "1", false},
                                         LengthCase{RuleSet::kClassic, "\xC3\x96" "1", false},
                                         LengthCase{RuleSet::kWide, "\xC3\x96" "1A", true},
                                         LengthCase{RuleSet::kWide, "K1", false},
                                         LengthCase{RuleSet::kWide, "K1A", true}));

}  // namespace
}  // namespace quenlo
