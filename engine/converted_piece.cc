#include "engine/converted_piece.h"

namespace quenlo {

void ConvertedPiece::Clear() {
  adifText.clear();
  badText.clear();
  notedText.clear();
  lineCount = 0;
  badLines.clear();
  notedLines.clear();
  problems.clear();
  next = 0;
  blockDone = false;
  progressDone = 0;
}

void ConvertPiece(const LineBlock& block, std::size_t from, LineConverter& converter, ConvertedPiece& out) {
  out.Clear();
  out.adifText.reserve(ConvertedPiece::kPieceSize);  // a piece ends once past it: its records never move
  out.progressDone = block.progressDone;
  // What the reported lines hold: their text, places and problems. Kept
  // apart from the records so that a good line's test of the piece's size
  // reads one size beside it.
  std::size_t report_bytes = 0;
  // Keeps line and its problems or notes for the run to report.
  const auto report = [&](std::vector<ConvertedPiece::ReportedLine>& lines, std::string& text, std::string_view line,
                          std::span<const Problem> problems) {
    lines.push_back({out.lineCount, text.size(), line.size(), out.problems.size(), out.problems.size() + problems.size()});
    text.append(line);
    report_bytes += line.size();
    out.problems.insert(out.problems.end(), problems.begin(), problems.end());
    report_bytes += sizeof(ConvertedPiece::ReportedLine);
    for (const Problem& problem : problems) report_bytes += sizeof(Problem) + problem.reason.size();
  };
  // The block's bytes, which its lines' values lie in.
  const std::string_view readable = block.form == LineBlock::Form::kText ? block.text.allocated() : std::string_view();
  // Converts one line; false once the piece is full.
  const auto convert = [&](std::string_view line) {
    const LineRecord& record = converter.Convert(line, block.ascii);
    if (record.recordValid()) {
      converter.AppendRecord(record, out.adifText, readable);
      if (!record.notes().empty()) report(out.notedLines, out.notedText, line, record.notes());
    } else {
      report(out.badLines, out.badText, line, record.problems());
      out.badText += "\r\n";
      report_bytes += 2;
    }
    ++out.lineCount;
    return out.adifText.size() + report_bytes < ConvertedPiece::kPieceSize;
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
