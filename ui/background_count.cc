/*
 * Converts the lines of a log on one long-lived worker thread and tallies which come out valid.
 * start leaves a Job in next_job_ under mutex_, work takes it, count runs it, and deliver queues
 * each tally back to the owner's thread. Every start and cancel raises generation_, so an outdated
 * count stops and its queued results are dropped. tally_, working_ and bad_lines_ have no lock, so
 * start, cancel and the getters belong on the owner's thread.
 */
#include "ui/background_count.h"

#include <algorithm>
#include <chrono>

#include "engine/conversion_run.h"
#include "engine/line_converter.h"

namespace quenlo {
namespace {

// Lines between two looks at whether the count is still wanted.
constexpr std::size_t kLinesPerStep = 4096;
constexpr auto kTallyInterval = std::chrono::milliseconds(100);
constexpr std::size_t kBitsPerWord = 64;

bool IsBad(const std::vector<std::uint64_t>& bits, std::size_t line) {
  return (bits[line / kBitsPerWord] >> (line % kBitsPerWord)) & 1U;
}

}  // namespace

// The thread may run before the constructor ends. That works because what work needs while it
// waits is declared before thread_, and so is already built.
BackgroundCount::BackgroundCount(QObject* parent) : QObject(parent), thread_([this] { work(); }) {}

BackgroundCount::~BackgroundCount() {
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
    next_job_.reset();
  }
  // Raised so that a count under way returns at its next look; join would otherwise wait for the
  // whole log.
  ++generation_;
  wake_.notify_one();
  thread_.join();
}

void BackgroundCount::start(std::shared_ptr<const LoadedLines> lines, const ConversionSettings& settings) {
  cancel();
  tally_.total = lines ? lines->size() : 0;
  if (!lines || MissingRangeMessage(settings)) {
    emit counted();
    return;
  }
  const std::uint64_t generation = generation_;
  {
    const std::lock_guard lock(mutex_);
    next_job_ = Job{generation, std::move(lines), settings};
  }
  working_ = true;
  wake_.notify_one();
  emit counted();
}

void BackgroundCount::cancel() {
  ++generation_;
  {
    const std::lock_guard lock(mutex_);
    next_job_.reset();
  }
  working_ = false;
  tally_ = Tally{0, 0, tally_.total, false};
  bad_lines_.clear();
}

std::optional<std::size_t> BackgroundCount::nextBadLine(std::size_t from, bool forward) const {
  if (!tally_.complete || tally_.bad == 0) return std::nullopt;
  const std::size_t total = tally_.total;
  // Word by word, wrapping round: at most every line once.
  for (std::size_t step = 1; step <= total; ++step) {
    // With 10 lines, the first step forward from 9 gives 0, and backward from 0 gives 9. The last
    // step is from itself, so a lone bad line is found again.
    const std::size_t line = forward ? (from + step) % total : (from + total - step % total) % total;
    const std::uint64_t word = bad_lines_[line / kBitsPerWord];
    if (word == 0) {
      // Skip the rest of an empty word in the direction of the search.
      const std::size_t skip =
          forward ? std::min(kBitsPerWord - 1 - line % kBitsPerWord, total - 1 - line) : line % kBitsPerWord;
      step += skip;
      continue;
    }
    if (IsBad(bad_lines_, line)) return line;
  }
  return std::nullopt;
}

void BackgroundCount::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || next_job_.has_value(); });
      if (quit_) return;
      job = std::move(*next_job_);
      next_job_.reset();
    }
    count(job);
  }
}

void BackgroundCount::count(const Job& job) {
  const LoadedLines& lines = *job.lines;
  LineConverter converter(job.settings);
  std::vector<std::uint64_t> bad_lines((lines.size() + kBitsPerWord - 1) / kBitsPerWord);
  Tally tally{0, 0, lines.size(), false};
  auto last_tally = std::chrono::steady_clock::now();
  // The first line without a UTF-8 byte-order mark, as a run reads it.
  const auto text = [&](std::size_t line) {
    std::string_view text = lines[line];
    if (line == 0 && job.settings.source.encoding == Encoding::kUtf8 && text.starts_with(kByteOrderMark)) {
      text.remove_prefix(kByteOrderMark.size());
    }
    return text;
  };
  for (std::size_t line = 0; line < lines.size(); ++line) {
    if (converter.Convert(text(line)).recordValid()) {
      ++tally.good;
    } else {
      ++tally.bad;
      bad_lines[line / kBitsPerWord] |= std::uint64_t{1} << (line % kBitsPerWord);
    }
    if (line % kLinesPerStep == kLinesPerStep - 1) {
      // A log under 4096 lines never gets here; the check in deliver then drops an outdated
      // result.
      if (generation_ != job.generation) return;
      if (const auto now = std::chrono::steady_clock::now(); now - last_tally >= kTallyInterval) {
        last_tally = now;
        deliver(job.generation, tally, {});
      }
    }
  }
  tally.complete = true;
  deliver(job.generation, tally, std::move(bad_lines));
}

void BackgroundCount::deliver(std::uint64_t generation, Tally tally, std::vector<std::uint64_t> bad_lines) {
  QMetaObject::invokeMethod(
      this,
      [this, generation, tally, bad_lines = std::move(bad_lines)]() mutable {
        if (generation != generation_) return;
        tally_ = tally;
        if (tally.complete) {
          bad_lines_ = std::move(bad_lines);
          working_ = false;
        }
        emit counted();
      },
      Qt::QueuedConnection);
}

}  // namespace quenlo
