#ifndef QUENLO_ENGINE_BLOCK_BYTES_H_
#define QUENLO_ENGINE_BLOCK_BYTES_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace quenlo {

// The bytes of a block as read, or of the records made of it. Unlike a
// std::string, growing them leaves the new bytes unset for a read or a writer
// to fill, instead of zeroing them first at the cost of a second pass over
// every byte. The capacity stays from block to block.
class BlockBytes {
 public:
  operator std::string_view() const { return {bytes_.get(), size_}; }
  const char* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  // Every byte there is room for, written or not, all of which may be read:
  // a reader of short values moves whole words out of it, past a value's end.
  std::string_view allocated() const { return {bytes_.get(), capacity_}; }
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
    if (size > capacity_ - size_) reserve(std::max(size_ + size, 2 * capacity_));
    size_ += size;
    return bytes_.get() + size_ - size;
  }
  // Room for capacity bytes in all. Room is touched only when written, so
  // setting it once at what a block needs costs no memory, where growing by
  // doubling would touch every page of each smaller store on the way (and a
  // fresh page costs the system a fault).
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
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

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BLOCK_BYTES_H_
