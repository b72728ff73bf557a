/*
 * Runs the time step and the band and frequency step on their own, each on a text holding nothing
 * but the value, and compares what they append. Some values appear under both ADIF forms, so the
 * tables show where the form changes the result. A field is expected with its trailing space and
 * without an end of record, since no whole record is built.
 */
#include <gtest/gtest.h>

#include "engine/band_frequency_fields.h"
#include "engine/date_time_fields.h"
#include "engine/field_step_test_support.h"

// ADIF 3 writes the time and the frequency as precisely as the log gives
// them; the classic records cut them as they always did.
namespace quenlo {
namespace {

struct PrecisionCase {
  AdifForm form;
  TimeFormat format;
  std::string_view time;
  std::string_view record;
};

class Adif3TimeTest : public testing::TestWithParam<PrecisionCase> {};

TEST_P(Adif3TimeTest, KeepsTheSecondsTheLogGives) {
  ConversionSettings settings;
  settings.choices.adifForm = GetParam().form;
  settings.choices.timeFormat = GetParam().format;
  // The column is wide enough for the longest time in the table, 18:02:05 with 8 characters.
  settings.columns[Field::kTime] = {0, 10};
  // The flag is expected to be true even for seconds of 65, which cost the record its seconds and
  // nothing else.
  EXPECT_EQ((StepOutput{std::string(GetParam().record), true}), RunStep(AppendTimeOn, settings, GetParam().time));
}

constexpr AdifForm kAdif3 = AdifForm::kAdif3;
constexpr AdifForm kClassic = AdifForm::kClassic;
constexpr TimeFormat kColon = TimeFormat::kHhColonMm;
constexpr TimeFormat kDigits = TimeFormat::kHhmm;

// 8:02:05 gains a leading zero, because the hour is written with two digits: 080205. The classic
// form cuts 18:02:05 to 1802.
INSTANTIATE_TEST_SUITE_P(
    Times, Adif3TimeTest,
    testing::Values(PrecisionCase{kAdif3, kColon, "18:02:05", "<TIME_ON:6>180205 "},
                    PrecisionCase{kAdif3, kColon, "8:02:05", "<TIME_ON:6>080205 "},
                    PrecisionCase{kAdif3, kColon, "18:02", "<TIME_ON:4>1802 "},
                    PrecisionCase{kAdif3, kDigits, "180205", "<TIME_ON:6>180205 "},
                    PrecisionCase{kAdif3, kDigits, "1802", "<TIME_ON:4>1802 "},
                    // Seconds that cannot be leave the minute as it is.
                    PrecisionCase{kAdif3, kColon, "18:02:65", "<TIME_ON:4>1802 "},
                    PrecisionCase{kClassic, kColon, "18:02:05", "<TIME_ON:4>1802 "},
                    PrecisionCase{kClassic, kDigits, "180205", "<TIME_ON:4>1802 "}));

struct FrequencyCase {
  AdifForm form;
  FrequencyUnit unit;
  std::string_view frequency;
  std::string_view record;
};

class Adif3FrequencyTest : public testing::TestWithParam<FrequencyCase> {};

TEST_P(Adif3FrequencyTest, KeepsTheDecimalsTheLogGivesUpToAHertz) {
  ConversionSettings settings;
  settings.choices.adifForm = GetParam().form;
  settings.choices.frequencyUnit = GetParam().unit;
  settings.columns[Field::kFrequency] = {0, 16};
  EXPECT_EQ((StepOutput{std::string(GetParam().record), true}),
            RunStep(AppendBandAndFrequency, settings, GetParam().frequency));
}

constexpr FrequencyUnit kMhz = FrequencyUnit::kMhz;
constexpr FrequencyUnit kKhz = FrequencyUnit::kKhz;

// A hertz is the sixth decimal of a megahertz, so 14.0741234 ends at 14.074123. Kilohertz come out
// divided by 1000: 7012.125 becomes 7.012125. Zeros in the log stay (21.076700) and none are added
// (3.52). The classic form cuts to three decimals without rounding: 21.076700 gives 21.076, not
// 21.077.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, Adif3FrequencyTest,
    testing::Values(FrequencyCase{kAdif3, kMhz, "21.076700", "<BAND:3>15M <FREQ:9>21.076700 "},
                    FrequencyCase{kAdif3, kMhz, "14.0741234", "<BAND:3>20M <FREQ:9>14.074123 "},
                    FrequencyCase{kAdif3, kMhz, "3.52", "<BAND:3>80M <FREQ:4>3.52 "},
                    FrequencyCase{kAdif3, kKhz, "14074", "<BAND:3>20M <FREQ:6>14.074 "},
                    FrequencyCase{kAdif3, kKhz, "14074.5", "<BAND:3>20M <FREQ:7>14.0745 "},
                    FrequencyCase{kAdif3, kKhz, "7012.125", "<BAND:3>40M <FREQ:8>7.012125 "},
                    FrequencyCase{kAdif3, kKhz, "7012.12345", "<BAND:3>40M <FREQ:8>7.012123 "},
                    FrequencyCase{kClassic, kMhz, "21.076700", "<BAND:3>15M <FREQ:6>21.076 "},
                    FrequencyCase{kClassic, kKhz, "14074.5", "<BAND:3>20M <FREQ:6>14.074 "}));

}  // namespace
}  // namespace quenlo
