#ifndef QUENLO_ENGINE_TEST_FILES_H_
#define QUENLO_ENGINE_TEST_FILES_H_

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

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEST_FILES_H_
