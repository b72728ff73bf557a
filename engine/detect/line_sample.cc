/*
 * The first capacity_ lines fill the buffer, and later ones overwrite random entries at positions
 * drawn ahead of time. Replacement breaks the log's order, so Finish has to follow the last Offer.
 */
#include "engine/detect/line_sample.h"

#include <algorithm>
#include <cmath>

namespace quenlo::detect {

void LineSample::Offer(std::uint64_t number, std::string_view line) {
  ++offered_;
  if (capacity_ == 0) return;
  if (lines_.size() < capacity_) {
    lines_.push_back({number, std::string(line)});
    if (lines_.size() == capacity_) {
      weight_ = std::exp(std::log(std::uniform_real_distribution<double>(0, 1)(random_)) / double(capacity_));
      DrawSkip();
    }
    return;
  }
  if (offered_ < next_kept_) return;
  // Reservoir sampling: the line replaces a kept one at random, so every
  // line offered so far is equally likely to stay.
  Kept& kept = lines_[std::uniform_int_distribution<std::size_t>(0, capacity_ - 1)(random_)];
  kept.number = number;
  kept.text.assign(line);
  // Each kept line shrinks weight_, so the gaps DrawSkip draws from it tend to grow as the log
  // goes on.
  weight_ *= std::exp(std::log(std::uniform_real_distribution<double>(0, 1)(random_)) / double(capacity_));
  DrawSkip();
}

void LineSample::DrawSkip() {
  const double u = std::uniform_real_distribution<double>(0, 1)(random_);
  const double skip = std::floor(std::log(u) / std::log1p(-weight_));
  next_kept_ = offered_ + 1 + (std::isfinite(skip) && skip < 1e18 ? static_cast<std::uint64_t>(skip) : 0);
}

void LineSample::Finish() {
  std::sort(lines_.begin(), lines_.end(), [](const Kept& a, const Kept& b) { return a.number < b.number; });
}

}  // namespace quenlo::detect
