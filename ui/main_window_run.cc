// "Go!": a run on a thread of its own, its progress, and what it says when
// it ends.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include "engine/line_reader.h"
#include "ui/background_count.h"
#include "ui/background_run.h"
#include "ui/choice_controls.h"
#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"
#include "ui/unused_columns.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

// The bar counts in steps of its own, so any total fits its int range.
constexpr int kProgressSteps = 1000;
// A run shorter than this shows no progress dialog.
constexpr int kRunDialogDelayMs = 400;
constexpr int kRunDialogWidth = 360;

}  // namespace

bool MainWindow::reloadChangedSource() {
  reload_note_.clear();
  const QString name = source_box_->text();
  if (name.isEmpty()) return true;  // the run says what is missing
  const SourceStamp now = SourceStamp::Of(name);
  if (now == loaded_) return true;
  if (!now.exists()) {
    // A log deleted since it was loaded: what the preview shows is converted.
    if (loaded_.exists() && QFileInfo(name).absoluteFilePath() == loaded_.path) return true;
    // A mistyped name leaves the log in the preview as it is.
    presenter_->showError(FromEngine(MissingFileMessage(FileName(name))));
    return false;
  }
  const bool same_file = now.path == loaded_.path;
  if (!loadSource(name)) return false;
  reload_note_ = same_file
                     ? QStringLiteral("\"%1\" had changed since it was loaded, so it was loaded again.").arg(name)
                     : QStringLiteral("\"%1\" was loaded, as the source file box names it.").arg(name);
  return true;
}

void MainWindow::convert(const OutputTargets& output) {
  if (run_->running()) return;
  if (const QString problem = choices_->problem(); !problem.isEmpty()) {
    presenter_->showError(QStringLiteral("%1\n\nCorrect it in \"More choices\", then press \"Go!\" again.").arg(problem));
    emit runEnded(RunOutcome::kRefused);
    return;
  }
  if (!reloadChangedSource()) {
    emit runEnded(RunOutcome::kRefused);
    return;
  }
  ConversionSettings settings = settingsForLog();
  settings.output = output;
  // The run checks the source and the required columns itself; a column it
  // would silently leave out is the window's to point at.
  if (!settings.sourcePath.empty() && !MissingRangeMessage(settings)) {
    if (const std::optional<UnusableMarking> unusable = firstUnusableMarking(settings)) {
      presenter_->showError(unusable->message);
      emit runEnded(RunOutcome::kRefused);
      return;
    }
  }
  go_button_->setEnabled(false);
  close_after_run_ = false;
  run_dialog_ = new QProgressDialog(
      QStringLiteral("Converting %1...").arg(QFileInfo(source_box_->text()).fileName()), QStringLiteral("Cancel"), 0,
      kProgressSteps, this);
  run_dialog_->setObjectName(QStringLiteral("RunProgress"));
  run_dialog_->setWindowTitle(windowTitle());
  run_dialog_->setWindowModality(Qt::NonModal);
  run_dialog_->setAutoClose(false);
  run_dialog_->setAutoReset(false);
  run_dialog_->setMinimumDuration(kRunDialogDelayMs);
  run_dialog_->setMinimumWidth(kRunDialogWidth);
  connect(run_dialog_, &QProgressDialog::canceled, run_, &BackgroundRun::requestStop);
  run_dialog_->setValue(0);
  // The run converts every line anyway: a count still working waits for
  // it instead of taking the run's processor time.
  count_paused_ = count_->working() || count_delay_->isActive();
  if (count_paused_) {
    count_delay_->stop();
    count_->cancel();
  }
  run_->start(settings, preview_->sharedLines(), WritesAsciiLetters(settings.choices) ? asciiLetters().Clone() : nullptr);
}

void MainWindow::showRunProgress(std::uint64_t done, std::uint64_t total) {
  if (!run_->running()) return;
  const int steps = total == 0 ? 0 : static_cast<int>(std::min(done, total) * kProgressSteps / total);
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(steps);
  progress_->setVisible(true);
  progress_->raise();
  if (run_dialog_ && !run_dialog_->wasCanceled()) run_dialog_->setValue(steps);
}

void MainWindow::finishRun(RunOutcome outcome, const QStringList& errors, const QStringList& information) {
  progress_->hide();
  if (run_dialog_) {
    // Gone at once: left to be deleted later, it would live on while a
    // message waits, and its timer would show it over the message.
    delete run_dialog_;
    run_dialog_ = nullptr;
  }
  go_button_->setEnabled(true);
  if (std::exchange(count_paused_, false)) count_->start(preview_->sharedLines(), live_.settings());
  const QString note = std::exchange(reload_note_, QString());
  if (close_after_run_) {
    close();
    emit runEnded(outcome);
    return;
  }
  bool noted = note.isEmpty();
  for (const QString& error : errors) {
    presenter_->showError(noted ? error : note + QStringLiteral("\n\n") + error);
    noted = true;
  }
  for (qsizetype i = 0; i < information.size(); ++i) {
    const QString message = noted ? information[i] : note + QStringLiteral("\n\n") + information[i];
    noted = true;
    // The summary, last, offers what may follow.
    if (outcome == RunOutcome::kCompleted && i + 1 == information.size()) {
      presenter_->showInformation(message, offersAfterRun(run_->summary()));
    } else {
      presenter_->showInformation(message);
    }
  }
  if (outcome == RunOutcome::kStopped) {
    ShowElided(line_label_, QStringLiteral("Stopped: the files of the run before are as they were."), false);
  }
  emit runEnded(outcome);
}

}  // namespace quenlo
