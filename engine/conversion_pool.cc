#include "engine/conversion_pool.h"

#include <algorithm>
#include <system_error>

#include "engine/text_encoding.h"

namespace quenlo {
namespace {

void RemoveByteOrderMark(LineBlock& block) {
  if (block.form == LineBlock::Form::kText) {
    if (block.text.starts_with(kByteOrderMark)) block.text.erase(0, kByteOrderMark.size());
  } else if (!block.lines.empty() && block.lines.front().starts_with(kByteOrderMark)) {
    block.lines.front().remove_prefix(kByteOrderMark.size());
  }
}

bool IsAsciiBlock(const LineBlock& block) {
  if (block.form == LineBlock::Form::kText) return IsAscii(block.text);
  return std::all_of(block.lines.begin(), block.lines.end(), [](std::string_view line) { return IsAscii(line); });
}

}  // namespace

ConversionPool::ConversionPool(const ConversionSettings& settings, LineSource& lines, unsigned threads,
                               const AsciiTransliterator* ascii, EncodingFinder find_encoding,
                               const RecordFormat* format)
    : lines_(lines),
      settings_(settings),
      ascii_(ascii),
      format_(format),
      find_encoding_(settings.source.encoding ? nullptr : std::move(find_encoding)),
      utf8_(settings.source.encoding == Encoding::kUtf8) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = std::min(threads, kMostThreads);
  if (threads > 1) {
    slots_.resize(std::size_t{threads} * kBlocksPerThread);
    for (unsigned i = 0; i < threads; ++i) converters_.push_back(std::make_unique<LineConverter>(settings, ascii, format));
    for (unsigned i = 0; i + 1 < threads; ++i) {
      try {
        workers_.emplace_back(&ConversionPool::Work, this, std::size_t{i});
      } catch (const std::system_error&) {
        break;  // the system allows no more threads (a memory limit): fewer workers do the work
      }
    }
  }
  if (workers_.empty()) {
    slots_.resize(1);
    converters_.resize(1);
    if (!converters_.front()) converters_.front() = std::make_unique<LineConverter>(settings, ascii, format);
  }
}

ConversionPool::~ConversionPool() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

const ConvertedPiece* ConversionPool::Next() {
  if (piece_out_) {
    piece_out_ = false;
    Slot& slot = SlotOf(handing_);
    if (slot.piece.blockDone) {
      ++handing_;  // its slot is free for a block to be read
    } else {
      slot.from = slot.piece.next;
      Queue(handing_, true);
    }
  }
  ReadAhead();
  if (handing_ == blocks_read_ || !status_.ok()) return nullptr;
  Slot& slot = SlotOf(handing_);
  if (workers_.empty()) {
    ConvertPiece(slot.block, slot.from, *converters_.front(), slot.piece);
  } else {
    // Rather than sleep until a worker is done with the piece, this thread
    // converts what is queued: a sleep and a wake-up cost the system more
    // than a piece's worth of lines.
    std::unique_lock lock(mutex_);
    while (!slot.converted && !failure_) {
      if (queue_.empty()) {
        piece_ready_.wait(lock);
      } else {
        ConvertQueued(lock, *converters_.back());
      }
    }
    if (failure_) std::rethrow_exception(failure_);
    slot.converted = false;
  }
  piece_out_ = true;
  return &slot.piece;
}

void ConversionPool::ReadAhead() {
  while (!source_done_ && blocks_read_ < handing_ + slots_.size()) {
    Slot& slot = SlotOf(blocks_read_);
    if (!lines_.NextBlock(slot.block)) {
      source_done_ = true;
      return;
    }
    slot.block.ascii = find_encoding_ && IsAsciiBlock(slot.block);
    if (find_encoding_ && !slot.block.ascii && !SettleEncoding()) {
      source_done_ = true;
      return;
    }
    if (blocks_read_ == 0 && utf8_) RemoveByteOrderMark(slot.block);
    slot.from = 0;
    Queue(blocks_read_++, false);
  }
}

bool ConversionPool::SettleEncoding() {
  Encoding encoding = Encoding::kWindows1252;
  status_ = find_encoding_(encoding);
  find_encoding_ = nullptr;
  if (!status_.ok()) return false;
  settings_.source.encoding = encoding;
  utf8_ = encoding == Encoding::kUtf8;
  if (encoding == Encoding::kWindows1252) return true;  // the converters read it already
  // The blocks still queued are plain ASCII: any converter does for them,
  // but none may be in use while it is replaced.
  std::unique_lock lock(mutex_);
  piece_ready_.wait(lock, [this] { return (queue_.empty() && busy_ == 0) || failure_; });
  if (failure_) return true;  // others may still convert; Next() throws it again
  for (std::unique_ptr<LineConverter>& converter : converters_) {
    converter = std::make_unique<LineConverter>(settings_, ascii_, format_);
  }
  return true;
}

void ConversionPool::Queue(std::uint64_t block, bool first) {
  if (workers_.empty()) return;  // converted when taken
  {
    const std::lock_guard lock(mutex_);
    if (first) {
      queue_.push_front(block);
    } else {
      queue_.push_back(block);
    }
  }
  work_ready_.notify_one();
}

void ConversionPool::ConvertQueued(std::unique_lock<std::mutex>& lock, LineConverter& converter) {
  Slot& slot = SlotOf(queue_.front());
  queue_.pop_front();
  ++busy_;
  lock.unlock();
  ConvertPiece(slot.block, slot.from, converter, slot.piece);
  lock.lock();
  --busy_;
  slot.converted = true;
  piece_ready_.notify_one();
}

void ConversionPool::Work(std::size_t converter) {
  try {
    std::unique_lock lock(mutex_);
    for (;;) {
      work_ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      ConvertQueued(lock, *converters_[converter]);
    }
  } catch (...) {
    // A thread may not end with an exception: the run takes it over.
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
    piece_ready_.notify_one();
  }
}

}  // namespace quenlo
