#ifndef QUENLO_ENGINE_OUTPUT_FILE_H_
#define QUENLO_ENGINE_OUTPUT_FILE_H_

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "engine/output_paths.h"
#include "engine/status.h"

namespace quenlo {

// One output file, written to a temporary file beside its destination and
// moved into place only when the whole run has succeeded, so a failed run
// leaves an earlier file exactly as it was.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // removes the temporary file unless it was moved into place
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Fails, touching nothing, when the destination exists but may not be
  // replaced, or when no temporary file can be created in its folder.
  [[nodiscard]] Status Create(const std::string& destination);
  // Writes text that is whole lines, each ending in a carriage return and line
  // feed. A large text goes to the file as it is, without a copy.
  [[nodiscard]] Status WriteLines(std::string_view lines);
  // Writes what is buffered and closes the temporary file.
  [[nodiscard]] Status Close();
  // Replaces the destination by the closed temporary file.
  [[nodiscard]] Status MoveIntoPlace();

 private:
  // Texts under kSmallBuffer gather in the buffer until it holds kFlushSize
  // bytes; larger ones go to the file as they are.
  static constexpr std::size_t kFlushSize = 1 << 18;
  static constexpr std::size_t kSmallBuffer = 1 << 16;
  [[nodiscard]] Status Flush();
  [[nodiscard]] Status Put(std::string_view bytes);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string destination_;
  std::string temporary_;  // empty once moved into place or removed
  std::string buffer_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_OUTPUT_FILE_H_
