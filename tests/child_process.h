#ifndef QUENLO_TESTS_CHILD_PROCESS_H_
#define QUENLO_TESTS_CHILD_PROCESS_H_

// Runs quenlo-convert in a child process under conditions a test sets up:
// a file-size limit, or as a user the permission bits apply to. Tests and CI
// run as root, whom permission bits do not stop, so such a child gives up
// root for the unprivileged user "nobody" first.
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace quenlo {

inline constexpr uid_t kNobody = 65534;

struct ChildConditions {
  std::filesystem::path folder;  // the child's working folder
  // Run where permission bits apply: as nobody when we are root.
  bool unprivileged = false;
  rlim_t fileSizeLimit = RLIM_INFINITY;
  rlim_t memoryLimit = RLIM_INFINITY;  // address space
};

struct ChildOutcome {
  int exitCode = -1;
  std::string out;
  std::string err;
  bool couldNotDropRoot = false;
};

// True when files made for the unprivileged child must be given to nobody.
inline bool RunningAsRoot() { return geteuid() == 0; }

namespace child_process_internal {

constexpr int kCouldNotDropRoot = 125;

inline std::string ReadAndRemove(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  std::filesystem::remove(path);
  return bytes.str();
}

inline bool DropRoot() {
  if (!RunningAsRoot()) return true;
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
}

}  // namespace child_process_internal

// Runs body in a child under conditions; its return value is the exit code.
inline ChildOutcome RunInChild(const ChildConditions& conditions, const std::function<int()>& body) {
  namespace internal = child_process_internal;
  const std::string capture = (std::filesystem::temp_directory_path() / ("quenlo-child-" + std::to_string(getpid()))).string();
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // Captured before giving up root, so the child can always write them.
    dup2(open((capture + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
    dup2(open((capture + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
    const rlimit file_size{conditions.fileSizeLimit, conditions.fileSizeLimit};
    const rlimit memory{conditions.memoryLimit, conditions.memoryLimit};
    if (setrlimit(RLIMIT_FSIZE, &file_size) != 0 || setrlimit(RLIMIT_AS, &memory) != 0) _exit(127);
    if (conditions.unprivileged && !internal::DropRoot()) _exit(internal::kCouldNotDropRoot);
    if (chdir(conditions.folder.c_str()) != 0) _exit(127);
    const int code = body();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ChildOutcome outcome;
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.couldNotDropRoot = outcome.exitCode == internal::kCouldNotDropRoot;
  outcome.out = internal::ReadAndRemove(capture + ".out");
  outcome.err = internal::ReadAndRemove(capture + ".err");
  return outcome;
}

// Runs the quenlo-convert binary with args.
inline ChildOutcome RunConverterBinary(const ChildConditions& conditions, const std::vector<std::string>& args) {
  return RunInChild(conditions, [&args] {
    std::vector<char*> argv = {const_cast<char*>(QUENLO_CONVERT)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(QUENLO_CONVERT, argv.data());
    return 127;
  });
}

// Runs quenlo-convert's entry point in the child itself. The build folder may
// lie where nobody cannot reach it (under /root), so an unprivileged child
// runs the same code without executing the binary.
inline ChildOutcome RunConverterInProcess(const ChildConditions& conditions, const std::vector<std::string>& args) {
  return RunInChild(conditions, [&args] {
    std::vector<const char*> argv = {"quenlo-convert"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return RunCommandLine(static_cast<int>(argv.size()), argv.data());
  });
}

}  // namespace quenlo

#endif  // QUENLO_TESTS_CHILD_PROCESS_H_
