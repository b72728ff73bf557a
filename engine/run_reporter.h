#ifndef QUENLO_ENGINE_RUN_REPORTER_H_
#define QUENLO_ENGINE_RUN_REPORTER_H_

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/line_record.h"

namespace quenlo {

// Everything a conversion run shows the user goes through this interface: the
// window shows message boxes and a progress bar, the command line prints,
// tests record.
class RunReporter {
 public:
  virtual ~RunReporter() = default;

  // An error the user can correct (a check that failed, a file that could not
  // be read or written). Lines are separated by a single line feed.
  virtual void ShowError(std::string_view message) = 0;
  // The summary at the end of a completed run.
  virtual void ShowInformation(std::string_view message) = 0;
  // The run has done `done` of `total` units; the first call shows progress.
  virtual void ShowProgress(std::uint64_t done, std::uint64_t total) = 0;
  // The run has stopped working, completed or not.
  virtual void HideProgress() = 0;
  // Asked while the run works, between lines: true stops it, and earlier
  // outputs stay exactly as they were.
  virtual bool StopRequested() { return false; }
  // A line went to the bad-lines file: its number, counted from 1 as the run
  // cuts lines, the line, and why, in record order. Called in source order.
  virtual void ShowBadLine(std::uint64_t lineNumber, std::string_view line, std::span<const Problem> problems) = 0;
  // A good line whose record holds values written otherwise than the line
  // has them (in ASCII letters), with a note for each. Called in source order.
  virtual void ShowNotes(std::uint64_t lineNumber, std::string_view line, std::span<const Problem> notes) {
    (void)lineNumber, (void)line, (void)notes;
  }
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_RUN_REPORTER_H_
