// Where a file is cut into blocks, and how many threads convert them, cannot
// change what a run writes or reports: a line end of any kind and byte 26 are
// put at every position around block edges by reading in tiny chunks, and
// each run must give exactly what converting the lines one by one gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/adif_writer.h"
#include "engine/conversion_run.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/text_encoding.h"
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
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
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
  std::vector<RecordingReporter::BadLine> notedLines;
};

Expected Convert(const ConversionSettings& settings, const std::vector<std::string>& lines,
                 const AsciiTransliterator* ascii = nullptr) {
  Expected expected;
  expected.adif = std::string(kAdifHeaderLine) + "\r\n" + std::string(kEndOfHeader) + "\r\n";
  LineConverter converter(settings, ascii);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& record = converter.Convert(lines[i]);
    if (record.recordValid()) {
      AppendAdifRecord(record, expected.adif);
      expected.adif += "\r\n";
      if (!record.notes().empty()) expected.notedLines.push_back({i + 1, lines[i], Explained(record.notes())});
    } else {
      expected.bad += lines[i] + "\r\n";
      expected.badLines.push_back({i + 1, lines[i], Explained(record.problems())});
    }
  }
  return expected;
}

void ExpectSameLines(const std::vector<RecordingReporter::BadLine>& expected,
                     const std::vector<RecordingReporter::BadLine>& reported) {
  ASSERT_EQ(expected.size(), reported.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i].number, reported[i].number);
    EXPECT_EQ(expected[i].line, reported[i].line);
    EXPECT_EQ(expected[i].problems, reported[i].problems);
  }
}

void ExpectReported(const Expected& expected, const RecordingReporter& reporter) {
  ExpectSameLines(expected.badLines, reporter.bad_lines);
  ExpectSameLines(expected.notedLines, reporter.noted_lines);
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
        ASSERT_EQ(RunOutcome::kCompleted, RunConversion(settings, lines, reporter, {.threads = threads}).outcome);
        ASSERT_EQ(expected.adif, ReadFile(folder_ / "log.adi"));
        ASSERT_EQ(expected.bad, ReadFile(folder_ / "log.bad"));
        ExpectReported(expected, reporter);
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

// Writes "ü" as "u" and any other byte as it is.
class UmlautTransliterator : public AsciiTransliterator {
 public:
  void ToAscii(std::string_view utf8, std::string& ascii) override {
    ascii.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      if (utf8.substr(i, 2) == "\xC3\xBC") {
        ascii += 'u';
        ++i;
      } else {
        ascii += utf8[i];
      }
    }
  }
  std::unique_ptr<AsciiTransliterator> Clone() const override { return std::make_unique<UmlautTransliterator>(); }
};

struct EncodingCase {
  std::string name;
  std::string bytes;
  Encoding encoding;  // what "auto" finds
  std::size_t notedLines;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

// Plain ASCII lines, then names with accents in the log's encoding.
std::string LateAccents(std::string_view u_umlaut) {
  std::string bytes;
  for (int minute = 10; minute < 20; ++minute) bytes += "09" + std::to_string(minute) + " DL1ABC Ann\r\n";
  return bytes + "0920 DL2XY  J" + std::string(u_umlaut) + "rgen\r\n0921 K1\r\n0922 DL3ZZ  D" +
         std::string(u_umlaut) + "rr\r\n";
}

class BlockEdgeEncodingTest : public testing::TestWithParam<EncodingCase> {};

// However the file is cut and converted, and whether its encoding is given
// or found: a UTF-8 byte-order mark comes off the first line only, the notes
// of ASCII letters come in line order with the bad lines between them, and
// a log whose first lines are plain ASCII is read in the encoding of the
// whole file.
TEST_P(BlockEdgeEncodingTest, WhateverTheBlocksAndWhetherTheEncodingIsGivenOrFound) {
  const EncodingCase& c = GetParam();
  const TestFolder folder("block-edge-" + c.name);
  const fs::path source = folder.path() / "log.txt";
  ConversionSettings settings = Settings(source);
  settings.source.encoding = c.encoding;
  settings.choices.ascii = true;
  settings.columns[Field::kCall] = {5, 11};
  settings.columns[Field::kName] = {12, 30};
  WriteFile(source, c.bytes);
  std::vector<std::string> lines = LinesOf(c.bytes);
  if (c.encoding == Encoding::kUtf8 && lines.front().starts_with(kByteOrderMark)) {
    lines.front().erase(0, kByteOrderMark.size());
  }
  UmlautTransliterator ascii;
  const Expected expected = Convert(settings, lines, &ascii);
  ASSERT_EQ(c.notedLines, expected.notedLines.size());
  ASSERT_FALSE(expected.badLines.empty());
  for (const std::optional<Encoding> given : {std::optional(c.encoding), std::optional<Encoding>()}) {
    settings.source.encoding = given;
    for (const std::size_t chunk : {1, 2, 3, 5, 64}) {
      for (const unsigned threads : {1u, 2u, 3u}) {
        SCOPED_TRACE(std::string(given ? "given" : "found") + ", read " + std::to_string(chunk) +
                     " bytes at a time on " + std::to_string(threads) + " threads");
        LineReader reader(chunk);
        ASSERT_TRUE(reader.Open(source.string()).ok());
        RecordingReporter reporter;
        ASSERT_EQ(RunOutcome::kCompleted,
                  RunConversion(settings, reader, reporter, {.ascii = &ascii, .threads = threads}).outcome);
        ASSERT_EQ(expected.adif, ReadFile(folder.path() / "log.adi"));
        ASSERT_EQ(expected.bad, ReadFile(folder.path() / "log.bad"));
        ExpectReported(expected, reporter);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, BlockEdgeEncodingTest,
    testing::Values(
        // Line 5 keeps its mark: it is not the first line.
        EncodingCase{"Utf8WithMark",
                     "\xEF\xBB\xBF" "0930 DL1ABC M\xC3\xBCller\r\n0931 K1\r\n0932 G4XYZ  Ann\r\n"
                     "0933 DL2XY  J\xC3\xBCrgen\r\n0934 \xEF\xBB\xBF" "DL1\r\n0935 DL3ZZ  D\xC3\xBCrr\r\n",
                     Encoding::kUtf8, 4},
        EncodingCase{"Utf8AfterAsciiLines", LateAccents("\xC3\xBC"), Encoding::kUtf8, 2},
        EncodingCase{"Latin1AfterAsciiLines", LateAccents("\xFC"), Encoding::kWindows1252, 2}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace quenlo
