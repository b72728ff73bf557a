/*
 * Checks how files are cut into lines and how loaded lines are held, by writing exact bytes to a
 * temporary file and comparing what the reading classes give back. The cutting cases pair file
 * bytes with expected lines, and ReadLines runs them through a LineReader at its default chunk
 * size. The loading tests index the lines, walk them with a cursor, or count the memory they hold.
 */
#include "engine/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory_resource>
#include <string>

namespace quenlo {
namespace {

// The process id keeps test processes running side by side apart, and the counter separates files
// alive at once in one process.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view bytes)
      : path_(std::filesystem::temp_directory_path() /
              ("quenlo-lines-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a reader opens it.
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

std::vector<std::string> ReadLines(std::string_view bytes) {
  TemporaryFile file(bytes);
  LineReader reader;
  EXPECT_TRUE(reader.Open(file.path()).ok());
  std::vector<std::string> lines;
  while (const auto line = reader.NextLine()) lines.emplace_back(*line);
  // NextLine gives nullopt both at the end and on a read error; only the status tells them apart.
  EXPECT_TRUE(reader.status().ok());
  return lines;
}

using Lines = std::vector<std::string>;

struct CutCase {
  std::string bytes;
  Lines lines;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << testing::PrintToString(c.bytes);
}

class LineCuttingTest : public testing::TestWithParam<CutCase> {};

TEST_P(LineCuttingTest, CutsAtEveryKindOfLineEnd) { EXPECT_EQ(GetParam().lines, ReadLines(GetParam().bytes)); }

// Literals are split after \x1a where c or d follows, because a hex escape takes in every hex
// digit after it. The lengths 7 and 5 are given because a string built from a bare literal stops
// at its zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, LineCuttingTest,
    testing::Values(CutCase{"a\r\nb\r\nc\r\n", {"a", "b", "c"}}, CutCase{"a\r\nb\r\nc", {"a", "b", "c"}},
                    CutCase{"a\nb\nc\n", {"a", "b", "c"}}, CutCase{"a\rb\rc", {"a", "b", "c"}},
                    CutCase{"a\r\n\r\nb", {"a", "", "b"}}, CutCase{"a\n\nb\n", {"a", "", "b"}},
                    CutCase{"a\r\rb", {"a", "", "b"}},
                    // At least one line, even from an empty file.
                    CutCase{"", {""}}, CutCase{"\r\n", {""}}, CutCase{"\n", {""}},
                    // Byte 26 ends the file.
                    CutCase{"ab\x1a" "cd\r\nef", {"ab"}}, CutCase{"ab\r\n\x1a" "cd", {"ab"}},
                    CutCase{"\x1a", {""}},
                    // Other bytes pass unchanged.
                    CutCase{std::string("a\0b\t\xe9\r\n", 7), {std::string("a\0b\t\xe9", 5)}}));

TEST(LineReaderTest, LinesLongerThanTheBufferAndEndsAcrossReads) {
  const std::string long_line(3 << 20, 'x');
  // The carriage return is the last byte of the first read and its line feed the first of the next.
  const std::string before_boundary((1 << 20) - 1, 'y');
  EXPECT_EQ((Lines{long_line, before_boundary, "z"}), ReadLines(long_line + "\n" + before_boundary + "\r\nz"));
}

TEST(LineReaderTest, MissingFileIsAnErrorNamingIt) {
  LineReader reader;
  const Status status = reader.Open("/nonexistent/may.txt");
  EXPECT_EQ("Cannot open \"/nonexistent/may.txt\": No such file or directory", status.message());
  // A failed open leaves no file to read, so there is not even the one empty line an empty file
  // gives.
  EXPECT_FALSE(reader.NextLine());
}

TEST(LoadedLinesTest, HoldsEveryLineForThePreview) {
  TemporaryFile file("first\r\nsecond\nthird");
  LoadedLines lines;
  ASSERT_TRUE(lines.Load(file.path()).ok());
  ASSERT_EQ(3u, lines.size());
  EXPECT_EQ("first", lines[0]);
  EXPECT_EQ("third", lines[2]);
  LoadedLines::Cursor cursor(lines);
  EXPECT_EQ("first", cursor.NextLine());
  // A cursor counts lines, not bytes: one of three is done here.
  EXPECT_EQ(1u, cursor.ProgressDone());
  EXPECT_EQ(3u, cursor.ProgressTotal());
}

// Counts the bytes handed out and not yet given back.
class CountingMemory final : public std::pmr::memory_resource {
 public:
  std::size_t held = 0;

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    held += bytes;
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    held -= bytes;
    std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

TEST(LoadedLinesTest, ASmallLogAfterALargeOneHoldsOnlyItsOwnMemory) {
  TemporaryFile large(std::string(1 << 20, 'x') + "\r\n" + std::string(100, 'y'));
  TemporaryFile small("short\r\nlines\r\n");
  // Declared before lines, so it outlives the stores that return their bytes to it.
  CountingMemory memory;
  LoadedLines lines(&memory);
  ASSERT_TRUE(lines.Load(large.path()).ok());
  EXPECT_EQ(std::size_t{1} << 20, lines.longestLine());
  // Load reserves the whole file size for the text, 1048576 + 2 + 100 = 1048678 bytes, which alone
  // passes the bound.
  EXPECT_GT(memory.held, std::size_t{1} << 20);

  // Load first swaps out the large stores, then reserves 14 bytes of text and 14 / 32 = 0 line
  // ends.
  ASSERT_TRUE(lines.Load(small.path()).ok());
  EXPECT_EQ(5u, lines.longestLine());
  EXPECT_LT(memory.held, 1024u);
  lines.clear();
  EXPECT_EQ(0u, memory.held);
  EXPECT_EQ(0u, lines.longestLine());
}

TEST(MissingFileMessageTest, QuotesTheName) { EXPECT_EQ("File \"may.txt\" not exists!", MissingFileMessage("may.txt")); }

}  // namespace
}  // namespace quenlo
