#ifndef QUENLO_ENGINE_STATUS_H_
#define QUENLO_ENGINE_STATUS_H_

#include <string>
#include <utility>

namespace quenlo {

// The result of a file operation: ok, or an error with a message for the user
// that names the file and the system's reason.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return message_.empty(); }
  const std::string& message() const { return message_; }

 private:
  Status() = default;
  explicit Status(std::string message) : message_(std::move(message)) {}

  std::string message_;  // empty when ok
};

// "Cannot <action> "<path>": <reason of errno>".
Status FileError(const char* action, const std::string& path, int error_number);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_STATUS_H_
