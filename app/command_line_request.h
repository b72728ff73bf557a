#ifndef QUENLO_APP_COMMAND_LINE_REQUEST_H_
#define QUENLO_APP_COMMAND_LINE_REQUEST_H_

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "engine/conversion_settings.h"

namespace quenlo {

// Why quenlo-convert stops without doing what it was asked: the message for
// standard error and the exit code. Only RunCommandLine prints it.
struct Failure {
  int exitCode = 0;
  std::string message;
  // True: the command line itself was wrong; "Run with --help" follows.
  bool showHelpHint = false;
};

inline constexpr int kExitFileError = 1;
inline constexpr int kExitUsage = 2;

// "quenlo-convert: what" with the hint to run --help: the words were wrong.
[[nodiscard]] inline Failure UsageFailure(const std::string& what) {
  return {kExitUsage, "quenlo-convert: " + what, true};
}

// --detect: look at source, print or save its layout.
struct DetectRequest {
  std::string source;
  std::string saveLayout;
};

// Convert the log of settings.sourcePath (or only save the layout when
// there is no source).
struct ConvertRequest {
  ConversionSettings settings;
  std::string saveLayout;
  unsigned threads = 0;  // one per core
  bool explain = false;
  // When the files are made, for their ADIF 3 header; none: now.
  std::optional<std::chrono::system_clock::time_point> created;
};

// --help or --version: printed already; stop with this exit code.
struct Finished {
  int exitCode = 0;
};

using Request = std::variant<Finished, Failure, DetectRequest, ConvertRequest>;

// Reads the command line into what it asks for. Options apply in the order
// given, so options after --layout override it.
[[nodiscard]] Request ParseCommandLine(int argc, const char* const* argv);

}  // namespace quenlo

#endif  // QUENLO_APP_COMMAND_LINE_REQUEST_H_
