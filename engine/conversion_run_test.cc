/*
 * Runs whole conversions in a temporary folder and compares the bytes of the written files, the
 * reporter's messages and the folder's contents. The fixture makes the folder and feeds lines from
 * memory through Run, while LogSettings gives a valid starting point that each test changes as it
 * needs. The tests cover good and bad lines, refused and stopped runs, output that spans several
 * pieces on one or more threads, and sources that share a name or a file with an output.
 */
#include "engine/conversion_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/adif_writer.h"
#include "engine/converted_piece.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"
#include "engine/test_lines.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

// Columns of the lines below: "DD MM YYYY HHMM CALL     MODE FREQ"
ConversionSettings LogSettings(const fs::path& source) {
  // Ranges count from 0 and leave out their end: {0, 2} is the "09" of "09 03 2024", and {16, 24}
  // holds a call of up to eight characters. The frequency range may reach past the end of a line,
  // as "7025" ends at 34 and the range at 37.
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  settings.sourcePath = source.string();
  settings.source.encoding = Encoding::kWindows1252;  // the lines are given, not read from the file
  settings.columns[Field::kDay] = {0, 2};
  settings.columns[Field::kMonth] = {3, 5};
  settings.columns[Field::kYear] = {6, 10};
  settings.columns[Field::kTime] = {11, 15};
  settings.columns[Field::kCall] = {16, 24};
  settings.columns[Field::kMode] = {25, 29};
  settings.columns[Field::kFrequency] = {30, 37};
  return settings;
}

// Gives each test an empty folder of its own and a reporter that records what the run shows. Most
// tests never create the source file, since its path serves only to derive the names of the
// outputs.
class ConversionRunTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time apart. The name of a
    // parameterized test contains a slash, so the folder can be nested, which create_directories
    // allows for.
    folder_ = fs::temp_directory_path() / ("quenlo-run-" + std::to_string(getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The reporter is shared by all runs of one test, so its messages add up from run to run.
  RunResult Run(const ConversionSettings& settings, std::vector<std::string> lines) {
    VectorLines source(std::move(lines));
    return RunConversion(settings, source, reporter_);
  }
  std::vector<std::string> FolderContents() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
  RecordingReporter reporter_;
};

// Follows five lines through the whole run: three become records, two are refused for different
// reasons. The call in small letters, the mode "ph" and the frequency 7025 also show what is
// rewritten on the way, as DL1ABC, SSB and 7.025 with the band 40M.
TEST_F(ConversionRunTest, GoodLinesBecomeRecordsAndBadLinesAreCopied) {
  const fs::path source = folder_ / "may.txt";
  const std::vector<std::string> lines = {
      "09 03 2024 0930 dl1abc   CW   7025",
      "09 03 2024 0931 G4       CW   7026",  // call too short
      "09 03 2024 0932 OK1RR    ph   14205",
      "31 04 2024 0933 SP9KR    CW   3525",  // no 31 April
      "10 03 2024 0934 F5NQL    CW   28500",
  };
  const RunResult result = Run(LogSettings(source), lines);

  ASSERT_EQ(RunOutcome::kCompleted, result.outcome);
  EXPECT_EQ(
      "Quenlo converter\r\n<EOH>\r\n"
      "<QSO_DATE:8>20240309 <TIME_ON:4>0930 <MODE:2>CW <CALL:6>DL1ABC <BAND:3>40M <FREQ:5>7.025 <EOR>\r\n"
      "<QSO_DATE:8>20240309 <TIME_ON:4>0932 <MODE:3>SSB <CALL:5>OK1RR <BAND:3>20M <FREQ:6>14.205 <EOR>\r\n"
      "<QSO_DATE:8>20240310 <TIME_ON:4>0934 <MODE:2>CW <CALL:5>F5NQL <BAND:3>10M <FREQ:6>28.500 <EOR>\r\n",
      ReadFile(folder_ / "may.adi"));
  // Bad lines are written just as they were read, so they can be corrected and converted again.
  EXPECT_EQ(lines[1] + "\r\n" + lines[3] + "\r\n", ReadFile(folder_ / "may.bad"));
  ASSERT_EQ(2u, reporter_.bad_lines.size());
  EXPECT_EQ(2u, reporter_.bad_lines[0].number);
  EXPECT_EQ(lines[1], reporter_.bad_lines[0].line);
  // The column in a problem counts from 1, so the call range that starts at 16 is reported as 17,
  // and the day at 0 as 1.
  EXPECT_EQ(std::vector<std::string>{"CALL:17: call \"G4\" is shorter than 3 characters"},
            reporter_.bad_lines[0].problems);
  EXPECT_EQ(4u, reporter_.bad_lines[1].number);
  EXPECT_EQ(std::vector<std::string>{"QSO_DATE:1: day \"31\" does not exist in 04/2024"},
            reporter_.bad_lines[1].problems);
  const std::string adif = (folder_ / "may.adi").string();
  const std::string bad = (folder_ / "may.bad").string();
  EXPECT_EQ(std::vector<std::string>{"End of conversion!\n3 recors are saved in \"" + adif + "\" file.\n" +
                                     "2 records with bad data are saved in \"" + bad + " file."},
            reporter_.information);
  EXPECT_TRUE(reporter_.errors.empty());
  EXPECT_FALSE(reporter_.progress_visible);
  EXPECT_EQ(5u, reporter_.progress_total);
  // The exact list also proves that no working file is left behind.
  EXPECT_EQ((std::vector<std::string>{"may.adi", "may.bad"}), FolderContents());
}

// An empty log is no error: the run completes, the ADIF file holds just the header and the
// bad-lines file exists but is empty.
TEST_F(ConversionRunTest, RunOverNoLinesWritesTheHeaderAndReportsZero) {
  const RunResult result = Run(LogSettings(folder_ / "empty.txt"), {});
  ASSERT_EQ(RunOutcome::kCompleted, result.outcome);
  EXPECT_EQ(0u, result.summary.goodCount);
  EXPECT_EQ(0u, result.summary.badCount);
  EXPECT_EQ("Quenlo converter\r\n<EOH>\r\n", ReadFile(folder_ / "empty.adi"));
  EXPECT_EQ("", ReadFile(folder_ / "empty.bad"));
}

// One way to spoil valid settings and the message the run must then show. The change is a plain
// function pointer, so the lambdas below can capture nothing.
struct CheckCase {
  std::string name;
  void (*change)(ConversionSettings&);
  std::string message;
};

// GoogleTest calls this to print a parameter, so a failure names the case.
void PrintTo(const CheckCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class RunChecksTest : public ConversionRunTest, public testing::WithParamInterface<CheckCase> {};

// The earlier files hold known text, so a run that touched them before its check failed would
// show. The line given is a good one, which leaves the settings as the only reason to refuse.
TEST_P(RunChecksTest, StopsAtTheFirstFailedCheckWithoutTouchingAnyFile) {
  const fs::path source = folder_ / "may.txt";
  WriteFile(folder_ / "may.adi", "earlier adi");
  WriteFile(folder_ / "may.bad", "earlier bad");
  ConversionSettings settings = LogSettings(source);
  GetParam().change(settings);

  EXPECT_EQ(RunOutcome::kRefused, Run(settings, {"09 03 2024 0930 DL1ABC   CW   7025"}).outcome);
  // Comparing the whole list proves that exactly one message is shown, even when several checks
  // would fail.
  EXPECT_EQ(std::vector<std::string>{GetParam().message}, reporter_.errors);
  EXPECT_TRUE(reporter_.information.empty());
  EXPECT_EQ("earlier adi", ReadFile(folder_ / "may.adi"));
  EXPECT_EQ("earlier bad", ReadFile(folder_ / "may.bad"));
  EXPECT_EQ((std::vector<std::string>{"may.adi", "may.bad"}), FolderContents());
}

// Several cases break more than one rule at once and so pin the order of the checks: empty
// settings lack every column too, yet the missing source is reported.
INSTANTIATE_TEST_SUITE_P(
    Checks, RunChecksTest,
    testing::Values(
        CheckCase{"NoSourceBeforeAnyRange", [](ConversionSettings& s) { s = ConversionSettings{}; },
                  "No source file set!"},
        CheckCase{"DayFirst",
                  [](ConversionSettings& s) {
                    // The path is saved first because the reset on the next line clears it. With
                    // the source back and no column set, the day is the first one missed.
                    const std::string source = s.sourcePath;
                    s = ConversionSettings{};
                    s.sourcePath = source;
                  },
                  "Range of DAY is not set correctly!"},
        CheckCase{"TimeFirstWithFixedDate",
                  [](ConversionSettings& s) {
                    const std::string source = s.sourcePath;
                    s = ConversionSettings{};
                    s.sourcePath = source;
                    // With a fixed date the date columns are no longer needed, so the first one
                    // missed is the time.
                    s.choices.dateFromFile = false;
                  },
                  "Range of TIME is not set correctly!"},
        CheckCase{"Month", [](ConversionSettings& s) { s.columns[Field::kMonth] = {5, 5}; },
                  "Range of MONTH is not set correctly!"},
        CheckCase{"Year", [](ConversionSettings& s) { s.columns[Field::kYear] = {10, 9}; }, "Range of YEAR is not set correctly!"},
        CheckCase{"Call", [](ConversionSettings& s) { s.columns[Field::kCall] = {}; }, "Range of CALL is not set correctly!"},
        CheckCase{"BandOrFreqBeforeMode",
                  [](ConversionSettings& s) {
                    // Both columns are removed, so the message shows that band or frequency is
                    // checked before the mode.
                    s.columns[Field::kFrequency] = {};
                    s.columns[Field::kMode] = {};
                  },
                  "Range of BAND or FREQ is not set correctly!"},
        CheckCase{"Mode", [](ConversionSettings& s) { s.columns[Field::kMode] = {}; }, "Range of MODE is not set correctly!"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The line ends after the call, so band and mode can come only from the choices. The record has a
// band but no frequency, and the fixed report for CW is 599.
TEST_F(ConversionRunTest, FixedBandAndModeNeedNoColumns) {
  ConversionSettings settings = LogSettings(folder_ / "may.txt");
  settings.columns[Field::kFrequency] = {};
  settings.columns[Field::kMode] = {};
  settings.choices.bandChoice = Band::k40m;
  settings.choices.modeChoice = Mode::kCw;
  settings.choices.rstSentChoice = ReportChoice::kFixed;
  settings.choices.operatorCall = "DL0XX";
  ASSERT_EQ(RunOutcome::kCompleted, Run(settings, {"09 03 2024 0930 DL1ABC"}).outcome);
  EXPECT_EQ(
      "Quenlo converter\r\n<EOH>\r\n"
      "<QSO_DATE:8>20240309 <TIME_ON:4>0930 <MODE:2>CW <CALL:6>DL1ABC <RST_SENT:3>599 <BAND:3>40M "
      "<OPERATOR:5>DL0XX <EOR>\r\n",
      ReadFile(folder_ / "may.adi"));
}

// The run has created its outputs by the time it stops, so this checks that they are dropped
// without replacing the earlier files or staying in the folder.
TEST_F(ConversionRunTest, AStoppedRunLeavesEarlierOutputsAsTheyWere) {
  const fs::path source = folder_ / "may.txt";
  WriteFile(folder_ / "may.adi", "earlier adi");
  WriteFile(folder_ / "may.bad", "earlier bad");
  reporter_.stop_after_progress = 1;
  // Lines for several blocks: the run stops with blocks in flight.
  const std::vector<std::string> lines(40000, "09 03 2024 0930 DL1ABC   CW   7025");
  EXPECT_EQ(RunOutcome::kStopped, Run(LogSettings(source), lines).outcome);
  EXPECT_EQ("earlier adi", ReadFile(folder_ / "may.adi"));
  EXPECT_EQ("earlier bad", ReadFile(folder_ / "may.bad"));
  EXPECT_EQ((std::vector<std::string>{"may.adi", "may.bad"}), FolderContents());
  EXPECT_TRUE(reporter_.information.empty());
  EXPECT_FALSE(reporter_.progress_visible);
}

// Records that outgrow what a piece of a block may hold are written piece by
// piece, in order, whichever thread converts them.
TEST_F(ConversionRunTest, ABlockOfLongRecordsIsWrittenPieceByPiece) {
  ConversionSettings settings = LogSettings(folder_ / "long.txt");
  // A comment of 3000 characters in each of the 2000 good records makes about 6 MB of text, far
  // more than the lines themselves.
  settings.choices.additionalComment = std::string(3000, 'c');
  const std::string good = "09 03 2024 0930 dl1abc   CW   7025";
  const std::string bad = "09 03 2024 0931 G4       CW   7026";
  std::vector<std::string> lines;
  std::string expected_adif = "Quenlo converter\r\n<EOH>\r\n";
  std::string expected_bad;
  // The expected text is built line by line with a converter of its own, without the pool, so it
  // gives the plain order to compare with.
  LineConverter converter(settings);
  for (std::size_t i = 0; i < 3000; ++i) {
    lines.push_back(i % 3 == 1 ? bad : good);
    const LineRecord& record = converter.Convert(lines.back());
    if (record.recordValid()) {
      AppendAdifRecord(record, expected_adif);
      expected_adif += "\r\n";
    } else {
      expected_bad += lines.back() + "\r\n";
    }
  }
  // Guards the test itself: if the text fitted into a piece or two, the equal files below would
  // prove little.
  ASSERT_GT(expected_adif.size(), 2 * ConvertedPiece::kPieceSize);
  for (const unsigned threads : {1u, 3u}) {
    VectorLines source(lines);
    // A new reporter for each pass, as the bad lines of both passes would otherwise add up to
    // 2000.
    RecordingReporter reporter;
    ASSERT_EQ(RunOutcome::kCompleted, RunConversion(settings, source, reporter, {.threads = threads}).outcome);
    EXPECT_EQ(expected_adif, ReadFile(folder_ / "long.adi")) << threads << " threads";
    EXPECT_EQ(expected_bad, ReadFile(folder_ / "long.bad")) << threads << " threads";
    ASSERT_EQ(1000u, reporter.bad_lines.size());
    EXPECT_EQ(3000u - 1, reporter.bad_lines.back().number);
  }
}

// Each source has the name that one of the outputs would get, so that output moves to the name
// with "1" added. The second pass writes its records to log.adi, the source of the first pass,
// which has been checked by then.
TEST_F(ConversionRunTest, NeverReplacesTheSource) {
  for (const char* name : {"log.adi", "log.bad"}) {
    const fs::path source = folder_ / name;
    const std::string line = "09 03 2024 0930 DL1ABC   CW   7025";
    WriteFile(source, line + "\r\n");
    // Reads the real file, unlike Run, so the source is open for reading while the outputs are
    // written.
    LineReader lines;
    ASSERT_TRUE(lines.Open(source.string()).ok());
    ASSERT_EQ(RunOutcome::kCompleted, RunConversion(LogSettings(source), lines, reporter_).outcome);
    EXPECT_EQ(line + "\r\n", ReadFile(source)) << name;
  }
  EXPECT_EQ((std::vector<std::string>{"log.adi", "log.adi1", "log.bad", "log.bad1"}), FolderContents());
}

// The link is the same file as the source under another name, so comparing the path texts would
// not find it. The records must go to may.adi1.
TEST_F(ConversionRunTest, ALinkNamedLikeAnOutputIsNotReplaced) {
  const fs::path source = folder_ / "may.txt";
  const std::string line = "09 03 2024 0930 DL1ABC   CW   7025";
  WriteFile(source, line + "\r\n");
  fs::create_hard_link(source, folder_ / "may.adi");
  ASSERT_EQ(RunOutcome::kCompleted, Run(LogSettings(source), {line}).outcome);
  EXPECT_EQ(line + "\r\n", ReadFile(source));
  EXPECT_TRUE(fs::exists(folder_ / "may.adi1"));
}

}  // namespace
}  // namespace quenlo
