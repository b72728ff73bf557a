/*
 * Tallies filled columns and unbroken words line by line in byte counters, which are emptied into
 * 64-bit totals every 255 lines.
 */
#include "engine/detect/column_census.h"

#include <algorithm>
#include <limits>

namespace quenlo::detect {

void ColumnCensus::Add(std::string_view line) {
  ++lines_;
  // A byte grows by at most one per line, so it can hold 255 lines; flushing before the next one
  // keeps it from wrapping to 0.
  if (recent_lines_ == std::numeric_limits<std::uint8_t>::max()) Flush();
  ++recent_lines_;
  const std::size_t size = std::min(line.size(), kMostColumns);
  // All four vectors grow together, so one index fits them all. New columns start at 0, as no
  // earlier line reached them.
  if (size > filled_.size()) {
    filled_.resize(size, 0);
    crossings_.resize(size, 0);
    recent_filled_.resize(size, 0);
    recent_crossings_.resize(size, 0);
  }
  const char* const text = line.data();
  std::uint8_t* const filled = recent_filled_.data();
  std::uint8_t* const crossings = recent_crossings_.data();
  // Branch-free byte counts, so the compiler counts many columns at once.
  for (std::size_t i = 0; i < size; ++i) {
    filled[i] = static_cast<std::uint8_t>(filled[i] + ((text[i] != ' ') & (text[i] != '\t')));
  }
  // Starts at 1, since each boundary looks at the character before it: "ab c" counts only at
  // boundary 1.
  for (std::size_t i = 1; i < size; ++i) {
    crossings[i] = static_cast<std::uint8_t>(
        crossings[i] + ((text[i] != ' ') & (text[i] != '\t') & (text[i - 1] != ' ') & (text[i - 1] != '\t')));
  }
}

void ColumnCensus::Flush() {
  for (std::size_t i = 0; i < filled_.size(); ++i) {
    filled_[i] += recent_filled_[i];
    crossings_[i] += recent_crossings_[i];
  }
  std::fill(recent_filled_.begin(), recent_filled_.end(), 0);
  std::fill(recent_crossings_.begin(), recent_crossings_.end(), 0);
  recent_lines_ = 0;
}

}  // namespace quenlo::detect
