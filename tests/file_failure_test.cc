// A run that fails on a file leaves the outputs of an earlier run exactly as
// they were, leaves no temporary file behind and says which file failed and
// why. Each failure is made for real: permissions, a file-size limit, too
// little memory, folders where files belong, names too long, a source that
// stops reading.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "engine/conversion_run.h"
#include "engine/recording_reporter.h"
#include "tests/child_process.h"
#include "engine/test_files.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;



// Every entry of a folder with its permission bits and, for files, its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string mode = std::to_string(static_cast<int>(entry.symlink_status().permissions()));
    entries[entry.path().filename().string()] =
        entry.is_regular_file() ? mode + ":" + ReadFile(entry.path()) : mode + (entry.is_directory() ? " folder" : "");
  }
  return entries;
}

constexpr std::string_view kGoodLine = "0930 DL1ABC     a comment that makes the record a little longer";
constexpr std::string_view kBadLine = "0931 K1         a line with a call too short to be one, and padding";
const std::vector<std::string> kLogArgs = {"--date", "2024-03-09", "--time", "0:4", "--call", "5:15",
                                           "--comment", "16:80", "--fixed-band", "20M", "--fixed-mode", "CW"};

std::string Log(std::string_view line, std::size_t count) {
  std::string log;
  for (std::size_t i = 0; i < count; ++i) (log += line) += "\r\n";
  return log;
}

struct FailureCase {
  std::string name;
  // Writes the source and the outputs of an earlier run, then makes the failure.
  void (*prepare)(const fs::path& folder);
  ChildConditions conditions;
  std::string source;
  std::string error;  // exactly what the run prints on standard error
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

void EarlierRun(const fs::path& folder) {
  WriteFile(folder / "log.adi", "the ADIF file of an earlier run\r\n");
  WriteFile(folder / "log.bad", "the bad lines of an earlier run\r\n");
}

void SmallLog(const fs::path& folder) {
  WriteFile(folder / "log.txt", Log(kGoodLine, 3) + Log(kBadLine, 2));
  EarlierRun(folder);
}

// Gives every entry to the user the unprivileged child runs as.
void GiveToChild(const fs::path& folder) {
  if (!RunningAsRoot()) return;
  ASSERT_EQ(0, lchown(folder.c_str(), kNobody, kNobody));
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(0, lchown(entry.path().c_str(), kNobody, kNobody));
  }
}

std::string Reason(int error_number) { return std::strerror(error_number); }

class FileFailureTest : public testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenlo-failure-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Writable again, so that a non-root run can remove what it made read-only.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_P(FileFailureTest, KeepsEarlierOutputsAndNamesTheFileAndTheReason) {
  const FailureCase& c = GetParam();
  c.prepare(folder_);
  if (HasFatalFailure()) return;
  const auto before = Snapshot(folder_);

  ChildConditions conditions = c.conditions;
  conditions.folder = folder_;
  std::vector<std::string> args = kLogArgs;
  args.push_back(c.source);
  const ChildOutcome outcome =
      conditions.unprivileged ? RunConverterInProcess(conditions, args) : RunConverterBinary(conditions, args);
  if (outcome.couldNotDropRoot) GTEST_SKIP() << "cannot run a child as the unprivileged user nobody";

  EXPECT_EQ(1, outcome.exitCode);
  EXPECT_EQ("", outcome.out);
  EXPECT_EQ(c.error + "\n", outcome.err);
  EXPECT_EQ(before, Snapshot(folder_)) << "earlier outputs changed or a temporary file stayed";
}

ChildConditions AsWeAre() { return {}; }
ChildConditions Unprivileged() {
  ChildConditions conditions;
  conditions.unprivileged = true;
  return conditions;
}
ChildConditions FileSizeLimit() {
  ChildConditions conditions;
  conditions.fileSizeLimit = 1536 * 1024;  // beyond one write of the outputs' buffer
  return conditions;
}
// Room for the program with the libraries it maps (ICU's data alone takes
// 30 MB) and a usual log, not for a line as large as all of it.
constexpr rlim_t kMemoryLimit = 128 << 20;
ChildConditions MemoryLimit() {
  ChildConditions conditions;
  conditions.memoryLimit = kMemoryLimit;
  return conditions;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileFailureTest,
    testing::Values(
        FailureCase{"ReadOnlyFolder",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      GiveToChild(folder);
                      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
                    },
                    Unprivileged(), "log.txt", "Cannot create \"log.bad\": " + Reason(EACCES)},
        FailureCase{"ReadOnlyAdifFile",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      GiveToChild(folder);
                      fs::permissions(folder / "log.adi", fs::perms::owner_read);
                    },
                    Unprivileged(), "log.txt", "Cannot replace \"log.adi\": " + Reason(EACCES)},
        FailureCase{"ReadOnlyBadLinesFile",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      GiveToChild(folder);
                      fs::permissions(folder / "log.bad", fs::perms::owner_read);
                    },
                    Unprivileged(), "log.txt", "Cannot replace \"log.bad\": " + Reason(EACCES)},
        FailureCase{"UnreadableSource",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      GiveToChild(folder);
                      fs::permissions(folder / "log.txt", fs::perms::none);
                    },
                    Unprivileged(), "log.txt", "Cannot open \"log.txt\": " + Reason(EACCES)},
        FailureCase{"FolderAsSource",
                    [](const fs::path& folder) {
                      fs::create_directory(folder / "log.txt");
                      EarlierRun(folder);
                    },
                    AsWeAre(), "log.txt", "Cannot read \"log.txt\": " + Reason(EISDIR)},
        FailureCase{"FolderWhereTheAdifFileGoes",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      fs::remove(folder / "log.adi");
                      fs::create_directory(folder / "log.adi");
                    },
                    AsWeAre(), "log.txt", "Cannot replace \"log.adi\": " + Reason(EISDIR)},
        // Fails in the middle of the run, when the second megabyte is written.
        FailureCase{"AdifFileTooLarge",
                    [](const fs::path& folder) {
                      WriteFile(folder / "log.txt", Log(kGoodLine, 30000));
                      EarlierRun(folder);
                    },
                    FileSizeLimit(), "log.txt", "Cannot write \"log.adi\": " + Reason(EFBIG)},
        // Fails when the last of the bad lines are written at the end.
        FailureCase{"BadLinesFileTooLarge",
                    [](const fs::path& folder) {
                      WriteFile(folder / "log.txt", Log(kBadLine, 25000) + Log(kGoodLine, 10));
                      EarlierRun(folder);
                    },
                    FileSizeLimit(), "log.txt", "Cannot write \"log.bad\": " + Reason(EFBIG)},
        // The line outgrows the memory the run may have: the run unwinds and
        // removes its temporary files.
        FailureCase{"LineLargerThanMemory",
                    [](const fs::path& folder) {
                      WriteFile(folder / "log.txt", "0930 DL1ABC " + std::string(kMemoryLimit, 'x') + "\r\n");
                      EarlierRun(folder);
                    },
                    MemoryLimit(), "log.txt",
                    "There is not enough memory for this. Close other programs, then try again."},
        FailureCase{"SourceInAFolderThatCannotBeSearched",
                    [](const fs::path& folder) {
                      SmallLog(folder);
                      GiveToChild(folder);
                      fs::create_directory(folder / "locked");
                      WriteFile(folder / "locked" / "log.txt", Log(kGoodLine, 3));
                      fs::permissions(folder / "locked", fs::perms::none);
                    },
                    Unprivileged(), "locked/log.txt", "Cannot open \"locked/log.txt\": " + Reason(EACCES)},
        FailureCase{"SourceNameTooLong", EarlierRun, AsWeAre(), std::string(300, 'n'),
                    "Cannot open \"" + std::string(300, 'n') + "\": " + Reason(ENAMETOOLONG)},
        // A log whose name has the longest length allowed and ends in ".bad":
        // the bad-lines file would need one more character.
        FailureCase{"OutputNameTooLong",
                    [](const fs::path& folder) {
                      WriteFile(folder / (std::string(251, 'n') + ".bad"), Log(kGoodLine, 3));
                      EarlierRun(folder);
                    },
                    AsWeAre(), std::string(251, 'n') + ".bad",
                    "Cannot create \"" + std::string(251, 'n') + ".bad1\": " + Reason(ENAMETOOLONG)}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A source that stops reading halfway through a run, as a failing disk or a
// vanished network share does.
class FailingLines final : public LineSource {
 public:
  std::optional<std::string_view> NextLine() override {
    if (given_ == 1000) return std::nullopt;
    ++given_;
    return kGoodLine;
  }
  Status status() const override { return FileError("read", "log.txt", EIO); }
  std::uint64_t ProgressDone() const override { return given_; }
  std::uint64_t ProgressTotal() const override { return 2000; }

 private:
  std::uint64_t given_ = 0;
};

// Temporary files have short names of their own, so the longest name a
// folder allows is no obstacle.
TEST_F(FileFailureTest, ALogWithTheLongestNameConverts) {
  const std::string name = std::string(251, 'n') + ".txt";
  WriteFile(folder_ / name, Log(kGoodLine, 3) + Log(kBadLine, 2));
  std::vector<std::string> args = kLogArgs;
  args.push_back(name);
  const ChildOutcome outcome = RunConverterBinary({.folder = folder_}, args);
  EXPECT_EQ(0, outcome.exitCode) << outcome.err;
  EXPECT_EQ(Log(kBadLine, 2), ReadFile(folder_ / (std::string(251, 'n') + ".bad")));
  EXPECT_EQ(3u, Snapshot(folder_).size());
}

TEST(SourceReadFailureTest, StopsTheRunAndKeepsEarlierOutputs) {
  const fs::path folder = fs::temp_directory_path() / ("quenlo-read-failure-" + std::to_string(getpid()));
  fs::create_directories(folder);
  EarlierRun(folder);
  const auto before = Snapshot(folder);
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  settings.sourcePath = (folder / "log.txt").string();
  settings.choices.dateFromFile = false;
  settings.columns[Field::kTime] = {0, 4};
  settings.columns[Field::kCall] = {5, 15};
  settings.choices.bandChoice = Band::k20m;
  settings.choices.modeChoice = Mode::kCw;
  settings.source.encoding = Encoding::kWindows1252;
  FailingLines lines;
  RecordingReporter reporter;

  EXPECT_EQ(RunOutcome::kFailed, RunConversion(settings, lines, reporter).outcome);
  EXPECT_EQ(std::vector<std::string>{"Cannot read \"log.txt\": " + Reason(EIO)}, reporter.errors);
  EXPECT_TRUE(reporter.information.empty());
  EXPECT_FALSE(reporter.progress_visible);
  EXPECT_EQ(before, Snapshot(folder));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quenlo
