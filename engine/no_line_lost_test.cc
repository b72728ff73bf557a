// The promise a user trusts the converter with: every line of the log ends up
// exactly once in exactly one output, in the order of the log, as a record in
// the ADIF file or byte for byte in the bad-lines file.
//
// Checked over many generated logs with random layouts, line ends and
// choices, read in blocks of random sizes from the file or from the lines a
// window holds, and converted on one, two and three threads. Each log comes
// from its own seed, so a failure names the seed and the log index and can be
// replayed alone:
//   QUENLO_PROPERTY_SEED=<seed> QUENLO_PROPERTY_LOGS=<n> engine_tests --gtest_filter='*NoLineLost*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/adif_record_check.h"
#include "engine/adif_writer.h"
#include "engine/conversion_run.h"
#include "engine/field_text.h"
#include "engine/generated_contact_log.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"
#include "engine/test_random.h"
#include "engine/text_encoding.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kDefaultSeed = 20240309;
constexpr std::size_t kDefaultLogs = 1500;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Totals over the logs of one thread count; CheckLog adds to them and they are only reported at
// the end.
struct Figures {
  std::size_t logs = 0;
  std::size_t lines = 0;
  std::size_t good = 0;
  std::size_t bad = 0;
};

class NoLineLostTest : public testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    // The process id and the thread count keep tests running side by side out of each other's
    // folder.
    folder_ = fs::temp_directory_path() /
              ("quenlo-no-line-lost-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Converts one generated log and checks every line and both files.
  void CheckLog(std::uint64_t seed, Figures& figures) {
    // Every random choice for this log is drawn from this one generator, so the seed alone fixes
    // the log. The order of the draws counts: a draw added or moved gives different logs for the
    // same seed.
    Random random(seed);
    LogFormat format = MakeFormat(random);
    std::vector<GeneratedLine> lines(random.OneIn(20) ? 0 : 1 + random.Below(300));
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = MakeLine(random, format, i);
    // A log with no lines always gets the header. An empty file is read as one empty line, so a
    // lines.size() of 0 would not match the counts of the run.
    if (lines.empty() || random.OneIn(10)) {
      GeneratedLine header;
      header.text = "DAY MON YEAR TIME CALL      MODE BAND FREQ";
      lines.insert(lines.begin(), header);
    }
    const std::string bytes = FileBytes(random, lines);
    const fs::path source = folder_ / (random.OneIn(2) ? "log.txt" : "log");
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the reader opens it.
    std::ofstream(source, std::ios::binary) << bytes;
    format.settings.sourcePath = source.string();

    const std::size_t block_size = random.OneIn(4) ? 1 + random.Below(64) : kBlockSize;
    const bool window_lines = random.OneIn(4);
    LineReader reader(block_size);
    ASSERT_TRUE(reader.Open(source.string()).ok());
    LoadedLines loaded;
    if (window_lines) {
      ASSERT_TRUE(loaded.Load(source.string()).ok());
    }
    LoadedLines::Cursor cursor(loaded, block_size);
    // The cast gives both arms of the conditional a common type, as Cursor and LineReader share
    // only their base.
    LineSource& source_lines = window_lines ? static_cast<LineSource&>(cursor) : reader;
    RecordingReporter reporter;
    const RunResult result = RunConversion(format.settings, source_lines, reporter, {.threads = GetParam()});
    ASSERT_EQ(RunOutcome::kCompleted, result.outcome) << testing::PrintToString(reporter.errors);
    EXPECT_TRUE(reporter.errors.empty());
    EXPECT_EQ(std::vector<std::string>{SummaryMessage(result.summary)}, reporter.information);
    EXPECT_EQ(lines.size(), result.summary.goodCount + result.summary.badCount);

    const std::string adif_bytes = ReadFile(result.summary.adifPath);
    const std::string bad_bytes = ReadFile(result.summary.badPath);
    // These hold views, so adif_bytes and bad_bytes must stay alive and unchanged while they are
    // used.
    std::vector<std::string_view> adif, bad;
    ASSERT_TRUE(SplitOutputLines(adif_bytes, adif)) << "the ADIF file's last line has no line end";
    ASSERT_TRUE(SplitOutputLines(bad_bytes, bad)) << "the bad-lines file's last line has no line end";
    // Guards the two header lines read next and the subtraction of 2, which would wrap around for
    // a shorter file.
    ASSERT_GE(adif.size(), 2u);
    EXPECT_EQ(kAdifHeaderLine, adif[0]);
    EXPECT_EQ(kEndOfHeader, adif[1]);
    EXPECT_EQ(result.summary.goodCount, adif.size() - 2);
    EXPECT_EQ(result.summary.badCount, bad.size());

    // Walk the log in order: each line is the next record or the next bad
    // line, and each bad line was reported with exactly its problems.
    std::size_t next_record = 2, next_bad = 0;
    // A second conversion, line by line in this thread, gives the expected result for each line,
    // and the files must match it whatever the block size and thread count were. The call, date
    // and time the generator kept are compared too, so the converter is not only measured against
    // itself.
    LineConverter converter(format.settings);
    std::vector<AdifTag> tags;
    std::string written;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const GeneratedLine& line = lines[i];
      SCOPED_TRACE("line " + std::to_string(i + 1));
      const LineRecord& converted = converter.Convert(line.text);
      if (line.kind != LineKind::kEither) {
        EXPECT_EQ(line.kind == LineKind::kGood, converted.recordValid()) << testing::PrintToString(line.text);
      }
      // A line broken in one field must report that field and no other. This is not asked of a
      // format with callBeyondEveryLine set.
      if (!line.brokenField.empty() && !format.callBeyondEveryLine) {
        ASSERT_EQ(1u, converted.problems().size()) << testing::PrintToString(line.text);
        EXPECT_EQ(line.brokenField, converted.problems()[0].field) << converted.problems()[0].reason;
      }
      for (const Problem& problem : converted.problems()) {
        EXPECT_NE(kBadLineFields.end(), std::find(kBadLineFields.begin(), kBadLineFields.end(), problem.field));
        EXPECT_FALSE(problem.reason.empty());
      }
      if (converted.recordValid()) {
        ASSERT_LT(next_record, adif.size()) << "record missing";
        const std::string_view record = adif[next_record++];
        written.clear();
        AppendAdifRecord(converted, written);
        ASSERT_EQ(written, record);
        // CheckRecord returns an empty text for a sound record and fills tags, which FindTag
        // searches below, so it has to run first.
        ASSERT_EQ("", CheckRecord(record, tags)) << record;
        if (line.kind == LineKind::kGood) {
          EXPECT_EQ(line.call, *FindTag(tags, "CALL"));
          EXPECT_EQ(line.date, *FindTag(tags, "QSO_DATE"));
          EXPECT_EQ(line.time, *FindTag(tags, "TIME_ON"));
        }
        ++figures.good;
      } else {
        ASSERT_LT(next_bad, bad.size()) << "bad line missing";
        ASSERT_EQ(line.text, bad[next_bad]);
        ASSERT_LT(next_bad, reporter.bad_lines.size());
        // Reported numbers count from 1, and using next_bad as the index requires the reports to
        // come in log order.
        EXPECT_EQ(i + 1, reporter.bad_lines[next_bad].number);
        EXPECT_EQ(Explained(converted.problems()), reporter.bad_lines[next_bad].problems);
        ++next_bad;
        ++figures.bad;
      }
    }
    // Both files must be used up. Two good lines and a bad one give adif four lines, so
    // next_record goes from 2 to 4 and next_bad from 0 to 1.
    EXPECT_EQ(adif.size(), next_record) << "records that belong to no line";
    EXPECT_EQ(bad.size(), next_bad) << "bad lines that belong to no line";

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    // The three are the log, the ADIF file and the bad-lines file, which is there even without bad
    // lines. All are removed below so that the count holds for the next log.
    EXPECT_EQ(3u, names.size()) << "no temporary file may stay: " << testing::PrintToString(names);
    fs::remove(result.summary.adifPath);
    fs::remove(result.summary.badPath);
    fs::remove(source);
    ++figures.logs;
    figures.lines += lines.size();
  }

  fs::path folder_;
};

TEST_P(NoLineLostTest, EveryLineEndsUpOnceInOneOutputInSourceOrder) {
  const std::uint64_t seed = FromEnvironment("QUENLO_PROPERTY_SEED", kDefaultSeed);
  const std::size_t logs = FromEnvironment("QUENLO_PROPERTY_LOGS", kDefaultLogs);
  Figures figures;
  // A failed ASSERT leaves only CheckLog, so the loop itself has to look for a failure. Each log
  // has its own seed: starting from seed 100, log 7 uses 107, and a run with seed 107 and a log
  // count of 1 repeats it alone.
  for (std::size_t log = 0; log < logs && !HasFailure(); ++log) {
    SCOPED_TRACE("QUENLO_PROPERTY_SEED=" + std::to_string(seed + log) + " (log " + std::to_string(log) + ")");
    CheckLog(seed + log, figures);
  }
  RecordProperty("logs", static_cast<int>(figures.logs));
  RecordProperty("lines", static_cast<int>(figures.lines));
  std::cout << "Checked " << figures.logs << " generated logs, " << figures.lines << " lines: " << figures.good
            << " records read back by their tag lengths, " << figures.bad << " bad lines byte for byte\n";
}

// Names each instance after its thread count, where the default would be its index, 0 to 2.
INSTANTIATE_TEST_SUITE_P(Threads, NoLineLostTest, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<unsigned>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace quenlo
