#include "engine/converted_piece.h"

#include "engine/adif_writer.h"

namespace quenlo {

void ConvertedPiece::Clear() {
  adifText.clear();
  badText.clear();
  lineCount = 0;
  badLines.clear();
  problems.clear();
  next = 0;
  blockDone = false;
  progressDone = 0;
}

void ConvertPiece(const LineBlock& block, std::size_t from, LineConverter& converter, ConvertedPiece& out) {
  out.Clear();
  out.progressDone = block.progressDone;
  std::size_t bad_line_bytes = 0;  // what the bad lines' problems hold beside their text
  // Converts one line; false once the piece is full.
  const auto convert = [&](std::string_view line) {
    const LineRecord& record = converter.Convert(line);
    if (record.recordValid()) {
      AppendAdifRecord(record, out.adifText);
      out.adifText += "\r\n";
    } else {
      const std::span<const Problem> problems = record.problems();
      out.badLines.push_back(
          {out.lineCount, out.badText.size(), line.size(), out.problems.size(), out.problems.size() + problems.size()});
      out.badText.append(line);
      out.badText += "\r\n";
      out.problems.insert(out.problems.end(), problems.begin(), problems.end());
      bad_line_bytes += sizeof(ConvertedPiece::BadLine);
      for (const Problem& problem : problems) bad_line_bytes += sizeof(Problem) + problem.reason.size();
    }
    ++out.lineCount;
    return out.adifText.size() + out.badText.size() + bad_line_bytes < ConvertedPiece::kPieceSize;
  };

  if (block.form == LineBlock::Form::kLines) {
    std::size_t next = from;
    while (next < block.lines.size() && convert(block.lines[next++])) {
    }
    out.next = next;
    out.blockDone = next == block.lines.size();
  } else {
    BlockTextLines lines(block.text, from);
    while (const std::optional<std::string_view> line = lines.Next()) {
      if (!convert(*line)) break;
    }
    out.next = lines.offset();
    out.blockDone = out.next >= block.text.size();
  }
}

}  // namespace quenlo
