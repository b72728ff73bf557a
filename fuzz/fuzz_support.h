#ifndef QUENLO_FUZZ_FUZZ_SUPPORT_H_
#define QUENLO_FUZZ_FUZZ_SUPPORT_H_

// What both fuzz targets share: a scratch folder of their own, a check that
// stops the fuzzer with a message, and the simplest reading of how a log is
// cut into lines, to hold the real reader against.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo {

// A finding: libFuzzer keeps the input that led here.
#define FUZZ_CHECK(condition, what)                                      \
  do {                                                                   \
    if (!(condition)) {                                                  \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, (what));   \
      std::abort();                                                      \
    }                                                                    \
  } while (false)

// An empty folder for one run of a target, removed after it; in memory
// where the system has a memory file system, for many more runs a second.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code no_memory_folder;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", no_memory_folder)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    path_ = base / ("quenlo-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directory(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// The lines of a log, one byte at a time: a carriage return (with a line
// feed right after it) or a lone line feed ends a line, byte 26 ends the
// file, a last line without a line end counts, and there is always a line.
inline std::vector<std::string> ReferenceLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += bytes[i];
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace quenlo

#endif  // QUENLO_FUZZ_FUZZ_SUPPORT_H_
