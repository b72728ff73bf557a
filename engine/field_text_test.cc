/*
 * Checks how a column is cut from a line and how its value is trimmed, stripped, tested for digits
 * and changed in case. TrimmedSpaces and AllDigits get sweeps over lengths and places, since their
 * results must not depend on where a byte falls in a word. Where a result should be a part of the
 * column itself, data pointers are compared too, because equal characters alone would not reveal a
 * copy.
 */
#include "engine/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quenlo {
namespace {

ColumnRange Range(std::size_t start, std::size_t end) { return {start, end}; }

TEST(RangeIsSetTest, NeedsBothBoundariesAndEndRightOfStart) {
  EXPECT_FALSE(RangeIsSet(Range(5, 5)));
  EXPECT_FALSE(RangeIsSet(Range(10, 9)));
  EXPECT_TRUE(RangeIsSet(Range(9, 10)));
  EXPECT_FALSE(RangeIsSet({std::nullopt, 4}));
  EXPECT_FALSE(RangeIsSet({3, std::nullopt}));
}

struct ExtractCase {
  std::string_view line;
  std::size_t start, end;
  std::string_view expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExtractCase.
void PrintTo(const ExtractCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << "'" << c.line << "' " << c.start << ":" << c.end;
}

class ColumnTextTest : public testing::TestWithParam<ExtractCase> {};

TEST_P(ColumnTextTest, CutsCharactersStartPlusOneToEnd) {
  const ExtractCase& c = GetParam();
  EXPECT_EQ(c.expected, ColumnText(c.line, Range(c.start, c.end)));
}

// In "ABCDEF", 4:10 asks for six characters and gets the two that are left. Starts 6 and 8 are not
// below the size of 6, so ColumnText returns an empty view without calling substr, which would
// throw for 8.
INSTANTIATE_TEST_SUITE_P(Lines, ColumnTextTest,
                         testing::Values(ExtractCase{"N0CALL 599", 0, 6, "N0CALL"},
                                         ExtractCase{"N0CALL 599", 7, 10, "599"},
                                         ExtractCase{"ABCDEF", 4, 10, "EF"},
                                         ExtractCase{"ABCDEF", 6, 9, ""},
                                         ExtractCase{"ABCDEF", 8, 12, ""}));

TEST(CleaningRulesTest, StripTrimAndDigits) {
  std::string value = " N 0 C ";
  StripSpaces(value);
  EXPECT_EQ("N0C", value);
  value = "a\tb c";
  StripSpaces(value);
  EXPECT_EQ("a\tbc", value);

  value = "  JOHN  SMITH ";
  TrimSpaces(value);
  EXPECT_EQ("JOHN  SMITH", value);
  value = "    ";
  TrimSpaces(value);
  EXPECT_EQ("", value);

  // An empty value passes AllDigits, as it has no byte that fails, and so counts as kept.
  for (std::string kept : {"059", "599", ""}) {
    value = kept;
    KeepIfAllDigits(value);
    EXPECT_EQ(kept, value);
  }
  for (std::string emptied : {"59+", "5 9", "14.025", "-5"}) {
    value = emptied;
    KeepIfAllDigits(value);
    EXPECT_EQ("", value) << emptied;
  }
}

// In Windows-1252 the bytes E9 and C9 are the two cases of one letter, yet each stays as it is.
TEST(CleaningRulesTest, CaseChangesOnlyAsciiLetters) {
  std::string value = "n0call/p\xe9";
  UpperCase(value);
  EXPECT_EQ("N0CALL/P\xe9", value);
  value = "PSK31\xc9";
  LowerCase(value);
  EXPECT_EQ("psk31\xc9", value);
}

// Trimming looks at a column's last eight bytes at once: a value of every
// length, at every place in columns of every width around that word, with a
// space inside or not, comes out as trimming byte by byte gives it.
struct TrimCase {
  std::string_view value;
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << "'" << c.value << "'"; }

class TrimmedSpacesTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimmedSpacesTest, KeepsTheValueAtAnyPlaceInAnyWidth) {
  const std::string_view value = GetParam().value;
  for (std::size_t before = 0; before <= 9; ++before) {
    // Up to 17 spaces make the word loop pass two whole words of spaces. With "12345678" and 3
    // spaces after it, the last word read is "45678   ": its three last bytes become zero,
    // last_bits is 24 on a little-endian machine, and 24 / 8 = 3 bytes are taken off.
    for (std::size_t after = 0; after <= 17; ++after) {
      const std::string column = std::string(before, ' ') + std::string(value) + std::string(after, ' ');
      const std::string_view trimmed = TrimmedSpaces(column);
      EXPECT_EQ(value, trimmed) << before << " spaces before, " << after << " after";
      // An empty value has no place of its own in the column, so only the others have their
      // position checked.
      if (!value.empty()) {
        EXPECT_EQ(column.data() + before, trimmed.data());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Values, TrimmedSpacesTest,
                         testing::Values(TrimCase{""}, TrimCase{"K"}, TrimCase{"599"}, TrimCase{"K8ABC"},
                                         TrimCase{"Maria  Lopez"}, TrimCase{"qsl via buro"}, TrimCase{"1234567"},
                                         TrimCase{"12345678"}, TrimCase{"123456789"}, TrimCase{"a b c d e f g h i"},
                                         TrimCase{"\t"}, TrimCase{"x\x80\xff"}, TrimCase{"!       !"}));

// Digits are tested a word at a time: a byte that is no digit is found at
// any place of a value of any length, whichever neighbours it has.
class AllDigitsTest : public testing::TestWithParam<char> {};

TEST_P(AllDigitsTest, FindsTheByteThatIsNoDigitAnywhere) {
  const char other = GetParam();
  for (std::size_t size = 1; size <= 19; ++size) {
    // These are the ends of the digit range: '9' is 0x39, and 0x39 + 6 = 0x3F is the largest sum
    // that still has 3 as its high half. Size 1 takes the byte loop, longer values the word test.
    for (const char digit : {'0', '9'}) {
      std::string value(size, digit);
      EXPECT_TRUE(AllDigits(value)) << value;
      for (std::size_t at = 0; at < size; ++at) {
        value[at] = other;
        EXPECT_FALSE(AllDigits(value)) << "byte " << static_cast<int>(static_cast<unsigned char>(other)) << " at "
                                       << at << " of " << size;
        // The digit is put back so that the value holds one wrong byte at a time.
        value[at] = digit;
      }
    }
  }
}

// The bytes next to the digits, and those whose low half is a digit's.
INSTANTIATE_TEST_SUITE_P(Bytes, AllDigitsTest,
                         testing::Values('/', ':', '?', ' ', '\0', 'a', 'P', '\x39' + 0x40, '\xB5', '\xF9', '\xFA',
                                         '\xFF', '\x29'));

TEST(CleaningRulesTest, WithoutSpacesAndDigitsOfCopyOnlyInnerSpaces) {
  std::string scratch;
  const std::string column = "  20 09    ";
  // Trimming leaves "20 09", whose inner space sends it through scratch; the result is a view of
  // scratch.
  EXPECT_EQ("2009", WithoutSpaces(column, scratch));
  EXPECT_EQ("2009", DigitsOf(column, scratch));
  const std::string plain = " 599        ";
  EXPECT_EQ(plain.data() + 1, WithoutSpaces(plain, scratch).data());
  EXPECT_EQ(plain.data() + 1, DigitsOf(plain, scratch).data());
  EXPECT_EQ("", DigitsOf(" 5 9x       ", scratch));
}

}  // namespace
}  // namespace quenlo
