#ifndef QUENLO_UI_BACKGROUND_COUNT_H_
#define QUENLO_UI_BACKGROUND_COUNT_H_

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/conversion_settings.h"
#include "engine/line_reader.h"

namespace quenlo {

// Counts the good and the bad lines of the whole loaded log on a thread of
// its own, with a converter of its own, so the window never waits for it
// whatever the size of the log. Starting a count cancels the one working;
// a cancelled count lets go of its lines at once.
//
// Results arrive on the thread that owns the object, as `counted`: first
// part way, then complete with the place of every bad line.
class BackgroundCount final : public QObject {
  Q_OBJECT

 public:
  struct Tally {
    std::uint64_t good = 0;
    std::uint64_t bad = 0;
    std::uint64_t total = 0;  // lines of the log
    bool complete = false;
  };

  explicit BackgroundCount(QObject* parent = nullptr);
  // Cancels a count still working and waits for its thread.
  ~BackgroundCount() override;

  // Counts lines converted with settings. Settings without every column a
  // run needs count nothing (a complete tally of no lines is not given).
  void start(std::shared_ptr<const LoadedLines> lines, const ConversionSettings& settings);
  // Stops counting and forgets the tally, which no longer holds.
  void cancel();

  const Tally& tally() const { return tally_; }
  // True from start until the count is complete or cancelled.
  bool working() const { return working_; }
  // The nearest bad line after (or before) line `from`, going round the end
  // of the log; from the complete count only.
  std::optional<std::size_t> nextBadLine(std::size_t from, bool forward) const;

 signals:
  void counted();

 private:
  struct Job {
    std::uint64_t generation = 0;
    std::shared_ptr<const LoadedLines> lines;
    ConversionSettings settings;
  };

  void work();
  void count(const Job& job);
  void deliver(std::uint64_t generation, Tally tally, std::vector<std::uint64_t> bad_lines);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Job> next_job_;
  bool quit_ = false;
  // The count the window waits for; a worker on an older one gives up.
  std::atomic<std::uint64_t> generation_{0};
  std::thread thread_;

  Tally tally_;
  bool working_ = false;
  // One bit per line, set for a bad line, for the complete count.
  std::vector<std::uint64_t> bad_lines_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_BACKGROUND_COUNT_H_
