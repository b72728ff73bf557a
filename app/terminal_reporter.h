#ifndef QUENLO_APP_TERMINAL_REPORTER_H_
#define QUENLO_APP_TERMINAL_REPORTER_H_

#include <unistd.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/run_reporter.h"
#include "engine/text_encoding.h"

namespace quenlo {

// Prints messages as the window shows them, on a terminal the progress, and
// with --explain why each bad line is bad, as compilers report errors:
// "may.txt:57:14: TIME_ON: minutes "61" above 59".
class TerminalReporter final : public RunReporter {
 public:
  TerminalReporter(std::string source, bool explain, Encoding encoding)
      : source_(std::move(source)), explain_(explain), encoding_(encoding) {}
  ~TerminalReporter() override { WriteExplanations(); }

  void ShowError(std::string_view message) override;
  void ShowInformation(std::string_view message) override;
  void ShowProgress(std::uint64_t done, std::uint64_t total) override;
  void HideProgress() override;
  void ShowBadLine(std::uint64_t lineNumber, std::string_view, std::span<const Problem> problems) override {
    Explain(lineNumber, problems);
  }
  void ShowNotes(std::uint64_t lineNumber, std::string_view, std::span<const Problem> notes) override {
    Explain(lineNumber, notes);
  }

 private:
  static constexpr std::size_t kExplanationBuffer = 1 << 16;

  void Explain(std::uint64_t lineNumber, std::span<const Problem> problems);
  void WriteExplanations();

  const std::string source_;
  const bool explain_;
  const Encoding encoding_;
  const bool on_terminal_ = isatty(STDERR_FILENO) == 1;
  int shown_percent_ = -1;
  std::string explanations_;
};

}  // namespace quenlo

#endif  // QUENLO_APP_TERMINAL_REPORTER_H_
