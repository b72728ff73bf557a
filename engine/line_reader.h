#ifndef QUENLO_ENGINE_LINE_READER_H_
#define QUENLO_ENGINE_LINE_READER_H_

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_source.h"
#include "engine/status.h"

namespace quenlo {

// How a log file is cut into lines:
//  - a line ends at a carriage return, a carriage return and line feed, or a
//    lone line feed;
//  - byte 26 ends the file, and the line it stands in ends there;
//  - a last line without a line end counts; a file that ends with a line end
//    gives no empty line after it;
//  - there is always at least one line: an empty file gives one empty line.
// Lines are bytes as read, with no code-page conversion.
//
// LineReader streams a file in chunks, so memory stays small whatever the
// size of the file (only one line has to fit).
class LineReader final : public LineSource {
 public:
  static constexpr std::size_t kChunkSize = 1 << 20;

  // Reads chunk_size bytes at a time; tests choose tiny chunks so that line
  // ends fall on every chunk boundary.
  explicit LineReader(std::size_t chunk_size = kChunkSize);
  ~LineReader() override;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file; an error names the file and the system's reason.
  [[nodiscard]] Status Open(const std::string& path);

  std::optional<std::string_view> NextLine() override;
  Status status() const override { return status_; }
  std::uint64_t ProgressDone() const override { return bytes_read_; }
  std::uint64_t ProgressTotal() const override { return file_size_; }

 private:
  // Reads more of the file behind the unread bytes; false at the end of the
  // file or on a read error.
  bool Refill();
  // Where byte next stands in buffer_ at or after from; end_ if nowhere.
  std::size_t Find(char byte, std::size_t from) const;

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::size_t chunk_size_;
  Status status_ = Status::Ok();
  std::string buffer_;
  std::size_t begin_ = 0;  // first unread byte of buffer_
  std::size_t end_ = 0;    // end of the bytes read into buffer_
  // For each byte that ends a line (carriage return, line feed, byte 26):
  // where it next stands at or after begin_, or end_ if nowhere before end_.
  // A byte is searched for again only once a line has ended at it, so each
  // part of the file is searched once per byte, whichever line ends it uses.
  std::array<std::size_t, 3> next_line_end_{};
  bool at_end_of_file_ = false;
  bool skip_line_feed_ = false;  // the last line ended with a carriage return at the end of the buffer
  bool finished_ = false;
  bool gave_line_ = false;
  std::uint64_t bytes_read_ = 0;
  std::uint64_t file_size_ = 0;
};

// All lines of a file in memory, for a preview that shows any of them at once.
// Holds the bytes of the lines once, without their line ends.
class LoadedLines {
 public:
  // The lines are kept in memory (new and delete by default); a front end may
  // pass memory that suits files of hundreds of megabytes better.
  explicit LoadedLines(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
      : bytes_(memory), ends_(memory) {}

  // Replaces the lines by those of the file. On an error the lines read so far
  // stay.
  [[nodiscard]] Status Load(const std::string& path);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // The length of the longest line, in bytes.
  std::size_t longestLine() const { return longest_; }
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(begin, ends_[index] - begin);
  }
  // Empties the lines and gives their memory back.
  void clear();

  // The lines as a source for a run, counted in lines for progress.
  class Cursor final : public LineSource {
   public:
    explicit Cursor(const LoadedLines& lines) : lines_(lines) {}
    std::optional<std::string_view> NextLine() override {
      if (next_ == lines_.size()) return std::nullopt;
      return lines_[next_++];
    }
    Status status() const override { return Status::Ok(); }
    std::uint64_t ProgressDone() const override { return next_; }
    std::uint64_t ProgressTotal() const override { return lines_.size(); }

   private:
    const LoadedLines& lines_;
    std::size_t next_ = 0;
  };

 private:
  std::pmr::string bytes_;
  std::pmr::vector<std::size_t> ends_;  // end of each line in bytes_
  std::size_t longest_ = 0;
};

// 'File "<path>" not exists!', shown when the chosen source does not exist.
[[nodiscard]] std::string MissingFileMessage(std::string_view path);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_READER_H_
