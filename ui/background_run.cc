#include "ui/background_run.h"

#include <mutex>

#include "adx/adx_format.h"

namespace quenlo {
namespace {

QString FromEngine(std::string_view message) {
  return QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size()));
}

}  // namespace

// Called on the run's thread: keeps the messages for the end and passes the
// progress on, one update at a time, so a fast run does not flood the
// window's queue.
class BackgroundRun::Reporter final : public RunReporter {
 public:
  Reporter(BackgroundRun& owner) : owner_(owner) {}

  void ShowError(std::string_view message) override {
    const std::lock_guard lock(mutex_);
    errors_.append(FromEngine(message));
  }
  void ShowInformation(std::string_view message) override {
    const std::lock_guard lock(mutex_);
    information_.append(FromEngine(message));
  }
  void ShowProgress(std::uint64_t done, std::uint64_t total) override {
    done_ = done;
    total_ = total;
    if (progress_waiting_.exchange(true)) return;
    QMetaObject::invokeMethod(
        &owner_,
        [this, &owner = owner_] {
          progress_waiting_ = false;
          emit owner.progressed(done_, total_);
        },
        Qt::QueuedConnection);
  }
  void HideProgress() override {}
  bool StopRequested() override { return owner_.stop_; }
  // The window shows why lines are bad as they are marked, not after a run.
  void ShowBadLine(std::uint64_t, std::string_view, std::span<const Problem>) override {}

  QStringList takeErrors() {
    const std::lock_guard lock(mutex_);
    return std::move(errors_);
  }
  QStringList takeInformation() {
    const std::lock_guard lock(mutex_);
    return std::move(information_);
  }

 private:
  BackgroundRun& owner_;
  std::mutex mutex_;
  QStringList errors_;
  QStringList information_;
  std::atomic<std::uint64_t> done_{0};
  std::atomic<std::uint64_t> total_{0};
  std::atomic<bool> progress_waiting_{false};
};

BackgroundRun::BackgroundRun(QObject* parent) : QObject(parent), adx_(MakeAdxFormat()) {}

BackgroundRun::~BackgroundRun() {
  stop_ = true;
  join();
}

void BackgroundRun::join() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundRun::start(const ConversionSettings& settings, std::shared_ptr<const LoadedLines> lines,
                          std::unique_ptr<AsciiTransliterator> ascii) {
  if (running_) return;
  join();  // the thread of the run before has delivered its end already
  running_ = true;
  stop_ = false;
  reporter_ = std::make_unique<Reporter>(*this);
  thread_ = std::thread([this, settings, lines = std::move(lines), ascii = std::move(ascii)] {
    LoadedLines::Cursor cursor(*lines);
    const RunResult result = RunConversion(settings, cursor, *reporter_, {.ascii = ascii.get(), .adx = adx_.get()});
    QMetaObject::invokeMethod(
        this,
        [this, outcome = result.outcome, summary = result.summary] {
          join();
          running_ = false;
          summary_ = outcome == RunOutcome::kCompleted ? summary : ConversionSummary{};
          const QStringList errors = reporter_->takeErrors();
          const QStringList information = reporter_->takeInformation();
          emit finished(outcome, errors, information);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace quenlo
