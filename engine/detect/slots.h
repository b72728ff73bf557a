#ifndef QUENLO_ENGINE_DETECT_SLOTS_H_
#define QUENLO_ENGINE_DETECT_SLOTS_H_

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/column_range.h"
#include "engine/detect/column_census.h"
#include "engine/detect/line_sample.h"
#include "engine/detect/value_kinds.h"

// The columns of a log as the detection sees them, before any is given a
// field: "slots", each with its text on every sampled contact line.
namespace quenlo::detect {

struct Slot {
  // Fixed columns: the characters start+1..end of a line hold it.
  std::size_t start = 0;
  std::size_t end = 0;
  // Separated sources: its field number, counted from 1, and where it holds
  // the rest of the line, the last field that may hold some (else 0).
  std::size_t field = 0;
  std::size_t lastField = 0;
  // Its text on each looked-at line, without the spaces around it, and where
  // that text begins: the column on the line (fixed), or the character in
  // the field (separated).
  std::vector<std::string_view> values;
  std::vector<std::size_t> offsets;
  // Several words on nearly every line, which no column range tells apart.
  bool composite = false;
  // Fields that touch ("20CW"): the share of lines on which digits meet
  // letters at the slot's start or end, where a clean cut needs no blank.
  std::optional<double> touchingStart;
  std::optional<double> touchingEnd;
  ValueProfile profile;

  // The offset most values begin at, and the share of filled values that do;
  // the same for where they end.
  std::size_t commonStart = 0;
  double startShare = 0;
  std::size_t commonEnd = 0;
  double endShare = 0;
};

// Thresholds every step of the detection shares.
inline constexpr double kSure = 0.95;             // share of values of a kind, or of lines cut cleanly
inline constexpr double kGutterTolerance = 0.02;  // a gutter may hold text on this share of lines

// The slots of a log in fixed columns, left to right, from the counts over
// every contact line and the sampled ones. Columns blank on nearly every line
// are gutters; the runs between them are segments; a segment with several
// words on nearly every line gets one slot per word wherever a column range
// cuts that word cleanly; a sparse word after a short gap that only ever
// continues its left neighbour's text is joined to it ("Maria  Lopez"); and
// fields that touch ("20CW") are parted where digits meet letters on every
// line. Each slot is then widened into the gutters beside it, text to the
// right and right-aligned numbers to the left. Nothing left of prefixLength
// is a slot.
[[nodiscard]] std::vector<Slot> FixedSlots(const ColumnCensus& census, const LineSample& sample,
                                           std::size_t prefixLength);

// The slot of a log in fixed columns that the characters start+1..end of
// every line hold.
[[nodiscard]] Slot FixedSlotOf(const LineSample& sample, std::size_t start, std::size_t end);

// Slots first..last of a log in fixed columns as one, the text between
// them included ("first QSO" and "today" of one remark).
[[nodiscard]] Slot JoinedFixedSlots(const std::vector<Slot>& slots, std::size_t first, std::size_t last,
                                    const LineSample& sample);

// The slots of a log of words, for the sampled lines given (those with the
// log's usual number of words): one per word, from firstWord on. Where lines
// go on with remarks of a few words (restUpTo, the most words a line has,
// beyond wordCount), one more slot holds the rest of each line.
[[nodiscard]] std::vector<Slot> WordSlots(const LineSample& sample, const std::vector<std::size_t>& lines,
                                          std::size_t wordCount, std::size_t firstWord, std::size_t restUpTo = 0);

// The slots of a CSV log with separator, for the sampled lines given. Quoted
// fields lose their quotes, so their text is kept in storage.
[[nodiscard]] std::vector<Slot> CsvSlots(const LineSample& sample, const std::vector<std::size_t>& lines,
                                         char separator, std::size_t fieldCount, std::deque<std::string>& storage);

// The words of line: runs of characters other than space and tab.
[[nodiscard]] std::vector<std::string_view> WordsOf(std::string_view line);

// The fields of a CSV line, unquoted as the converter unquotes them; quoted
// text goes into storage. Empty when a quote does not close.
[[nodiscard]] std::vector<std::string_view> CsvFieldsOf(std::string_view line, char separator,
                                                        std::deque<std::string>& storage);

// Fills in each slot's profile and where its values begin and end.
void DescribeSlots(std::vector<Slot>& slots);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_SLOTS_H_
