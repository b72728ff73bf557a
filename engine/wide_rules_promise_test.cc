// What the wide rules promise a user of the classic rules, checked over
// random logs: every line that classic converts to a record whose band is
// right converts under wide to the same record, but for the reports (kept
// where classic drops them, 59 as every phone mode's fixed report), a
// frequency classic could not read, and a band named in the frequency column
// ("50"), which classic wrote as a frequency; and wide makes bad only lines that
// classic makes bad too, or whose band classic took from a frequency outside
// it. A failure names its seed, to repeat it alone:
//   QUENLO_PROMISE_SEED=<seed> engine_tests --gtest_filter='*WideRulesPromise*'
#include <gtest/gtest.h>

#include <iostream>

#include "engine/band_frequency_fields.h"
#include "engine/band_reading.h"
#include "engine/generated_contact_log.h"
#include "engine/line_converter.h"

namespace quenlo {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261216;
constexpr std::uint64_t kLogs = 400;

// The band a frequency column's text gives by value, or none: a frequency
// that lies in no band, or no number at all.
std::optional<Band> BandByValue(const FieldText& frequency, FrequencyUnit unit) {
  std::string scratch;
  std::string freq;
  const std::optional<FrequencyReading> reading =
      ReadFrequency(WithoutSpaces(frequency.text, scratch), unit == FrequencyUnit::kKhz, freq);
  return reading ? reading->band : std::nullopt;
}

// Whether a frequency column's text names a band instead of a frequency
// ("50", "10G"), which classic may have written as FREQ "50.".
bool IsDesignator(const FieldText& frequency, FrequencyUnit unit) {
  std::string scratch;
  std::string freq;
  const std::optional<FrequencyReading> reading =
      ReadFrequency(WithoutSpaces(frequency.text, scratch), unit == FrequencyUnit::kKhz, freq);
  return frequency.set && reading && reading->band && reading->hertz == 0;
}

// Whether classic's record holds the band its frequency lies in: a band
// read from a frequency by its first digits may be another.
bool BandIsRight(const LineRecord& classic, const FieldTexts& texts, const ConversionChoices& choices) {
  const std::optional<Band> band = BandNamed(classic[AdifField::kBand].value);
  if (!band) return false;
  if (choices.bandChoice || !texts[Field::kFrequency].set) return true;
  const std::optional<Band> by_value = BandByValue(texts[Field::kFrequency], choices.frequencyUnit);
  // A frequency classic leaves out beside the band column's band is no
  // part of the record.
  const bool from_band_column = texts[Field::kBand].set && BandOfBandText(texts[Field::kBand].text);
  if (from_band_column && !classic[AdifField::kFreq].present) return true;
  return by_value == band;
}

// Notations real logs write, which the generated lines do not: frequencies
// beside and outside the bands, contest designators, other bands and labels.
void WriteOtherNotations(Random& random, const LogFormat& format, std::string& line) {
  static const std::vector<std::string> kFrequencies = {
      "30000", "3400", "14400", "10200", "1830", "18000", "144300", "146520", "1.2G", "10G", "07023", "5357", "475",
      "18",    "24",   "50",    "1296",  "432",  "14,025", "3.52", "144",    "7",      "14.4",  "1.9", "35000", "0"};
  static const std::vector<std::string> kBands = {"70cm", "60m", "11m", "432", "UHF", "4", "M20", "20", "2", "10G"};
  const Column& frequency = format.columns[Field::kFrequency];
  const Column& band = format.columns[Field::kBand];
  if (random.OneIn(2)) {
    line.replace(frequency.start, frequency.width, frequency.width, ' ');
    Place(line, frequency, random.Pick(kFrequencies));
  }
  if (random.OneIn(3)) {
    line.replace(band.start, band.width, band.width, ' ');
    Place(line, band, random.Pick(kBands));
  }
}

bool IsReport(AdifField field) { return field == AdifField::kRstSent || field == AdifField::kRstRcvd; }

void CheckLog(std::uint64_t seed, std::size_t& compared, std::size_t& corrected) {
  Random random(seed);
  const LogFormat format = MakeFormat(random);
  ConversionSettings classic_settings = format.settings;
  classic_settings.choices.rules = RuleSet::kClassic;
  ConversionSettings wide_settings = format.settings;
  wide_settings.choices.rules = RuleSet::kWide;
  LineConverter classic_converter(classic_settings);
  LineConverter wide_converter(wide_settings);
  FixedColumnCutter cutter(format.settings.columns, Encoding::kWindows1252);

  const std::size_t count = 1 + random.Below(200);
  for (std::size_t i = 0; i < count; ++i) {
    GeneratedLine line = MakeLine(random, format, i);
    if (line.text.size() >= format.width && random.OneIn(3)) WriteOtherNotations(random, format, line.text);
    SCOPED_TRACE(testing::PrintToString(line.text));
    const LineRecord& classic = classic_converter.Convert(line.text);
    const LineRecord& wide = wide_converter.Convert(line.text);
    ASSERT_TRUE(cutter.Cut(line.text));
    const bool right = classic.recordValid() && BandIsRight(classic, cutter.texts(), format.settings.choices);
    if (!wide.recordValid()) {
      ASSERT_FALSE(right) << "wide makes bad a line classic converts right: " << wide.problems()[0].reason;
      if (classic.recordValid()) ++corrected;
      continue;
    }
    if (!right) continue;
    ++compared;
    for (std::size_t f = 0; f < kAdifFieldCount; ++f) {
      const auto field = static_cast<AdifField>(f);
      const RecordField& before = classic[field];
      const RecordField& after = wide[field];
      SCOPED_TRACE(AdifName(field));
      if (IsReport(field)) {
        // Reports from the column: what classic kept, wide keeps.
        if (before.present && before.source) {
          ASSERT_TRUE(after.present);
          EXPECT_EQ(before.value, after.value);
        }
        continue;
      }
      if (field == AdifField::kFreq && before.present &&
          IsDesignator(cutter.texts()[Field::kFrequency], format.settings.choices.frequencyUnit)) {
        EXPECT_FALSE(after.present) << "a band named in the frequency column is no frequency";
        continue;
      }
      if (field == AdifField::kFreq && !before.present) {
        // A frequency classic could not read, in the record's band.
        if (!after.present) continue;
        const std::optional<WrittenNumber> mhz = ReadNumber(after.value);
        ASSERT_TRUE(mhz.has_value()) << after.value;
        const std::optional<std::uint64_t> hertz = HertzOf(*mhz, kMhz);
        EXPECT_EQ(BandNamed(classic[AdifField::kBand].value), hertz ? BandAtHz(*hertz) : std::nullopt) << after.value;
        continue;
      }
      EXPECT_EQ(before.present, after.present);
      // A field that is not present has no value to compare.
      if (before.present && after.present) {
        EXPECT_EQ(before.value, after.value);
      }
    }
  }
}

TEST(WideRulesPromiseTest, KeepsEveryRightClassicRecordAndMakesNoOtherLineBad) {
  const auto [first, logs] = SeedsFrom("QUENLO_PROMISE_SEED", kDefaultSeed, kLogs);
  std::size_t compared = 0;
  std::size_t corrected = 0;
  for (std::uint64_t seed = first; seed < first + logs && !HasFailure(); ++seed) {
    SCOPED_TRACE("QUENLO_PROMISE_SEED=" + std::to_string(seed));
    CheckLog(seed, compared, corrected);
  }
  EXPECT_GT(compared, 0u);
  std::cout << "Compared " << compared << " records of both rule sets; " << corrected
            << " lines classic converted on a band their frequency does not lie in\n";
}

}  // namespace
}  // namespace quenlo
