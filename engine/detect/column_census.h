#ifndef QUENLO_ENGINE_DETECT_COLUMN_CENSUS_H_
#define QUENLO_ENGINE_DETECT_COLUMN_CENSUS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenlo::detect {

// Counts over every contact line of a log, taken as the lines stream past:
// which columns hold a character other than a space or tab, and at which
// column boundaries a word runs on from one column into the next. A column
// blank on nearly every line is a gutter between fields; a column range cuts
// a line cleanly when no word runs across either of its boundaries.
class ColumnCensus {
 public:
  // Columns beyond this are not counted: no log keeps fields that far right.
  static constexpr std::size_t kMostColumns = 1024;

  void Add(std::string_view line);

  std::uint64_t lines() const { return lines_; }
  // The length of the longest line, at most kMostColumns.
  std::size_t width() const { return filled_.size(); }
  // Lines with a character other than a space or tab at column (from 0).
  std::uint64_t Filled(std::size_t column) const {
    return column < filled_.size() ? filled_[column] + recent_filled_[column] : 0;
  }
  // Lines whose characters boundary-1 and boundary are both neither space
  // nor tab: a cut at boundary splits a word there.
  std::uint64_t Crossings(std::size_t boundary) const {
    return boundary > 0 && boundary < crossings_.size() ? crossings_[boundary] + recent_crossings_[boundary] : 0;
  }
  // The share of lines a cut at boundary splits a word on.
  double SplitShare(std::size_t boundary) const {
    return lines_ ? double(Crossings(boundary)) / double(lines_) : 0;
  }

 private:
  // The counts of the lines added since the last flush, one byte a column
  // so that many columns are counted at once; flushed into the totals
  // before a byte can overflow.
  void Flush();

  std::uint64_t lines_ = 0;
  std::vector<std::uint64_t> filled_;
  std::vector<std::uint64_t> crossings_;
  std::vector<std::uint8_t> recent_filled_;
  std::vector<std::uint8_t> recent_crossings_;
  unsigned recent_lines_ = 0;
};

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_COLUMN_CENSUS_H_
