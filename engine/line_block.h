#ifndef QUENLO_ENGINE_LINE_BLOCK_H_
#define QUENLO_ENGINE_LINE_BLOCK_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/block_bytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Cuts the lines of a kText block, one at a time, from a given offset on.
class BlockTextLines {
 public:
  explicit BlockTextLines(std::string_view text, std::size_t from = 0) : text_(text), next_(from) {}

  // The next line without its line end; nullopt after the last.
  std::optional<std::string_view> Next() {
    if (next_ >= text_.size()) return std::nullopt;
    const std::size_t cut = LineEndFrom(next_);
    const std::string_view line = text_.substr(next_, cut - next_);
    next_ = cut + 1;
    if (next_ < text_.size() && text_[cut] == '\r' && text_[next_] == '\n') ++next_;  // one line end
    return line;
  }

  // Where the next line begins.
  std::size_t offset() const { return next_; }

 private:
  // Where the first carriage return or line feed at or after at stands, or
  // the end. Lines are some hundred bytes: both are looked for in one pass,
  // sixteen bytes a step with SSE2 (every x86-64 has it).
  std::size_t LineEndFrom(std::size_t at) const {
    const char* const bytes = text_.data();
    const std::size_t size = text_.size();
#if defined(__SSE2__)
    const __m128i returns = _mm_set1_epi8('\r');
    const __m128i feeds = _mm_set1_epi8('\n');
    for (; at + 16 <= size; at += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, returns), _mm_cmpeq_epi8(chunk, feeds)));
      if (ends != 0) return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(ends)));
    }
#endif
    while (at < size && bytes[at] != '\r' && bytes[at] != '\n') ++at;
    return at;
  }

  std::string_view text_;
  std::size_t next_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_BLOCK_H_
