#include "engine/conversion_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/test_lines.h"

namespace quenlo {
namespace {

struct LateLetterCase {
  std::string name;
  std::size_t asciiLinesBefore;  // blocks of plain ASCII before the line with a letter beyond it
  unsigned threads;
};

void PrintTo(const LateLetterCase& c, std::ostream* os) { *os << c.name; }

class ConversionPoolTest : public testing::TestWithParam<LateLetterCase> {};

// While the encoding is unknown, blocks of plain ASCII need no look at each
// line; the block that holds a letter beyond ASCII still has that letter
// written in ASCII and noted.
TEST_P(ConversionPoolTest, ALetterBeyondAsciiIsWrittenInAsciiWhateverBlockItIsIn) {
  ConversionSettings settings;
  settings.choices.dateFromFile = false;
  settings.choices.bandChoice = Band::k20m;
  settings.choices.modeChoice = Mode::kCw;
  settings.columns[Field::kTime] = {0, 4};
  settings.columns[Field::kCall] = {5, 15};
  settings.columns[Field::kName] = {16, 30};
  std::vector<std::string> lines(GetParam().asciiLinesBefore, "0930 DL1ABC     Anna");
  lines.push_back("0931 DL2ABC     M\xFCller");
  VectorLines source(lines);
  ConversionPool pool(settings, source, GetParam().threads, nullptr, [](Encoding& encoding) {
    encoding = Encoding::kWindows1252;
    return Status::Ok();
  });

  std::string adif;
  std::vector<std::string> noted;
  while (const ConvertedPiece* piece = pool.Next()) {
    adif += std::string_view(piece->adifText);
    for (const ConvertedPiece::ReportedLine& line : piece->notedLines) {
      noted.emplace_back(piece->NotedLineText(line));
    }
  }
  ASSERT_TRUE(pool.status().ok());
  EXPECT_NE(adif.find("<NAME:6>M?ller "), std::string::npos);
  EXPECT_EQ(std::string::npos, adif.find("M\xFCller"));
  EXPECT_EQ(std::vector<std::string>{lines.back()}, noted);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ConversionPoolTest,
                         testing::Values(LateLetterCase{"FirstBlock", 0, 1},
                                         LateLetterCase{"AfterBlocksOfAscii", 3 * kBlockSize / 20, 1},
                                         LateLetterCase{"AfterBlocksOfAsciiOnTwoThreads", 3 * kBlockSize / 20, 2}),
                         [](const testing::TestParamInfo<LateLetterCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenlo
