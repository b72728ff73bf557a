#ifndef QUENLO_ENGINE_LINE_BLOCK_H_
#define QUENLO_ENGINE_LINE_BLOCK_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/block_bytes.h"

namespace quenlo {

// About how many bytes of lines a block holds: enough that handing blocks
// between threads costs nothing next to converting them, few enough that the
// blocks in flight stay small.
inline constexpr std::size_t kBlockSize = 1 << 18;

// Consecutive whole lines of a source, converted by one worker while other
// workers convert the blocks before and after it. A source fills a block in
// one of two forms:
//  - kText: the bytes of the lines as a file holds them, each line followed by
//    its line end (a carriage return, a line feed, or both in that order), so
//    that cutting the lines is part of the work the workers share;
//  - kLines: a view of each line, into memory that stays unchanged for the
//    whole run (the source's own, or text holding copies).
struct LineBlock {
  enum class Form { kText, kLines };

  Form form = Form::kText;
  BlockBytes text;
  std::vector<std::string_view> lines;
  // How far the source had got once this block was read, in its own units.
  std::uint64_t progressDone = 0;
  // Every line is plain ASCII, as found while the encoding was looked for;
  // false when not looked at.
  bool ascii = false;
};

// Cuts the lines of a kText block, one at a time, from a given offset on. The
// carriage returns and the line feeds are each searched for once per stretch
// of text, whichever of them ends the lines.
class BlockTextLines {
 public:
  explicit BlockTextLines(std::string_view text, std::size_t from = 0)
      : text_(text), next_(from), return_at_(Find('\r', from)), feed_at_(Find('\n', from)) {}

  // The next line without its line end; nullopt after the last.
  std::optional<std::string_view> Next() {
    if (next_ >= text_.size()) return std::nullopt;
    if (return_at_ < next_) return_at_ = Find('\r', next_);
    if (feed_at_ < next_) feed_at_ = Find('\n', next_);
    const std::size_t cut = return_at_ < feed_at_ ? return_at_ : feed_at_;
    const std::string_view line = text_.substr(next_, cut - next_);
    next_ = cut + 1;
    if (cut == return_at_ && next_ == feed_at_) ++next_;
    return line;
  }

  // Where the next line begins.
  std::size_t offset() const { return next_; }

 private:
  std::size_t Find(char byte, std::size_t from) const {
    const void* found = from < text_.size() ? std::memchr(text_.data() + from, byte, text_.size() - from) : nullptr;
    return found ? static_cast<const char*>(found) - text_.data() : text_.size();
  }

  std::string_view text_;
  std::size_t next_;
  std::size_t return_at_;  // the next carriage return at or after next_, or the end
  std::size_t feed_at_;    // the next line feed at or after next_, or the end
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_BLOCK_H_
