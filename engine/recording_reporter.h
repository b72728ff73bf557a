#ifndef QUENLO_ENGINE_RECORDING_REPORTER_H_
#define QUENLO_ENGINE_RECORDING_REPORTER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "engine/run_reporter.h"

namespace quenlo {

// Records what a run shows, for tests.
class RecordingReporter final : public RunReporter {
 public:
  void ShowError(std::string_view message) override { errors.emplace_back(message); }
  void ShowInformation(std::string_view message) override { information.emplace_back(message); }
  void ShowProgress(std::uint64_t done, std::uint64_t total) override {
    progress.push_back(done);
    progress_total = total;
    progress_visible = true;
  }
  void HideProgress() override { progress_visible = false; }

  std::vector<std::string> errors;
  std::vector<std::string> information;
  std::vector<std::uint64_t> progress;
  std::uint64_t progress_total = 0;
  bool progress_visible = false;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_RECORDING_REPORTER_H_
