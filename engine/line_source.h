#ifndef QUENLO_ENGINE_LINE_SOURCE_H_
#define QUENLO_ENGINE_LINE_SOURCE_H_

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/line_block.h"
#include "engine/status.h"

namespace quenlo {

// The lines a run converts, in file order, without their line ends.
// Abstract so that a run can stream a file from disk or convert the lines a
// window already holds.
class LineSource {
 public:
  virtual ~LineSource() = default;

  // The next line, valid until the next call; nullopt after the last line or
  // when reading failed (then status() says why).
  virtual std::optional<std::string_view> NextLine() = 0;

  // Replaces block by the next lines, about kBlockSize bytes of them, which
  // stay valid while block is unchanged and the source lives; false after the
  // last line or when reading failed (then status() says why). A run reads
  // either lines or blocks from a source, never both. By default the lines
  // of NextLine are copied into the block.
  virtual bool NextBlock(LineBlock& block);

  // Ok unless reading stopped early.
  virtual Status status() const = 0;

  // How far reading has got, in units of the source's own (lines or bytes),
  // out of ProgressTotal().
  virtual std::uint64_t ProgressDone() const = 0;
  virtual std::uint64_t ProgressTotal() const = 0;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_SOURCE_H_
