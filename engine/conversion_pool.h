#ifndef QUENLO_ENGINE_CONVERSION_POOL_H_
#define QUENLO_ENGINE_CONVERSION_POOL_H_

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_settings.h"
#include "engine/converted_piece.h"
#include "engine/line_block.h"
#include "engine/line_converter.h"
#include "engine/line_source.h"
#include "engine/status.h"

namespace quenlo {

// Converts the blocks of a source on a pool of worker threads and hands what
// they make back in source order, one piece at a time.
//
// A fixed number of blocks is in flight, kBlocksPerThread for each thread: a
// block is read only once the piece of the block that many blocks before it
// has been handed back, so memory stays bounded whatever the source's size.
// The thread that made the pool is the only one that reads the source and
// takes pieces, and while the piece it is to hand back is not ready it
// converts queued pieces itself, beside the workers. Each converting thread
// has a LineConverter of its own (made before the workers start); a block and
// its piece belong to one thread at a time and change hands under the pool's
// lock. In a UTF-8 source, a byte-order mark is taken off the first line.
//
// The source's encoding may be left to be found. Lines of plain ASCII read
// the same in every encoding, so blocks are converted one byte per
// character until one holds a byte above 127; before that block is
// converted, the encoding is found (reading the whole source) and, when it
// is another, the converters are made anew once the blocks before it are
// done. A log of plain ASCII is then read once instead of twice.
class ConversionPool {
 public:
  static constexpr unsigned kBlocksPerThread = 2;
  // More threads than cores gain nothing and each holds blocks in flight.
  static constexpr unsigned kMostThreads = 64;

  // Sets its argument to the source's encoding, or says why it could not.
  using EncodingFinder = std::function<Status(Encoding&)>;

  // Converts on threads threads (at most kMostThreads), or one per core for
  // 0: the calling thread and threads - 1 workers. With one, blocks are
  // converted on the calling thread as they are taken, and no thread is
  // started; when the system refuses a thread, the pool works with fewer.
  // ascii and format are as for LineConverter. The settings' encoding must
  // be known, or find_encoding given; the typed texts and the line prefix
  // must then be plain ASCII.
  ConversionPool(const ConversionSettings& settings, LineSource& lines, unsigned threads,
                 const AsciiTransliterator* ascii = nullptr, EncodingFinder find_encoding = {},
                 const RecordFormat* format = nullptr);
  // Stops the workers once their current piece is done and waits for them.
  ~ConversionPool();
  ConversionPool(const ConversionPool&) = delete;
  ConversionPool& operator=(const ConversionPool&) = delete;

  // The next piece in source order, valid until the next call; nullptr after
  // the last, or when reading failed (the source's status() says why) or the
  // encoding could not be found (status() says why). An exception a worker
  // met (no memory left) is thrown again here.
  const ConvertedPiece* Next();
  const Status& status() const { return status_; }

 private:
  struct Slot {
    LineBlock block;
    std::size_t from = 0;  // where the block's next piece begins
    ConvertedPiece piece;
    bool converted = false;
  };

  Slot& SlotOf(std::uint64_t block) { return slots_[block % slots_.size()]; }
  // Reads blocks into the free slots and queues them for the workers.
  void ReadAhead();
  // Finds the encoding and makes the converters for it; false when it
  // cannot be found.
  bool SettleEncoding();
  // Queues a block's next piece: behind the others, or first when the run
  // waits for it.
  void Queue(std::uint64_t block, bool first);
  // Converts the piece first in the queue with converter. Called holding
  // lock, which it lets go while converting.
  void ConvertQueued(std::unique_lock<std::mutex>& lock, LineConverter& converter);
  void Work(std::size_t converter);

  LineSource& lines_;
  ConversionSettings settings_;
  const AsciiTransliterator* ascii_;
  const RecordFormat* format_;
  EncodingFinder find_encoding_;  // empty once the encoding is known
  Status status_ = Status::Ok();
  bool utf8_;
  std::vector<Slot> slots_;  // block n is in slots_[n % size] while in flight
  // One per worker and the last for the calling thread.
  std::vector<std::unique_ptr<LineConverter>> converters_;
  std::uint64_t blocks_read_ = 0;
  std::uint64_t handing_ = 0;  // the block whose pieces are handed back now
  bool piece_out_ = false;     // Next handed back a piece of that block
  bool source_done_ = false;

  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable piece_ready_;
  // Guarded by mutex_: the blocks whose next piece is to be converted, and
  // what ends the work.
  std::deque<std::uint64_t> queue_;
  std::size_t busy_ = 0;  // workers converting a piece
  bool stopping_ = false;
  std::exception_ptr failure_;

  std::vector<std::thread> workers_;  // last: started once all else is ready
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CONVERSION_POOL_H_
