#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/line_reader.h"

namespace quenlo {
namespace {

struct CutCase {
  std::string bytes;
  std::vector<std::string> lines;
};

void PrintTo(const CutCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << testing::PrintToString(c.bytes);
}

std::vector<std::string> ReadLines(const std::string& path, std::size_t chunk_size) {
  LineReader reader(chunk_size);
  EXPECT_TRUE(reader.Open(path).ok());
  std::vector<std::string> lines;
  while (const auto line = reader.NextLine()) lines.emplace_back(*line);
  EXPECT_TRUE(reader.status().ok()) << reader.status().message();
  return lines;
}

class LineReaderBoundaryTest : public testing::TestWithParam<CutCase> {};

// Every chunk size from one byte up puts a chunk boundary between every pair
// of bytes at some point: between a carriage return and its line feed, right
// before byte 26, inside a line longer than the chunk.
TEST_P(LineReaderBoundaryTest, CutsTheSameWhereverAChunkEnds) {
  const CutCase& c = GetParam();
  // ctest runs cases side by side: each needs a file of its own.
  const std::string path = testing::TempDir() + "line_reader_boundary-" + std::to_string(getpid()) + ".txt";
  std::ofstream(path, std::ios::binary) << c.bytes;
  for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
    EXPECT_EQ(c.lines, ReadLines(path, chunk)) << "chunk size " << chunk;
  }
  EXPECT_EQ(c.lines, ReadLines(path, LineReader::kChunkSize));
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineReaderBoundaryTest,
    testing::Values(CutCase{"ab\r\ncd\r\n", {"ab", "cd"}}, CutCase{"ab\r\r\ncd", {"ab", "", "cd"}},
                    CutCase{"ab\n\rcd\r", {"ab", "", "cd"}}, CutCase{"\r\n\r\n\n\r", {"", "", "", ""}},
                    CutCase{"abc\r\n\x1a" "def", {"abc"}}, CutCase{"abc\x1a\r\ndef", {"abc"}},
                    CutCase{"abc\r\x1a", {"abc"}}, CutCase{"\x1a\x1a", {""}}, CutCase{"", {""}},
                    CutCase{std::string("a\0b\r\n\xff\xfe", 7), {std::string("a\0b", 3), "\xff\xfe"}},
                    CutCase{"a long line of text that outgrows the buffer\r\nx", {"a long line of text that outgrows the buffer", "x"}}));

}  // namespace
}  // namespace quenlo
