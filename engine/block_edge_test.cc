// Where a file is cut into blocks, and how many threads convert them, cannot
// change what a run writes or reports: a line end of any kind and byte 26 are
// put at every position around block edges by reading in tiny chunks, and
// each run must give exactly what converting the lines one by one gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/adif_writer.h"
#include "engine/conversion_run.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// The lines of bytes by the cutting rules, written plainly.
std::vector<std::string> LinesOf(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Columns "HHMM CALL": good lines, a call too short, empty lines.
ConversionSettings Settings(const fs::path& source) {
  ConversionSettings settings;
  settings.sourcePath = source.string();
  settings.choices.dateFromFile = false;
  settings.choices.bandChoice = Band::k20m;
  settings.choices.modeChoice = Mode::kCw;
  settings.columns[Field::kTime] = {0, 4};
  settings.columns[Field::kCall] = {5, 15};
  return settings;
}

// What a run must write and report: the lines converted one by one.
struct Expected {
  std::string adif;
  std::string bad;
  std::vector<RecordingReporter::BadLine> badLines;
};

Expected Convert(const ConversionSettings& settings, const std::vector<std::string>& lines) {
  Expected expected;
  expected.adif = std::string(kAdifHeaderLine) + "\r\n" + std::string(kEndOfHeader) + "\r\n";
  LineConverter converter(settings);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& record = converter.Convert(lines[i]);
    if (record.recordValid()) {
      AppendAdifRecord(record, expected.adif);
      expected.adif += "\r\n";
    } else {
      expected.bad += lines[i] + "\r\n";
      expected.badLines.push_back({i + 1, lines[i], Explained(record.problems())});
    }
  }
  return expected;
}

struct EdgeCase {
  std::string name;
  std::string bytes;  // byte 26 is put at every position of these
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class BlockEdgeTest : public testing::TestWithParam<EdgeCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenlo-block-edge-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(BlockEdgeTest, TinyBlocksOnAnyThreadsWriteWhatLineByLineConversionWrites) {
  const std::string& text = GetParam().bytes;
  const fs::path source = folder_ / "log.txt";
  const ConversionSettings settings = Settings(source);
  // Without byte 26, then with it before each byte and after the last.
  for (std::size_t end_of_file = 0; end_of_file <= text.size() + 1; ++end_of_file) {
    std::string bytes = text;
    if (end_of_file > 0) bytes.insert(end_of_file - 1, "\x1a" "0940 NEVER1\r\n");
    WriteFile(source, bytes);
    const Expected expected = Convert(settings, LinesOf(bytes));
    for (const std::size_t chunk : {1, 2, 3, 4, 5, 7}) {
      for (const unsigned threads : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::PrintToString(bytes) + " read " + std::to_string(chunk) + " bytes at a time on " +
                     std::to_string(threads) + " threads");
        LineReader lines(chunk);
        ASSERT_TRUE(lines.Open(source.string()).ok());
        RecordingReporter reporter;
        ASSERT_EQ(RunOutcome::kCompleted, RunConversion(settings, lines, reporter, threads).outcome);
        ASSERT_EQ(expected.adif, ReadFile(folder_ / "log.adi"));
        ASSERT_EQ(expected.bad, ReadFile(folder_ / "log.bad"));
        ASSERT_EQ(expected.badLines.size(), reporter.bad_lines.size());
        for (std::size_t i = 0; i < expected.badLines.size(); ++i) {
          EXPECT_EQ(expected.badLines[i].number, reporter.bad_lines[i].number);
          EXPECT_EQ(expected.badLines[i].line, reporter.bad_lines[i].line);
          EXPECT_EQ(expected.badLines[i].problems, reporter.bad_lines[i].problems);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, BlockEdgeTest,
    testing::Values(EdgeCase{"CarriageReturnLineFeed", "0930 DL1ABC\r\n0931 K1\r\n\r\n0932 G4XYZ\r\n"},
                    EdgeCase{"LineFeed", "0930 DL1ABC\n0931 K1\n\n0932 G4XYZ"},
                    EdgeCase{"CarriageReturn", "0930 DL1ABC\r0931 K1\r\r0932 G4XYZ\r"},
                    EdgeCase{"Mixed", "0930 DL1ABC\r\r\n0931 K1\n\r0932 G4XYZ\r\n\n"}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenlo
