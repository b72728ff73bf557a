#ifndef QUENLO_ENGINE_TEST_FILES_H_
#define QUENLO_ENGINE_TEST_FILES_H_

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

// Whole files as bytes, for tests.
namespace quenlo {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// An empty folder in the system's temporary folder, named for its test and
// the process so parallel tests never share one; removed at the end.
class TestFolder {
 public:
  explicit TestFolder(std::string_view name)
      : path_(std::filesystem::temp_directory_path() /
              ("quenlo-" + std::string(name) + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TestFolder() { std::filesystem::remove_all(path_); }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEST_FILES_H_
