/*
 * Keeps the calls a run makes on its reporter in public fields that a test reads afterwards.
 * Messages, progress counts and lines are appended in call order, while the progress total and
 * visibility hold just the latest state. The progress history also drives the stop request, so a
 * test can end a run partway.
 */
#ifndef QUENLO_ENGINE_RECORDING_REPORTER_H_
#define QUENLO_ENGINE_RECORDING_REPORTER_H_

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/run_reporter.h"

namespace quenlo {

// Problems as "FIELD:COLUMN: reason", the column counted from 1.
inline std::vector<std::string> Explained(std::span<const Problem> problems) {
  std::vector<std::string> explained;
  for (const Problem& problem : problems) {
    // Spans count from 0, so a BAND problem beginning at 4 reads "BAND:5: " and then the reason.
    explained.push_back(std::string(problem.field) + ":" + std::to_string(problem.span.begin + 1) + ": " +
                        problem.reason);
  }
  return explained;
}

// Records what a run shows, for tests.
class RecordingReporter final : public RunReporter {
 public:
  struct BadLine {
    std::uint64_t number;
    std::string line;
    std::vector<std::string> problems;
  };

  void ShowError(std::string_view message) override { errors.emplace_back(message); }
  void ShowInformation(std::string_view message) override { information.emplace_back(message); }
  void ShowProgress(std::uint64_t done, std::uint64_t total) override {
    progress.push_back(done);
    progress_total = total;
    progress_visible = true;
  }
  void HideProgress() override { progress_visible = false; }
  // Strictly greater: with a limit of 2 this turns true at the third recorded progress call; the
  // default limit is never exceeded.
  bool StopRequested() override { return progress.size() > stop_after_progress; }
  void ShowBadLine(std::uint64_t number, std::string_view line, std::span<const Problem> problems) override {
    // Copies the line, so the record outlives the caller's buffer.
    bad_lines.push_back({number, std::string(line), Explained(problems)});
  }
  void ShowNotes(std::uint64_t number, std::string_view line, std::span<const Problem> notes) override {
    noted_lines.push_back({number, std::string(line), Explained(notes)});
  }

  std::vector<std::string> errors;
  std::vector<std::string> information;
  std::vector<std::uint64_t> progress;
  std::uint64_t progress_total = 0;
  bool progress_visible = false;
  std::vector<BadLine> bad_lines;
  std::vector<BadLine> noted_lines;
  // Asks the run to stop once it has shown progress this many times.
  std::size_t stop_after_progress = SIZE_MAX;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_RECORDING_REPORTER_H_
