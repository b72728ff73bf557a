#include "engine/adif_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace quenlo {
namespace {

std::string Letters(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
  return text;
}

std::string Tag(std::string_view name, std::string_view value) {
  std::string tag = "<";
  tag += name;
  tag += ':';
  tag += std::to_string(value.size());
  tag += '>';
  tag += value;
  tag += ' ';
  return tag;
}

// Values are copied in moves of a fixed size and long ones written apart:
// a value of every length around those sizes comes out whole, between its
// neighbours, after what the text held.
class AdifRecordLengthTest : public testing::TestWithParam<std::size_t> {};

TEST_P(AdifRecordLengthTest, WritesEveryValueWhole) {
  const std::string value = Letters(GetParam());
  LineRecord record;
  record.Set(AdifField::kQsoDate, "20090321", std::nullopt);
  record.Set(AdifField::kCall, value, std::nullopt);
  record.Set(AdifField::kBand, "40M", std::nullopt);
  record.Set(AdifField::kComment, value, std::nullopt);
  std::string text = "before ";
  AppendAdifRecord(record, text);
  std::string expected = "before ";
  for (const std::string& tag : {Tag("QSO_DATE", "20090321"), Tag("CALL", value), Tag("BAND", "40M"),
                                 Tag("COMMENT", value)}) {
    expected += tag;
  }
  EXPECT_EQ(expected + "<EOR>", text);
  BlockBytes line;
  line.append("before ");
  AppendAdifRecordLine(record, line);
  EXPECT_EQ(expected + "<EOR>\r\n", std::string_view(line));

  // The same values in readable memory, as a block's fields lie: one at its
  // start, one ending where the memory ends, which no move may read past.
  BlockBytes block;
  const std::size_t size = 2 * value.size() + 20;
  block.reserve(size);
  char* const bytes = block.Extend(size);
  value.copy(bytes, value.size());
  value.copy(bytes + size - value.size(), value.size());
  record.Set(AdifField::kCall, std::string_view(bytes, value.size()), std::nullopt);
  record.Set(AdifField::kComment, std::string_view(bytes + size - value.size(), value.size()), std::nullopt);
  BlockBytes from_block;
  from_block.append("before ");
  AppendAdifRecordLine(record, from_block, block.allocated());
  EXPECT_EQ(expected + "<EOR>\r\n", std::string_view(from_block));
}

INSTANTIATE_TEST_SUITE_P(Lengths, AdifRecordLengthTest,
                         testing::Values(0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 15, 16, 17, 24, 31, 32, 33, 99, 100, 255, 256,
                                         257, 4000));

TEST(AdifRecordTest, EveryFieldAtItsLongestBufferedValue) {
  LineRecord record;
  std::string expected;
  const std::string value = Letters(256);
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    record.Set(static_cast<AdifField>(i), value, std::nullopt);
    expected += Tag(kAdifFieldNames[i], value);
  }
  std::string text;
  AppendAdifRecord(record, text);
  EXPECT_EQ(expected + "<EOR>", text);
}

// A record serves line after line: what a line before held is not written
// again, and a field taken out is not written.
TEST(AdifRecordTest, WritesOnlyWhatTheLineHolds) {
  LineRecord record;
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) record.Set(static_cast<AdifField>(i), "X", std::nullopt);
  record.Clear();
  record.Set(AdifField::kCall, "K9ABC", std::nullopt);
  record.Set(AdifField::kContestId, "TEST", std::nullopt);
  record.Set(AdifField::kQsoDate, "20090321", std::nullopt);
  record.Unset(AdifField::kContestId);
  BlockBytes text;
  AppendAdifRecordLine(record, text);
  EXPECT_EQ("<QSO_DATE:8>20090321 <CALL:5>K9ABC <EOR>\r\n", std::string_view(text));
  EXPECT_FALSE(record[AdifField::kContestId].present);
  EXPECT_TRUE(record[AdifField::kCall].present);
}

}  // namespace
}  // namespace quenlo
