#ifndef QUENLO_UI_WINDOW_RUN_REPORTER_H_
#define QUENLO_UI_WINDOW_RUN_REPORTER_H_

#include "engine/run_reporter.h"

class QProgressBar;

namespace quenlo {

class MessagePresenter;

// Shows a run in the window: messages through the presenter, progress on the
// window's bar. While the run works only paint events are handled, so the
// bar moves but the window takes no input.
class WindowRunReporter final : public RunReporter {
 public:
  WindowRunReporter(QProgressBar& bar, MessagePresenter& presenter) : bar_(bar), presenter_(presenter) {}

  void ShowError(std::string_view message) override;
  void ShowInformation(std::string_view message) override;
  void ShowProgress(std::uint64_t done, std::uint64_t total) override;
  void HideProgress() override;
  // The bad-lines file holds them; the window shows a line's reasons as it
  // is marked, not after a run.
  void ShowBadLine(std::uint64_t, std::string_view, std::span<const Problem>) override {}

 private:
  QProgressBar& bar_;
  MessagePresenter& presenter_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_WINDOW_RUN_REPORTER_H_
