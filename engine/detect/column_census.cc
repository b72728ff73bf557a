#include "engine/detect/column_census.h"

#include <algorithm>

namespace quenlo::detect {

void ColumnCensus::Add(std::string_view line) {
  ++lines_;
  const std::size_t size = std::min(line.size(), kMostColumns);
  if (size > filled_.size()) {
    filled_.resize(size, 0);
    crossings_.resize(size, 0);
  }
  const char* const text = line.data();
  std::uint32_t* const filled = filled_.data();
  std::uint32_t* const crossings = crossings_.data();
  // Branch-free, so the compiler can count many columns at once.
  for (std::size_t i = 0; i < size; ++i) filled[i] += static_cast<std::uint32_t>(text[i] != ' ' && text[i] != '\t');
  for (std::size_t i = 1; i < size; ++i) {
    crossings[i] += static_cast<std::uint32_t>(text[i] != ' ' && text[i] != '\t' && text[i - 1] != ' ' &&
                                               text[i - 1] != '\t');
  }
}

}  // namespace quenlo::detect
