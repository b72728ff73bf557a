#include "engine/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quenlo {
namespace {

constexpr char kEndOfFile = 26;
constexpr std::array<char, 3> kLineEndBytes = {'\r', '\n', kEndOfFile};

}  // namespace

LineReader::LineReader(std::size_t chunk_size) : chunk_size_(chunk_size > 0 ? chunk_size : 1) {}
LineReader::~LineReader() = default;

Status LineReader::Open(const std::string& path) {
  path_ = path;
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) return status_ = FileError("open", path, errno);
  // Reads go straight into buffer_; a second buffer in the stream would only copy.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  file_size_ = error ? 0 : size;
  // A small file needs no bigger buffer than itself, and one byte to see its end.
  buffer_.resize(file_size_ > 0 && file_size_ < chunk_size_ ? file_size_ + 1 : chunk_size_);
  return status_ = Status::Ok();
}

bool LineReader::Refill() {
  if (!file_ || at_end_of_file_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // one line longer than the buffer
  const std::size_t count = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
  end_ += count;
  bytes_read_ += count;
  if (count > 0) return true;
  if (std::ferror(file_.get())) status_ = FileError("read", path_, errno);
  at_end_of_file_ = true;
  return false;
}

std::size_t LineReader::Find(char byte, std::size_t from) const {
  const void* found = std::memchr(buffer_.data() + from, byte, end_ - from);
  return found ? static_cast<const char*>(found) - buffer_.data() : end_;
}

std::optional<std::string_view> LineReader::NextLine() {
  if (finished_ || !file_) return std::nullopt;
  for (;;) {
    if (skip_line_feed_ && begin_ < end_) {
      if (buffer_[begin_] == '\n') ++begin_;
      skip_line_feed_ = false;
    }
    std::size_t cut = end_;
    for (std::size_t kind = 0; kind < kLineEndBytes.size(); ++kind) {
      if (next_line_end_[kind] < begin_) next_line_end_[kind] = Find(kLineEndBytes[kind], begin_);
      cut = std::min(cut, next_line_end_[kind]);
    }
    if (cut != end_) {
      const std::string_view text(buffer_.data() + begin_, cut - begin_);
      if (buffer_[cut] == kEndOfFile) {
        finished_ = true;
        // Byte 26 right after a line end adds no line.
        if (text.empty() && gave_line_) return std::nullopt;
      } else {
        skip_line_feed_ = buffer_[cut] == '\r';
        begin_ = cut + 1;
      }
      gave_line_ = true;
      return text;
    }
    // Nothing read so far ends a line: only the bytes still to come are searched.
    const std::size_t searched = end_ - begin_;
    if (Refill()) {
      for (std::size_t kind = 0; kind < kLineEndBytes.size(); ++kind) {
        next_line_end_[kind] = Find(kLineEndBytes[kind], begin_ + searched);
      }
      continue;
    }
    finished_ = true;
    if (!status_.ok()) return std::nullopt;
    if (begin_ == end_ && gave_line_) return std::nullopt;
    gave_line_ = true;
    return std::string_view(buffer_.data() + begin_, end_ - begin_);
  }
}

Status LoadedLines::Load(const std::string& path) {
  clear();
  LineReader reader;
  if (Status opened = reader.Open(path); !opened.ok()) return opened;
  // Room for all bytes, and for a line every 32 bytes (log lines are longer):
  // room never used is never touched, so it costs no memory, and neither
  // store is copied as it grows.
  bytes_.reserve(reader.ProgressTotal());
  ends_.reserve(reader.ProgressTotal() / 32);
  while (const auto line = reader.NextLine()) {
    bytes_.append(*line);
    ends_.push_back(bytes_.size());
    longest_ = std::max(longest_, line->size());
  }
  return reader.status();
}

void LoadedLines::clear() {
  // Swapped with empty stores rather than cleared: clear() keeps the capacity,
  // and a small log loaded after a large one would keep the large one's memory.
  std::pmr::string(bytes_.get_allocator()).swap(bytes_);
  std::pmr::vector<std::size_t>(ends_.get_allocator()).swap(ends_);
  longest_ = 0;
}

std::string MissingFileMessage(std::string_view path) {
  std::string message = "File \"";
  message.append(path);
  message += "\" not exists!";
  return message;
}

}  // namespace quenlo
