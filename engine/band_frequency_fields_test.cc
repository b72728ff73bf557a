#include "engine/band_frequency_fields.h"

#include <gtest/gtest.h>

#include "engine/field_step_test_support.h"

namespace quenlo {
namespace {

constexpr FrequencyUnit kMhz = FrequencyUnit::kMhz;
constexpr FrequencyUnit kKhz = FrequencyUnit::kKhz;

struct BandCase {
  FrequencyUnit unit;
  std::string_view band;       // the band column; empty: no band column set
  std::string_view frequency;  // the frequency column
  std::string_view record;
  bool valid;
};

void PrintTo(const BandCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << (c.unit == FrequencyUnit::kMhz ? "MHz" : "kHz") << " band '" << c.band << "' frequency '" << c.frequency << "'";
}

class BandAndFrequencyTest : public testing::TestWithParam<BandCase> {};

TEST_P(BandAndFrequencyTest, WritesBandAndFrequencyInMhz) {
  const BandCase& c = GetParam();
  ConversionSettings settings;
  settings.frequencyUnit = c.unit;
  if (!c.band.empty()) settings.bandRange = {0, 6};
  settings.frequencyRange = {6, 20};
  std::string line(c.band);
  line.resize(6, ' ');
  line += c.frequency;
  EXPECT_EQ((StepOutput{std::string(c.record), c.valid}), RunStep(AppendBandAndFrequency, settings, line));
}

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

INSTANTIATE_TEST_SUITE_P(
    BandColumn, BandAndFrequencyTest,
    testing::Values(BandCase{kMhz, "20m", "", "<BAND:3>20M ", true},
                    BandCase{kMhz, " 20 M", "", "<BAND:3>20M ", true},
                    BandCase{kMhz, "M20", "", "<BAND:3>20M ", true},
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
                    BandCase{kKhz, "", "3525.5", "", false}, BandCase{kKhz, "", "3525k", "", false}));

TEST(FixedBandTest, WritesOnlyTheBandAndNeverMakesTheLineBad) {
  ConversionSettings settings;
  settings.frequencyRange = {0, 8};
  for (int choice = 1; choice < static_cast<int>(kBandItems.size()); ++choice) {
    settings.bandChoice = choice;
    const std::string item(kBandItems[choice]);
    EXPECT_EQ((StepOutput{"<BAND:" + std::to_string(item.size()) + ">" + item + " ", true}),
              RunStep(AppendBandAndFrequency, settings, "146.520"));
  }
}

TEST(BandPrefixTableTest, TagsMatchTheBandList) {
  for (std::size_t i = 0; i < BandPrefixTable.size(); ++i) {
    const BandEntry& band = BandPrefixTable[i];
    EXPECT_EQ(kBandItems[i + 1], band.name);
    EXPECT_EQ("<BAND:" + std::to_string(band.name.size()) + ">" + std::string(band.name) + " ", band.tag);
  }
}

}  // namespace
}  // namespace quenlo
