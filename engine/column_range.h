#ifndef QUENLO_ENGINE_COLUMN_RANGE_H_
#define QUENLO_ENGINE_COLUMN_RANGE_H_

#include <cstddef>
#include <optional>

namespace quenlo {

// One marked column of the log: the characters start+1 to end of every line,
// counted from 1. A boundary counts the characters to its left; an empty
// boundary is not set.
struct ColumnRange {
  std::optional<std::size_t> start;
  std::optional<std::size_t> end;

  friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};

// True when both boundaries are set and the end lies right of the start.
[[nodiscard]] constexpr bool RangeIsSet(const ColumnRange& range) {
  return range.start && range.end && *range.end > *range.start;
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_COLUMN_RANGE_H_
