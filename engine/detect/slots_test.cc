#include "engine/detect/slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/detect/detect_test_support.h"

namespace quenlo::detect {
namespace {

// The fixed slots of lines, as ranges, and each slot's first value.
struct Found {
  std::vector<ColumnRange> ranges;
  std::vector<std::string> firstValues;
  std::vector<bool> composite;
};

Found SlotsOf(const std::vector<std::string_view>& lines, std::size_t prefix_length = 0) {
  ColumnCensus census;
  LineSample sample(100);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    census.Add(lines[i]);
    sample.Offer(i + 1, lines[i]);
  }
  sample.Finish();
  Found found;
  for (const Slot& slot : FixedSlots(census, sample, prefix_length)) {
    found.ranges.push_back({slot.start, slot.end});
    found.firstValues.emplace_back(slot.values.front());
    found.composite.push_back(slot.composite);
  }
  return found;
}

std::vector<ColumnRange> Ranges(std::initializer_list<std::pair<std::size_t, std::size_t>> pairs) {
  std::vector<ColumnRange> ranges;
  for (const auto& [start, end] : pairs) ranges.push_back({start, end});
  return ranges;
}

TEST(FixedSlotsTest, GuttersPartColumnsThatWidenIntoThem) {
  // The frequency is right-aligned and widens left; text widens right, the
  // last column to the end of the longest line.
  const Found found = SlotsOf({"QSO:   14024 CW  K3MD    tnx",
                               "QSO:    7018 PH  VA2EBI  nice sig"},
                              4);
  EXPECT_EQ(Ranges({{5, 12}, {13, 16}, {17, 24}, {25, 33}}), found.ranges);
  EXPECT_EQ((std::vector<std::string>{"14024", "CW", "K3MD", "tnx"}), found.firstValues);
}

TEST(FixedSlotsTest, WordsWithoutAGutterGetTheirOwnRangeWhereOneCutsThemCleanly) {
  // "599" or "59", then a serial whose start moves: the report has a range
  // that cuts every line cleanly, the serial and the call behind it do not.
  const Found found = SlotsOf({"599 001 JA7AAA", "59 033 K1LT", "599 1035 XQ7IR"});
  EXPECT_EQ(Ranges({{0, 3}, {3, 14}}), found.ranges);
  EXPECT_EQ((std::vector<bool>{false, true}), found.composite);
}

TEST(FixedSlotsTest, ASparseWordThatOnlyContinuesItsNeighbourJoinsIt) {
  const Found found = SlotsOf({"K1ABC Maria  Lopez Boston", "K2ABC John         Riga", "K3ABC Ivan         Riga"});
  EXPECT_EQ(Ranges({{0, 5}, {6, 18}, {19, 25}}), found.ranges);
  EXPECT_EQ("Maria  Lopez", found.firstValues[1]);
}

TEST(FixedSlotsTest, FieldsThatTouchArePartedWhereDigitsMeetLetters) {
  const Found found = SlotsOf({" 20CW  W7SW", " 40CW  WA7CPA", "160SSB K0EJ"});
  EXPECT_EQ(Ranges({{0, 3}, {3, 6}, {7, 13}}), found.ranges);
  EXPECT_EQ((std::vector<std::string>{"20", "CW", "W7SW"}), found.firstValues);
}

TEST(FixedSlotsTest, TwoWordsThatMoveStayOneSlot) {
  const Found found = SlotsOf({"W7SW   ROD AZ    1", "K0EJ   MARK TN   1", "N0AT   DUSTIN WY 1"});
  EXPECT_EQ(Ranges({{0, 6}, {7, 16}, {17, 18}}), found.ranges);
  EXPECT_EQ((std::vector<bool>{false, true, false}), found.composite);
}

}  // namespace
}  // namespace quenlo::detect
