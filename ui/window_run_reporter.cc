/*
 * Turns a run's messages and progress into window calls: text goes to the presenter as QString,
 * and progress is scaled onto the bar and painted at once.
 */
#include "ui/window_run_reporter.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QString>
#include <algorithm>

#include "ui/message_presenter.h"

namespace quenlo {
namespace {

// The bar counts in steps of its own, so any total fits its int range.
constexpr int kProgressSteps = 1000;

QString FromEngine(std::string_view message) {
  return QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size()));
}

}  // namespace

void WindowRunReporter::ShowError(std::string_view message) { presenter_.showError(FromEngine(message)); }

void WindowRunReporter::ShowInformation(std::string_view message) {
  presenter_.showInformation(FromEngine(message));
}

void WindowRunReporter::ShowProgress(std::uint64_t done, std::uint64_t total) {
  bar_.setRange(0, kProgressSteps);
  // A zero total shows an empty bar instead of dividing by zero, and min holds an overshoot at
  // 1000. Done 3 of 8 gives 3000 / 8 = 375.
  bar_.setValue(total == 0 ? 0 : static_cast<int>(std::min(done, total) * kProgressSteps / total));
  bar_.setVisible(true);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WindowRunReporter::HideProgress() { bar_.setVisible(false); }

}  // namespace quenlo
