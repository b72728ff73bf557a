#include "engine/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace quenlo {
namespace {

constexpr char kEndOfFile = 26;
// Room kept in a block for the start of a line carried over from the block before.
constexpr std::size_t kCarryRoom = 4096;

bool IsLineEnd(char byte) { return byte == '\r' || byte == '\n'; }

// Where the last line end in text stands at or after from; npos if nowhere.
std::size_t LastLineEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = text.size(); i > from; --i) {
    if (IsLineEnd(text[i - 1])) return i - 1;
  }
  return std::string::npos;
}

}  // namespace

LineReader::LineReader(std::size_t chunk_size) : chunk_size_(chunk_size > 0 ? chunk_size : 1) {}
LineReader::~LineReader() = default;

Status LineReader::Open(const std::string& path) {
  path_ = path;
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) return status_ = FileError("open", path, errno);
  // Reads go straight into the blocks; a second buffer in the stream would only copy.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  file_size_ = error ? 0 : size;
  // A small file needs no bigger read than itself, and one byte to see its end.
  read_size_ = file_size_ > 0 && file_size_ < chunk_size_ ? file_size_ + 1 : chunk_size_;
  return status_ = Status::Ok();
}

void LineReader::Read(BlockBytes& text, std::size_t size) {
  const std::size_t begin = text.size();
  const std::size_t count = std::fread(text.Extend(size), 1, size, file_.get());
  text.Shorten(begin + count);
  bytes_read_ += count;
  if (count == 0) {
    if (std::ferror(file_.get())) status_ = FileError("read", path_, errno);
    at_end_ = true;
    return;
  }
  if (skip_line_feed_) {  // then begin is 0: the last block took all that was read
    skip_line_feed_ = false;
    if (text[begin] == '\n') text.erase(begin, 1);
  }
  if (const void* end = std::memchr(text.data() + begin, kEndOfFile, text.size() - begin)) {
    text.Shorten(static_cast<std::size_t>(static_cast<const char*>(end) - text.data()));
    at_end_ = true;
  }
}

bool LineReader::NextBlock(LineBlock& block) {
  block.form = LineBlock::Form::kText;
  block.lines.clear();
  BlockBytes& text = block.text;
  text.clear();
  if (finished_ || !file_) return false;
  // The same room in every block: a carried line of usual length fits beside a read.
  text.reserve(read_size_ + std::max(carry_.size(), kCarryRoom));
  text.assign(carry_);  // a line begun, without a line end
  // A line longer than a read is read in ever larger reads.
  for (std::size_t read_size = read_size_;; read_size *= 2) {
    const std::size_t searched = text.size();
    if (!at_end_) Read(text, read_size);
    if (at_end_) break;
    // Nothing before searched ends a line: only the bytes just read are searched.
    const std::size_t last_end = LastLineEnd(text, searched);
    if (last_end != std::string::npos) {
      carry_.assign(std::string_view(text).substr(last_end + 1));
      text.Shorten(last_end + 1);
      skip_line_feed_ = carry_.empty() && text.back() == '\r';
      gave_line_ = true;
      block.progressDone = bytes_read_;
      return true;
    }
  }
  finished_ = true;
  if (!status_.ok()) return false;
  // A last line without a line end counts; a file that ends with a line end
  // gives no empty line after it, but there is always at least one line.
  if (!text.empty() ? !IsLineEnd(text.back()) : !gave_line_) text.push_back('\n');
  if (text.empty()) return false;
  gave_line_ = true;
  block.progressDone = bytes_read_;
  return true;
}

std::optional<std::string_view> LineReader::NextLine() {
  for (;;) {
    if (const std::optional<std::string_view> line = block_lines_.Next()) return line;
    if (!NextBlock(block_)) return std::nullopt;
    block_lines_ = BlockTextLines(block_.text);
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

bool LoadedLines::Cursor::NextBlock(LineBlock& block) {
  block.form = LineBlock::Form::kLines;
  block.text.clear();
  block.lines.clear();
  for (std::size_t bytes = 0; next_ < lines_.size() && bytes < block_size_; ++next_) {
    block.lines.push_back(lines_[next_]);
    bytes += block.lines.back().size() + 1;
  }
  block.progressDone = next_;
  return !block.lines.empty();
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
