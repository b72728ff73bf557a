// Whatever bytes a log holds, a run completes and writes sound files: every
// record with tags whose lengths are right, every bad line byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/conversion_run.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;


// The two header lines stay when there are no records, so Adif({}) is the file of a log with only
// bad lines.
std::string Adif(const std::vector<std::string>& records) {
  std::string adif = "Quenlo converter\r\n<EOH>\r\n";
  for (const std::string& record : records) adif += record + "\r\n";
  return adif;
}

// "HHMM CALL   NAME    ": time 0:4, call 5:11, name 12:20; fixed date, band and mode.
ConversionSettings Settings(const fs::path& source) {
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  settings.sourcePath = source.string();
  settings.choices.dateFromFile = false;
  settings.choices.fixedDate = std::chrono::year(2024) / 3 / 9;
  settings.columns[Field::kTime] = {0, 4};
  settings.columns[Field::kCall] = {5, 11};
  settings.columns[Field::kName] = {12, 20};
  settings.choices.bandChoice = Band::k40m;
  settings.choices.modeChoice = Mode::kCw;
  return settings;
}

// Holds the time as well, so it fits only lines that begin with 0930.
const std::string kRecordStart = "<QSO_DATE:8>20240309 <TIME_ON:4>0930 <MODE:2>CW ";

class OddInputTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenlo-odd-input-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Converts a log of bytes; the ADIF file and the bad-lines file it gave.
  std::pair<std::string, std::string> Convert(const std::string& bytes, const ConversionSettings& settings) {
    // The log is written to log.txt, while the reader opens settings.sourcePath, so the two have
    // to name the same file. The results are read from log.adi and log.bad beside it.
    std::ofstream(folder_ / "log.txt", std::ios::binary) << bytes;
    LineReader lines;
    EXPECT_TRUE(lines.Open(settings.sourcePath).ok());
    RecordingReporter reporter;
    EXPECT_EQ(RunOutcome::kCompleted, RunConversion(settings, lines, reporter).outcome);
    // front() is evaluated only when the check fails, that is, when there is an error to show.
    EXPECT_TRUE(reporter.errors.empty()) << reporter.errors.front();
    return {ReadFile(folder_ / "log.adi"), ReadFile(folder_ / "log.bad")};
  }

  fs::path folder_;
};

// name becomes the end of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct OddCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> records;
  std::string bad;
};

void PrintTo(const OddCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

// TestWithParam would bring in a second testing::Test beside the one in OddInputTest, so the
// parameter comes from the bare interface.
class OddBytesTest : public OddInputTest, public testing::WithParamInterface<OddCase> {};

TEST_P(OddBytesTest, GivesSoundFiles) {
  const OddCase& c = GetParam();
  const auto [adif, bad] = Convert(c.bytes, Settings(folder_ / "log.txt"));
  EXPECT_EQ(Adif(c.records), adif);
  EXPECT_EQ(c.bad, bad);
}

// The s suffix keeps the bytes after a \0, where a plain literal would end. In OnlyLineEnds the
// input splits into CR LF, LF, CR, CR LF and LF, five empty lines, each written back with CR LF.
// An empty file still counts as one empty line. A name beyond the end of its line costs only the
// NAME tag, but a call that is too short makes the line bad.
INSTANTIATE_TEST_SUITE_P(
    Logs, OddBytesTest,
    testing::Values(
        OddCase{"NulAndBytesAbove127", "0930 DL\0AB  \0name\xe9\r\n\xff\xfe\0\r\n0930 \xc4\xd6\xdcX1  M\xfcller\r\n"s,
                {kRecordStart + "<CALL:5>DL\0AB <NAME:6>\0name\xe9 <BAND:3>40M <EOR>"s,
                 kRecordStart + "<CALL:5>\xc4\xd6\xdcX1 <NAME:6>M\xfcller <BAND:3>40M <EOR>"},
                "\xff\xfe\0\r\n"s},
        OddCase{"EmptyFile", "", {}, "\r\n"},
        OddCase{"OnlyLineEnds", "\r\n\n\r\r\n\n", {}, "\r\n\r\n\r\n\r\n\r\n"},
        OddCase{"OnlyByte26", "\x1a\x1a\x1a", {}, "\r\n"},
        OddCase{"LinesLongerThanEveryRange", "0930 G4XYZ  JOHN SMITH and much more text than any column holds\r\n",
                {kRecordStart + "<CALL:5>G4XYZ <NAME:8>JOHN SMI <BAND:3>40M <EOR>"}, ""},
        // The name lies beyond the end of the first line, the call beyond the second.
        OddCase{"RangesPastTheEndOfTheLine", "0930 G4XYZ\r\n0930 K\r\n09\r\n",
                {kRecordStart + "<CALL:5>G4XYZ <BAND:3>40M <EOR>"}, "0930 K\r\n09\r\n"}),
    [](const testing::TestParamInfo<OddCase>& info) { return info.param.name; });

TEST_F(OddInputTest, RangesPastTheEndOfEveryLine) {
  ConversionSettings settings = Settings(folder_ / "log.txt");
  // No line reaches the call column, so both are bad and the ADIF file holds only its header.
  settings.columns[Field::kCall] = {400, 410};
  settings.columns[Field::kName] = {1000000, 2000000};
  const auto [adif, bad] = Convert("0930 G4XYZ\r\n0931 DL1ABC\r\n", settings);
  EXPECT_EQ(Adif({}), adif);
  EXPECT_EQ("0930 G4XYZ\r\n0931 DL1ABC\r\n", bad);
}

// A 50 MB line, good with its name column reaching to the end, and bad.
TEST_F(OddInputTest, FiftyMegabyteLines) {
  const std::string filler(50 << 20, 'x');
  ConversionSettings settings = Settings(folder_ / "log.txt");
  // The filler has 50 << 20 = 52428800 bytes, the length the NAME tag must show; this range runs
  // to 104857600, well past its end.
  settings.columns[Field::kName] = {12, 100 << 20};
  {
    const auto [adif, bad] = Convert("0930 G4XYZ  " + filler + "\r\n", settings);
    // Compared with == because EXPECT_EQ would print the 50 MB texts on a failure.
    EXPECT_TRUE(Adif({kRecordStart + "<CALL:5>G4XYZ <NAME:52428800>" + filler + " <BAND:3>40M <EOR>"}) == adif)
        << "the record of the 50 MB line is not as expected";
    EXPECT_EQ("", bad);
  }
  {
    // The call K1 is too short, so the long line is bad; the line after it, which has no line end,
    // must still give a record.
    const auto [adif, bad] = Convert("0930 K1     " + filler + "\r\n0931 G4XYZ", settings);
    EXPECT_EQ(Adif({"<QSO_DATE:8>20240309 <TIME_ON:4>0931 <MODE:2>CW <CALL:5>G4XYZ <BAND:3>40M <EOR>"}), adif);
    EXPECT_TRUE("0930 K1     " + filler + "\r\n" == bad) << "the 50 MB line is not in the bad-lines file byte for byte";
  }
}

}  // namespace
}  // namespace quenlo
