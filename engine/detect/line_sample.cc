#include "engine/detect/line_sample.h"

#include <algorithm>

namespace quenlo::detect {

void LineSample::Offer(std::uint64_t number, std::string_view line) {
  ++offered_;
  if (lines_.size() < capacity_) {
    lines_.push_back({number, std::string(line)});
    return;
  }
  // Reservoir sampling: the line replaces a kept one with the chance that
  // keeps every line offered so far equally likely to stay.
  const std::uint64_t slot = std::uniform_int_distribution<std::uint64_t>(0, offered_ - 1)(random_);
  if (slot < capacity_) {
    Kept& kept = lines_[slot];
    kept.number = number;
    kept.text.assign(line);
  }
}

void LineSample::Finish() {
  std::sort(lines_.begin(), lines_.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
}

}  // namespace quenlo::detect
