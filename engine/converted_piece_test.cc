/*
 * Checks that converting a block in size-limited pieces yields the same output as converting its
 * lines one at a time. The test first builds the expected records, bad lines and problem reports
 * straight from a LineConverter. It then calls ConvertPiece repeatedly, starting each piece where
 * the last one stopped, and joins the results for comparison. Both ways of holding a block, as
 * text and as separate lines, run through the same test body.
 */
#include "engine/converted_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adif_writer.h"
#include "engine/recording_reporter.h"

namespace quenlo {
namespace {

// Short lines, every other one bad, that make records of 2,000 bytes: a small
// block whose records would take megabytes.
constexpr std::size_t kLineCount = 4000;
const std::string kComment(2000, 'c');

ConversionSettings LongRecordSettings() {
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  settings.choices.dateFromFile = false;
  settings.choices.bandChoice = Band::k20m;
  settings.choices.modeChoice = Mode::kCw;
  settings.choices.additionalComment = kComment;
  settings.columns[Field::kTime] = {0, 4};
  settings.columns[Field::kCall] = {5, 15};
  return settings;
}

// Even lines are good: index 12 gives "0930 DL12A", whose time and call start at the columns set
// above. Odd lines are bad, so each piece mixes records with reports.
std::string Line(std::size_t index) { return index % 2 == 0 ? "0930 DL" + std::to_string(index) + "A" : "0931 K1"; }

struct FormCase {
  std::string name;
  LineBlock::Form form;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class ConvertPieceTest : public testing::TestWithParam<FormCase> {};

TEST_P(ConvertPieceTest, ABlockOfLongRecordsComesInBoundedPiecesThatJoinIntoItsConversion) {
  const ConversionSettings settings = LongRecordSettings();
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kLineCount; ++i) lines.push_back(Line(i));
  LineBlock block;
  block.form = GetParam().form;
  for (const std::string& line : lines) {
    if (block.form == LineBlock::Form::kText) block.text.append(line + "\r\n");
    if (block.form == LineBlock::Form::kLines) block.lines.push_back(line);
  }

  std::string adif, bad;
  std::vector<std::string> reported;
  LineConverter converter(settings);
  // The reference result reports problems under the line's index in the whole block, with no
  // notion of pieces.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& record = converter.Convert(lines[i]);
    if (record.recordValid()) {
      AppendAdifRecord(record, adif);
      adif += "\r\n";
    } else {
      bad += lines[i] + "\r\n";
      for (const std::string& problem : Explained(record.problems())) reported.push_back(std::to_string(i) + " " + problem);
    }
  }

  std::string joined_adif, joined_bad;
  std::vector<std::string> joined_reported;
  std::size_t pieces = 0, lines_before = 0;
  ConvertedPiece piece;
  // A new piece has blockDone false, so the loop runs at least once; ConvertPiece clears the piece
  // before each use.
  for (std::size_t from = 0; !piece.blockDone; from = piece.next, ++pieces) {
    ASSERT_LT(pieces, kLineCount) << "no piece may be empty";
    ConvertPiece(block, from, converter, piece);
    // Full once past the bound: by at most the last line's record.
    EXPECT_LT(piece.adifText.size() + piece.badText.size(), ConvertedPiece::kPieceSize + kComment.size() + 200);
    joined_adif += piece.adifText;
    joined_bad += piece.badText;
    for (const ConvertedPiece::ReportedLine& line : piece.badLines) {
      for (const std::string& problem : Explained(piece.Problems(line))) {
        joined_reported.push_back(std::to_string(lines_before + line.index) + " " + problem);
      }
      EXPECT_EQ(lines[lines_before + line.index], piece.BadLineText(line));
    }
    lines_before += piece.lineCount;
  }
  // With a single piece, the joining would go untested.
  EXPECT_GT(pieces, 1u);
  EXPECT_EQ(kLineCount, lines_before);
  EXPECT_EQ(adif, joined_adif);
  EXPECT_EQ(bad, joined_bad);
  EXPECT_EQ(reported, joined_reported);
}

INSTANTIATE_TEST_SUITE_P(Forms, ConvertPieceTest,
                         testing::Values(FormCase{"Text", LineBlock::Form::kText},
                                         FormCase{"Lines", LineBlock::Form::kLines}),
                         [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenlo
