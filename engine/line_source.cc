#include "engine/line_source.h"

namespace quenlo {

bool LineSource::NextBlock(LineBlock& block) {
  block.form = LineBlock::Form::kLines;
  block.text.clear();
  block.lines.clear();
  // The copies are viewed once all are made: text moves as it grows.
  std::vector<std::size_t> ends;
  while (block.text.size() + ends.size() < kBlockSize) {
    const std::optional<std::string_view> line = NextLine();
    if (!line) break;
    block.text.append(*line);
    ends.push_back(block.text.size());
  }
  std::size_t begin = 0;
  for (const std::size_t end : ends) {
    block.lines.push_back(std::string_view(block.text).substr(begin, end - begin));
    begin = end;
  }
  block.progressDone = ProgressDone();
  return !block.lines.empty();
}

}  // namespace quenlo
