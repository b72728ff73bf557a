// Whatever the log is called and however it is reached (a name ending in
// .adi or .bad in any letter case, a symbolic or hard link named like an
// output), quenlo-convert never creates, truncates or replaces it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "tests/child_process.h"
#include "engine/test_files.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;


constexpr std::string_view kLog = "0930 DL1ABC\r\n0931 K1\r\n";
const std::vector<std::string> kLogArgs = {"--date", "2024-03-09", "--time", "0:4", "--call", "5:15",
                                           "--fixed-band", "20M", "--fixed-mode", "CW"};

struct SpellingCase {
  std::string name;
  std::string log;                         // the file holding the log
  std::vector<std::pair<std::string, std::string>> links;  // name, what it points at ("=" prefix: hard link)
  std::string source;                      // the name the converter is given
  std::set<std::string> outputs;           // the files the run must add
};

void PrintTo(const SpellingCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

// What identifies the log file: its inode and its bytes.
struct Identity {
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const fs::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  return {status.st_ino, ReadFile(path)};
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class SourceNeverReplacedTest : public testing::TestWithParam<SpellingCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("quenlo-spelling-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "sub");
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_P(SourceNeverReplacedTest, ConvertsIntoOtherFiles) {
  const SpellingCase& c = GetParam();
  std::ofstream(folder_ / c.log, std::ios::binary) << kLog;
  for (const auto& [name, target] : c.links) {
    if (target.starts_with('=')) {
      fs::create_hard_link(folder_ / target.substr(1), folder_ / name);
    } else {
      fs::create_symlink(target, folder_ / name);
    }
  }
  const Identity log = IdentityOf(folder_ / c.log);
  std::set<std::string> expected = Names(folder_);
  expected.insert(c.outputs.begin(), c.outputs.end());

  std::vector<std::string> args = kLogArgs;
  args.push_back(c.source);
  const ChildOutcome outcome = RunConverterBinary({.folder = folder_}, args);

  EXPECT_EQ(0, outcome.exitCode) << outcome.err;
  EXPECT_EQ(log, IdentityOf(folder_ / c.log)) << "the log was replaced or changed";
  for (const auto& [name, target] : c.links) {
    if (!target.starts_with('=')) {
      EXPECT_EQ(target, fs::read_symlink(folder_ / name).string()) << "the link was replaced";
    }
  }
  EXPECT_EQ(expected, Names(folder_));
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, SourceNeverReplacedTest,
    testing::Values(SpellingCase{"NamedAdi", "log.adi", {}, "log.adi", {"log.adi1", "log.bad"}},
                    SpellingCase{"NamedBad", "log.bad", {}, "log.bad", {"log.adi", "log.bad1"}},
                    SpellingCase{"CapitalExtension", "log.ADI", {}, "log.ADI", {"log.adi", "log.bad"}},
                    SpellingCase{"MixedCaseBad", "Log.Bad", {}, "Log.Bad", {"Log.adi", "Log.bad"}},
                    SpellingCase{"ThroughAnotherFolder", "log.bad", {}, "sub/../log.bad", {"log.adi", "log.bad1"}},
                    // The log reached through a link whose own name gives the outputs' names.
                    SpellingCase{"SymlinkToTheAdifName", "log.adi", {{"log.txt", "log.adi"}}, "log.txt",
                                 {"log.adi1", "log.bad"}},
                    SpellingCase{"SymlinkToTheBadName", "log.bad", {{"log.txt", "log.bad"}}, "log.txt",
                                 {"log.adi", "log.bad1"}},
                    // An output's name already taken by a link to the log.
                    SpellingCase{"AdifNameIsASymlinkToTheLog", "log.txt", {{"log.adi", "log.txt"}}, "log.txt",
                                 {"log.adi1", "log.bad"}},
                    SpellingCase{"BadNameIsAHardLinkToTheLog", "log.txt", {{"log.bad", "=log.txt"}}, "log.txt",
                                 {"log.adi", "log.bad1"}},
                    SpellingCase{"BothNamesAreLinksToTheLog", "log.txt", {{"log.adi", "=log.txt"}, {"log.bad", "log.txt"}},
                                 "log.txt", {"log.adi1", "log.bad1"}}),
    [](const testing::TestParamInfo<SpellingCase>& info) { return info.param.name; });

// --save-layout naming the log would overwrite it with the layout.
TEST_F(SourceNeverReplacedTest, SaveLayoutRefusesTheLog) {
  std::ofstream(folder_ / "log.txt", std::ios::binary) << kLog;
  fs::create_symlink("log.txt", folder_ / "layout.toml");
  const Identity log = IdentityOf(folder_ / "log.txt");
  for (const std::string layout : {"log.txt", "./log.txt", "layout.toml"}) {
    std::vector<std::string> args = kLogArgs;
    args.insert(args.end(), {"--save-layout", layout, "log.txt"});
    const ChildOutcome outcome = RunConverterBinary({.folder = folder_}, args);
    EXPECT_EQ(2, outcome.exitCode) << layout;
    EXPECT_EQ("quenlo-convert: --save-layout: \"" + layout +
                  "\" is the log to convert; save the layout to another file\n",
              outcome.err);
    EXPECT_EQ(log, IdentityOf(folder_ / "log.txt"));
    EXPECT_EQ((std::set<std::string>{"layout.toml", "log.txt", "sub"}), Names(folder_));
  }
}

}  // namespace
}  // namespace quenlo
