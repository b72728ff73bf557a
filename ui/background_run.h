#ifndef QUENLO_UI_BACKGROUND_RUN_H_
#define QUENLO_UI_BACKGROUND_RUN_H_

#include <QObject>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_run.h"
#include "engine/line_reader.h"
#include "engine/record_format.h"

namespace quenlo {

// Runs a conversion on a thread of its own, so the window keeps painting and
// answering while it works, and can stop it between lines. What the run
// reports arrives on the thread that owns the object: progress as it goes,
// then its messages and outcome together in `finished`. The run holds its
// lines, so loading another log meanwhile cannot pull them away.
class BackgroundRun final : public QObject {
  Q_OBJECT

 public:
  explicit BackgroundRun(QObject* parent = nullptr);
  // Stops a run still working and waits for it; its outputs stay as they were.
  ~BackgroundRun() override;

  // Starts converting lines; one run at a time. ascii, for the run alone,
  // writes ASCII letters when the settings ask for them.
  void start(const ConversionSettings& settings, std::shared_ptr<const LoadedLines> lines,
             std::unique_ptr<AsciiTransliterator> ascii = nullptr);
  bool running() const { return running_; }
  // What the last completed run wrote: its files and counts. Set before
  // `finished` is emitted.
  [[nodiscard]] const ConversionSummary& summary() const { return summary_; }
  // The run stops at its next look between lines; earlier outputs stay
  // exactly as they were.
  void requestStop() { stop_ = true; }

 signals:
  void progressed(std::uint64_t done, std::uint64_t total);
  // Errors and information in the order the run gave them.
  void finished(quenlo::RunOutcome outcome, const QStringList& errors, const QStringList& information);

 private:
  class Reporter;

  void join();

  std::unique_ptr<Reporter> reporter_;
  // Writes ADX files, for every run.
  std::unique_ptr<RecordFormat> adx_;
  ConversionSummary summary_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  bool running_ = false;
};

}  // namespace quenlo

#endif  // QUENLO_UI_BACKGROUND_RUN_H_
