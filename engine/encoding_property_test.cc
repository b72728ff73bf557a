// A log written in UTF-8 and the same log in Latin-1, with the same column
// ranges, must give records with the same letters (each in its own
// encoding) and the same good and bad lines: columns count characters.
//
// Each log comes from its own seed; a failure names it:
//   QUENLO_ENCODING_SEED=<seed> engine_tests --gtest_filter='EncodingProperty*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/adif_record_check.h"
#include "engine/conversion_run.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"
#include "engine/test_random.h"
#include "engine/text_encoding.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kDefaultSeed = 19700101;
constexpr std::size_t kLogs = 200;

// Names and places that Latin-1 can hold, in UTF-8.
const std::vector<std::string> kNames = {"J\xC3\xBCrgen", "Ren\xC3\xA9", "Bj\xC3\xB8rn", "Se\xC3\xA1n",
                                         "Fran\xC3\xA7ois", "\xC3\x85sa", "Mar\xC3\xAD" "a", "Hans", "Zo\xC3\xAB",
                                         "\xC3\x93scar"};
const std::vector<std::string> kPlaces = {"M\xC3\xBCnchen", "Orl\xC3\xA9" "ans", "Troms\xC3\xB8", "K\xC3\xB6ln",
                                          "Z\xC3\xBCrich", "S\xC3\xA3o Paulo", "Reykjav\xC3\xADk", "Berlin",
                                          "\xC3\x85rhus", "Gen\xC3\xA8ve"};

// Pads text (UTF-8) with spaces to width characters, or cuts it there.
std::string Column(const std::string& text, std::size_t width) {
  const std::size_t characters = CharacterCount(text, Encoding::kUtf8);
  if (characters >= width) return text.substr(0, ByteOffset(text, width, Encoding::kUtf8));
  return text + std::string(width - characters, ' ');
}

std::string Latin1(const std::string& utf8) {
  std::string latin1;
  std::string bad;
  EXPECT_TRUE(EncodeUtf8(utf8, Encoding::kLatin1, latin1, bad)) << bad;
  return latin1;
}

class EncodingPropertyTest : public testing::Test {
 protected:
  // Each record's values in UTF-8, and the numbers of the bad lines.
  std::pair<std::vector<std::string>, std::vector<std::uint64_t>> Convert(const std::string& name,
                                                                         const std::string& bytes,
                                                                         ConversionSettings settings,
                                                                         Encoding written_in) {
    const fs::path source = folder_ / name;
    WriteFile(source, bytes);
    settings.sourcePath = source.string();
    LineReader lines;
    EXPECT_TRUE(lines.Open(settings.sourcePath).ok());
    RecordingReporter reporter;
    EXPECT_EQ(RunOutcome::kCompleted, RunConversion(settings, lines, reporter).outcome) << name;
    std::vector<std::string_view> adif;
    const std::string adif_bytes = ReadFile(folder_ / (name.substr(0, name.find('.')) + ".adi"));
    EXPECT_TRUE(SplitOutputLines(adif_bytes, adif));
    std::vector<std::string> records;
    std::vector<AdifTag> tags;
    for (std::size_t i = 2; i < adif.size(); ++i) {
      EXPECT_EQ("", CheckRecord(adif[i], tags)) << adif[i];
      std::string values;
      for (const AdifTag& tag : tags) {
        values += std::string(tag.name) + "=";
        AppendAsUtf8(tag.value, written_in, values);
        values += ' ';
      }
      records.push_back(values);
    }
    std::vector<std::uint64_t> bad;
    for (const RecordingReporter::BadLine& line : reporter.bad_lines) bad.push_back(line.number);
    return {records, bad};
  }

  TestFolder scratch_{"encoding-property"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(EncodingPropertyTest, Utf8AndLatin1LogsGiveTheSameRecords) {
  const auto [first, logs] = SeedsFrom("QUENLO_ENCODING_SEED", kDefaultSeed, kLogs);
  std::size_t records = 0;
  for (std::uint64_t seed = first; seed < first + logs && !HasFailure(); ++seed) {
    SCOPED_TRACE("QUENLO_ENCODING_SEED=" + std::to_string(seed));
    Random random(seed);
    // Time 0:4, call 5:13, name 13:13+n, QTH after it; names and places may
    // fill their columns to the last character, or be cut.
    const std::size_t name_width = 4 + random.Below(6);
    const std::size_t qth_width = 4 + random.Below(8);
    std::string utf8_log = random.OneIn(3) ? std::string(kByteOrderMark) : "";
    std::string latin1_log;
    const std::size_t lines = 1 + random.Below(30);
    for (std::size_t i = 0; i < lines; ++i) {
      const std::string time = random.OneIn(15) ? "2500" : (random.OneIn(2) ? "0930" : "2359");
      const std::string call = random.OneIn(15) ? "K1" : "DL" + std::to_string(random.Below(10)) + "ABC";
      std::string line = time + " " + Column(call, 8) + Column(random.Pick(kNames), name_width) +
                         Column(random.Pick(kPlaces), qth_width);
      if (random.OneIn(4)) line += "     ";
      utf8_log += line + "\r\n";
      latin1_log += Latin1(line) + "\r\n";
    }
    ConversionSettings settings;
    settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
    settings.choices.dateFromFile = false;
    settings.choices.fixedDate = std::chrono::year(2024) / 3 / 9;
    settings.choices.bandChoice = Band::k20m;
    settings.choices.modeChoice = Mode::kCw;
    settings.choices.operatorCall = "J\xC3\xB6rg";
    settings.columns[Field::kTime] = {0, 4};
    settings.columns[Field::kCall] = {5, 13};
    settings.columns[Field::kName] = {13, 13 + name_width};
    settings.columns[Field::kQth] = {13 + name_width, 13 + name_width + qth_width};

    const auto utf8 = Convert("utf8.txt", utf8_log, settings, Encoding::kUtf8);
    const auto latin1 = Convert("latin1.txt", latin1_log, settings, Encoding::kLatin1);
    EXPECT_EQ(utf8.first, latin1.first);
    EXPECT_EQ(utf8.second, latin1.second);
    records += utf8.first.size();
  }
  EXPECT_GT(records, logs) << "most lines must be good for the comparison to mean something";
}

}  // namespace
}  // namespace quenlo
