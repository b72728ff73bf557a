#ifndef QUENLO_ENGINE_CONVERTED_PIECE_H_
#define QUENLO_ENGINE_CONVERTED_PIECE_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/line_block.h"
#include "engine/line_converter.h"
#include "engine/line_record.h"

namespace quenlo {

// Consecutive lines of a block, converted: the text each output gets, in
// line order, and the bad lines with their problems and the good lines with
// their notes, for the run to report.
// A piece ends with its block, or earlier once its text has grown past
// kPieceSize, so that a block of many short lines that make long records
// cannot take unbounded memory; the next piece goes on from there.
struct ConvertedPiece {
  // About how many bytes a piece holds at most (one line more may exceed it).
  static constexpr std::size_t kPieceSize = 4 * kBlockSize;

  // A line to report, with its problems (a bad line) or notes (a good one).
  struct ReportedLine {
    std::uint64_t index;  // counted from 0 at the start of the piece
    std::size_t textBegin;  // in badText for a bad line, notedText for a good one
    std::size_t textSize;
    std::size_t problemsBegin;
    std::size_t problemsEnd;
  };

  void Clear();
  // The text of a bad line, and why it is bad.
  std::string_view BadLineText(const ReportedLine& bad) const {
    return std::string_view(badText).substr(bad.textBegin, bad.textSize);
  }
  // The text of a good line with notes.
  std::string_view NotedLineText(const ReportedLine& noted) const {
    return std::string_view(notedText).substr(noted.textBegin, noted.textSize);
  }
  std::span<const Problem> Problems(const ReportedLine& line) const {
    return std::span<const Problem>(problems).subspan(line.problemsBegin, line.problemsEnd - line.problemsBegin);
  }

  BlockBytes adifText;  // the records, each followed by a carriage return and line feed
  std::string badText;   // the bad lines as they are, each followed by a carriage return and line feed
  std::string notedText;  // the good lines with notes, one after the other
  std::uint64_t lineCount = 0;
  std::vector<ReportedLine> badLines;
  std::vector<ReportedLine> notedLines;
  std::vector<Problem> problems;  // of the reported lines, in line order
  // Where the block's next piece begins (a byte of text, or an index of lines)
  // or, once the block is done, where it ends.
  std::size_t next = 0;
  bool blockDone = false;
  // The source's progress once the block was read.
  std::uint64_t progressDone = 0;
};

// Converts the lines of block from from on into out, with converter, until
// the block ends or out is full.
void ConvertPiece(const LineBlock& block, std::size_t from, LineConverter& converter, ConvertedPiece& out);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CONVERTED_PIECE_H_
