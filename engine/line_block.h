#ifndef QUENLO_ENGINE_LINE_BLOCK_H_
#define QUENLO_ENGINE_LINE_BLOCK_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo {

// About how many bytes of lines a block holds: enough that handing blocks
// between threads costs nothing next to converting them, few enough that the
// blocks in flight stay small.
inline constexpr std::size_t kBlockSize = 1 << 18;

// The bytes of a block as read. Unlike a std::string, growing them leaves the
// new bytes unset for a read to fill, instead of zeroing them first at the cost
// of a second pass over every byte of the log. The capacity stays from block
// to block.
class BlockBytes {
 public:
  operator std::string_view() const { return {bytes_.get(), size_}; }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char operator[](std::size_t at) const { return bytes_[at]; }
  char back() const { return bytes_[size_ - 1]; }
  bool starts_with(std::string_view prefix) const { return std::string_view(*this).starts_with(prefix); }

  void clear() { size_ = 0; }
  void assign(std::string_view bytes) {
    clear();
    append(bytes);
  }
  void append(std::string_view bytes) {
    if (!bytes.empty()) std::memcpy(Extend(bytes.size()), bytes.data(), bytes.size());
  }
  void push_back(char byte) { *Extend(1) = byte; }
  // Makes room for size more bytes, for the caller to write, and returns it.
  char* Extend(std::size_t size) {
    if (size > capacity_ - size_) {
      const std::size_t capacity = std::max(size_ + size, 2 * capacity_);
      std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
      if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
      bytes_ = std::move(bytes);
      capacity_ = capacity;
    }
    size_ += size;
    return bytes_.get() + size_ - size;
  }
  // Keeps the first size bytes (no more than there are).
  void Shorten(std::size_t size) { size_ = size; }
  void erase(std::size_t at, std::size_t count) {
    std::memmove(bytes_.get() + at, bytes_.get() + at + count, size_ - at - count);
    size_ -= count;
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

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
