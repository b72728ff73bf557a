#ifndef QUENLO_ENGINE_LINE_READER_H_
#define QUENLO_ENGINE_LINE_READER_H_

#include <cstdint>
#include <cstdio>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_block.h"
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
// LineReader streams a file in blocks of whole lines, so memory stays small
// whatever the size of the file (only one line has to fit). The rules hold
// across block edges: a block ends after a line end, a carriage return at the
// end of one block and a line feed at the start of the next are one line end,
// and byte 26 ends the last block wherever it stands.
class LineReader final : public LineSource {
 public:
  static constexpr std::size_t kChunkSize = kBlockSize;

  // Reads chunk_size bytes at a time; a block is what was read, cut after
  // its last line end. Tests choose tiny chunks so that line ends and block
  // edges fall everywhere.
  explicit LineReader(std::size_t chunk_size = kChunkSize);
  ~LineReader() override;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Opens the file; an error names the file and the system's reason.
  [[nodiscard]] Status Open(const std::string& path);

  std::optional<std::string_view> NextLine() override;
  // Gives kText blocks: every line in them ends with a line end, the last
  // line of the file too.
  bool NextBlock(LineBlock& block) override;
  Status status() const override { return status_; }
  std::uint64_t ProgressDone() const override { return bytes_read_; }
  std::uint64_t ProgressTotal() const override { return file_size_; }

 private:
  // Appends what the next read of up to size bytes gives to text, up to byte 26.
  void Read(BlockBytes& text, std::size_t size);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string path_;
  std::size_t chunk_size_;
  std::size_t read_size_ = 0;
  Status status_ = Status::Ok();
  // The bytes read after the last line end of the last block: the start of
  // the next block's first line.
  std::string carry_;
  bool skip_line_feed_ = false;  // the last block ended with a carriage return, the last byte read
  bool at_end_ = false;          // nothing more is read: the end of the file, byte 26 or an error
  bool finished_ = false;        // the last block was given
  bool gave_line_ = false;
  std::uint64_t bytes_read_ = 0;
  std::uint64_t file_size_ = 0;
  // The block NextLine gives lines of.
  LineBlock block_;
  BlockTextLines block_lines_{std::string_view()};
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
    // Blocks hold about block_size bytes of lines; tests choose tiny ones.
    explicit Cursor(const LoadedLines& lines, std::size_t block_size = kBlockSize)
        : lines_(lines), block_size_(block_size) {}
    std::optional<std::string_view> NextLine() override {
      if (next_ == lines_.size()) return std::nullopt;
      return lines_[next_++];
    }
    // Gives kLines blocks that view the lines where they are.
    bool NextBlock(LineBlock& block) override;
    Status status() const override { return Status::Ok(); }
    std::uint64_t ProgressDone() const override { return next_; }
    std::uint64_t ProgressTotal() const override { return lines_.size(); }

   private:
    const LoadedLines& lines_;
    std::size_t block_size_;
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
