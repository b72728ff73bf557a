// Runs quenlo-convert on every case folder under tests/cli/ and compares what
// it produced byte for byte. A case folder holds:
//   args    the arguments, one per line
//   in/     files copied into an empty working folder first
//   out/    files the run must leave in the working folder, byte for byte;
//           no other new file may appear
//   stdout, stderr   what the run must print (absent: nothing)
//   exit    the exit code (absent: 0)
// Files are made, as their ADIF 3 headers say, at one fixed time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/test_files.h"

namespace {

namespace fs = std::filesystem;
using quenlo::ReadFile;


std::vector<std::string> Arguments(const fs::path& args_file) {
  std::vector<std::string> args;
  std::istringstream lines(ReadFile(args_file));
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  if (fs::exists(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs the converter in folder; its output goes to the two capture files.
int RunConverter(const fs::path& folder, const std::vector<std::string>& args, const fs::path& out,
                 const fs::path& err) {
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(127);
    // The ADIF 3 header's CREATED_TIMESTAMP, the same on every run: 2026-01-02 03:04:05 UTC.
    setenv("SOURCE_DATE_EPOCH", "1767323045", 1);
    dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
    dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
    std::vector<char*> argv = {const_cast<char*>(QUENLO_CONVERT)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(QUENLO_CONVERT, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(QUENLO_CLI_CASES)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class CommandLineCaseTest : public testing::TestWithParam<std::string> {};

TEST_P(CommandLineCaseTest, ProducesExactlyTheExpectedFiles) {
  const fs::path case_folder = fs::path(QUENLO_CLI_CASES) / GetParam();
  const fs::path scratch = fs::temp_directory_path() / ("quenlo-cli-" + std::to_string(getpid()) + "-" + GetParam());
  const fs::path work = scratch / "work";
  fs::remove_all(scratch);
  fs::create_directories(work);
  if (fs::exists(case_folder / "in")) fs::copy(case_folder / "in", work, fs::copy_options::recursive);
  const std::set<std::string> inputs = FileNames(work);

  const int exit_code = RunConverter(work, Arguments(case_folder / "args"), scratch / "stdout", scratch / "stderr");

  const std::string expected_exit = ReadFile(case_folder / "exit");
  EXPECT_EQ(expected_exit.empty() ? 0 : std::stoi(expected_exit), exit_code);
  EXPECT_EQ(ReadFile(case_folder / "stdout"), ReadFile(scratch / "stdout"));
  EXPECT_EQ(ReadFile(case_folder / "stderr"), ReadFile(scratch / "stderr"));
  std::set<std::string> expected_files = inputs;
  for (const std::string& name : FileNames(case_folder / "out")) {
    expected_files.insert(name);
    EXPECT_EQ(ReadFile(case_folder / "out" / name), ReadFile(work / name)) << name;
  }
  EXPECT_EQ(expected_files, FileNames(work));
  fs::remove_all(scratch);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineCaseTest, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
