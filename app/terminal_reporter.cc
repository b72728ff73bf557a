/*
 * Sends errors, explanations and progress to standard error and information to standard output.
 * Explanations gather in one string, which goes out before the next message or progress update, so
 * the output keeps the order of the calls. shown_percent_ is the percentage last drawn, or -1 when
 * no progress line is up.
 */
#include "app/terminal_reporter.h"

#include <cstdio>
#include <iostream>

namespace quenlo {

void TerminalReporter::ShowError(std::string_view message) {
  WriteExplanations();
  std::cerr << message << '\n';
}

void TerminalReporter::ShowInformation(std::string_view message) {
  WriteExplanations();
  std::cout << message << '\n';
}

void TerminalReporter::ShowProgress(std::uint64_t done, std::uint64_t total) {
  WriteExplanations();
  if (!on_terminal_ || total == 0) return;
  const int percent = static_cast<int>(done * 100 / total);
  // The line is redrawn just when the whole percentage changes, so frequent calls cost little.
  if (percent == shown_percent_) return;
  shown_percent_ = percent;
  std::fprintf(stderr, "\rConverting... %3d%%", percent);
  std::fflush(stderr);
}

void TerminalReporter::HideProgress() {
  if (shown_percent_ < 0) return;
  // Twenty blanks cover the longest progress text, "Converting... 100%", which has 18 characters.
  std::fprintf(stderr, "\r%20s\r", "");
  shown_percent_ = -1;
}

// Values quoted from the log are shown in UTF-8, as terminals take them.
void TerminalReporter::Explain(std::uint64_t lineNumber, std::span<const Problem> problems) {
  if (!explain_) return;
  for (const Problem& problem : problems) {
    explanations_ += source_;
    explanations_ += ':';
    explanations_ += std::to_string(lineNumber);
    explanations_ += ':';
    explanations_ += std::to_string(problem.span.begin + 1);
    explanations_ += ": ";
    explanations_ += problem.field;
    explanations_ += ": ";
    AppendAsUtf8(problem.reason, encoding_, explanations_);
    explanations_ += '\n';
  }
  if (explanations_.size() >= kExplanationBuffer) WriteExplanations();
}

// Explanations go out in blocks, never in the middle of a progress line.
void TerminalReporter::WriteExplanations() {
  if (explanations_.empty()) return;
  // HideProgress resets shown_percent_ to -1, so the value is kept here to redraw the line
  // afterwards.
  const int percent = shown_percent_;
  HideProgress();
  std::fwrite(explanations_.data(), 1, explanations_.size(), stderr);
  explanations_.clear();
  if (percent >= 0) {
    std::fprintf(stderr, "\rConverting... %3d%%", percent);
    shown_percent_ = percent;
  }
  std::fflush(stderr);
}

}  // namespace quenlo
