/*
 * Checks that separated lines are cut into the right texts at the right columns, as words and as
 * CSV. The table cases give the cutter one reference, for the call, and read back its text and
 * span. Two later tests use a cutter without references and read pieces() instead, the second on
 * randomly built lines. The last test takes references from text to value and back. Spans begin at
 * 0, so the tests add 1 to get a column.
 */
#include "engine/separated_cutter.h"

#include <gtest/gtest.h>

#include <random>

namespace quenlo {
namespace {

struct CutCase {
  std::string name;
  SourceType type;
  char separator;
  std::string line;
  std::string reference;  // of the call
  std::string text;       // the call's text
  std::size_t column;     // where it stands, counted from 1
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class SeparatedCutterTest : public testing::TestWithParam<CutCase> {};

TEST_P(SeparatedCutterTest, GivesTheReferencedText) {
  const CutCase& c = GetParam();
  FieldArray<std::optional<FieldReference>> references;
  references[Field::kCall] = ParseFieldReference(c.reference);
  ASSERT_TRUE(references[Field::kCall]) << c.reference;
  SeparatedCutter cutter({c.type, c.separator, "", std::nullopt}, references);
  ASSERT_TRUE(cutter.Cut(c.line)) << cutter.failureReason();
  const FieldText& call = cutter.texts()[Field::kCall];
  EXPECT_TRUE(call.set);
  EXPECT_EQ(c.text, call.text);
  EXPECT_EQ(c.column, call.span.begin + 1);
  EXPECT_FALSE(cutter.texts()[Field::kName].set) << "a field without a reference has no text";
}

constexpr SourceType kWords = SourceType::kWords;
constexpr SourceType kCsv = SourceType::kCsv;

// In CharactersOfAWord, field 2 begins at offset 5, so its characters 5 to 7 are "11" at offset
// 10, column 11. In CharactersPastTheWord the range 3 to 9 stops with the five-character word. A
// missing word gives an empty text just past the line: column 11 after ten characters. A quoted
// field's column is that of the character after its opening quote, and an empty field adds no
// space to a join.
INSTANTIATE_TEST_SUITE_P(
    Lines, SeparatedCutterTest,
    testing::Values(
        CutCase{"Word", kWords, ',', "QSO: 14050 CW K8LX", "4", "K8LX", 15},
        CutCase{"SpacesAndTabsAtTheEnds", kWords, ',', " \t QSO:\t\t14050  CW\tK8LX \t", "2", "14050", 10},
        CutCase{"WordBeyondTheLine", kWords, ',', "QSO: 14050", "7", "", 11},
        CutCase{"WordsJoinedAsTheyStand", kWords, ',', "1 Maria Lopez 3", "2-3", "Maria Lopez", 3},
        CutCase{"WordsJoinedByOneSpace", kWords, ',', "1 Maria \t  Lopez 3", "2-3", "Maria Lopez", 3},
        CutCase{"JoinPastTheLastWord", kWords, ',', "1 Maria", "2-4", "Maria", 3},
        CutCase{"CharactersOfAWord", kWords, ',', "QSO: 2024-11-02 2101", "2[5:7]", "11", 11},
        CutCase{"CharactersPastTheWord", kWords, ',', "QSO: 24-11", "2[3:9]", "11", 9},
        CutCase{"CsvField", kCsv, ',', "2024-03-09,0930,DL1ABC,CW", "3", "DL1ABC", 17},
        CutCase{"CsvKeepsSpaces", kCsv, ',', "a, DL1ABC ,b", "2", " DL1ABC ", 3},
        CutCase{"CsvEmptyField", kCsv, ',', "a,,b", "2", "", 3},
        CutCase{"CsvTrailingSeparator", kCsv, ',', "a,b,", "3", "", 5},
        CutCase{"CsvEmptyLine", kCsv, ',', "", "1", "", 1},
        CutCase{"CsvQuotedSeparator", kCsv, ',', "a,\"Lopez, Maria\",b", "2", "Lopez, Maria", 4},
        CutCase{"CsvDoubledQuotes", kCsv, ',', "a,\"say \"\"hi\"\"\",b", "2", "say \"hi\"", 4},
        CutCase{"CsvEmptyQuoted", kCsv, ',', "a,\"\",b", "2", "", 4},
        CutCase{"CsvTextAfterTheClosingQuote", kCsv, ',', "\"ab\"cd,e", "1", "abcd", 2},
        CutCase{"CsvQuoteInsideUnquotedText", kCsv, ',', "a,b\"c,d", "2", "b\"c", 3},
        CutCase{"CsvFieldsJoined", kCsv, ',', "Maria,,Lopez,x", "1-3", "Maria Lopez", 1},
        CutCase{"CsvSemicolon", kCsv, ';', "09.03.2024;0930;\"DL1ABC\";1,5", "3", "DL1ABC", 18},
        CutCase{"CsvTab", kCsv, '\t', "a\tb c\td", "2", "b c", 3}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(SeparatedCutterTest, AQuoteThatDoesNotCloseCannotBeCut) {
  FieldArray<std::optional<FieldReference>> references;
  // The call needs field 1 alone, yet the open quote in field 2 still fails the whole line.
  references[Field::kCall] = FieldReference{1, 1, std::nullopt};
  SeparatedCutter cutter({kCsv, ',', "", std::nullopt}, references);
  EXPECT_FALSE(cutter.Cut("DL1ABC,\"Maria, Lopez"));
  EXPECT_EQ("the quote of field 2 does not close", cutter.failureReason());
  // The failure points at the opening quote: six letters and the comma come before it, so it
  // stands in column 8.
  EXPECT_EQ(8u, cutter.failureSpan().begin + 1);
  // Of the three quotes at the end, two stand for one quote in the text and the third closes the
  // field.
  EXPECT_TRUE(cutter.Cut("DL1ABC,\"Maria\"\"\"")) << "a doubled quote before the closing one";
}

// Shown field by field, a line gives all of its fields, each where it
// stands in characters.
TEST(SeparatedCutterTest, FindsEveryFieldOfALine) {
  SeparatedCutter words({kWords, ',', "", Encoding::kUtf8});
  ASSERT_TRUE(words.Cut(" QSO: 14050  Jürgen\tK8LX "));
  std::vector<std::string> texts;
  std::vector<std::size_t> columns;
  for (const SeparatedCutter::Piece& piece : words.pieces()) {
    texts.emplace_back(piece.text);
    columns.push_back(piece.span.begin + 1);
  }
  EXPECT_EQ((std::vector<std::string>{"QSO:", "14050", "Jürgen", "K8LX"}), texts);
  // The ü takes two bytes in UTF-8 but counts as one character, so K8LX is in column 21; counted
  // in bytes it would be 22.
  EXPECT_EQ((std::vector<std::size_t>{2, 7, 14, 21}), columns);

  SeparatedCutter csv({kCsv, ';', "", std::nullopt});
  ASSERT_TRUE(csv.Cut("a;\"b;\"\"c\"\"\";;d"));
  ASSERT_EQ(4u, csv.pieces().size());
  EXPECT_EQ("b;\"c\"", csv.pieces()[1].text);
  EXPECT_EQ("", csv.pieces()[2].text);
  EXPECT_FALSE(csv.texts()[Field::kCall].set) << "no field of the log is given a text";
}

// Lines of every length around the sixteen bytes CSV is looked at in one
// step, with separators anywhere and a quoted field in some: each field is
// found, where it stands.
TEST(SeparatedCutterTest, FindsFieldsWhereverTheSeparatorsStand) {
  // The fixed seed makes a failing line come back on the next run with the same standard library.
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> fields(std::uniform_int_distribution(1, 12)(random));
    std::string line;
    const bool quoted = round % 4 == 0;  // then one field is quoted, with a separator inside
    const std::size_t quoted_field = random() % fields.size();
    std::vector<std::size_t> columns;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) line += ';';
      for (int length = std::uniform_int_distribution(0, 9)(random); length > 0; --length) {
        // These characters include no quote and no separator, so the text drawn here can stand
        // unquoted; length 0 leaves an empty field.
        fields[i] += "aB 1"[random() % 4];
      }
      if (quoted && i == quoted_field) {
        fields[i] += ";x";
        line += '"' + fields[i] + '"';
        // The line already ends with the closing quote here, so taking off the field's length
        // gives the column after the opening quote: "ab;x" at the start of a line makes 6 - 4 = 2.
        columns.push_back(line.size() - fields[i].size());
      } else {
        columns.push_back(line.size() + 1);
        line += fields[i];
      }
    }
    SeparatedCutter csv({kCsv, ';', "", std::nullopt});
    ASSERT_TRUE(csv.Cut(line)) << line;
    ASSERT_EQ(fields.size(), csv.pieces().size()) << line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      EXPECT_EQ(fields[i], csv.pieces()[i].text) << line;
      EXPECT_EQ(columns[i], csv.pieces()[i].span.begin + 1) << line;
    }
  }
}

TEST(FieldReferenceTest, ReadsAndWritesEveryForm) {
  for (const std::string text : {"3", "5-6", "4[0:4]", "12[8:10]"}) {
    const auto reference = ParseFieldReference(text);
    ASSERT_TRUE(reference) << text;
    EXPECT_EQ(text, FormatFieldReference(*reference));
  }
  // Refused are field 0, since fields count from 1, ranges that run backwards or lack an end,
  // character ranges that are empty, such as 3[4:4], and characters taken from a join of fields.
  for (const std::string_view wrong : {"", "0", "6-5", "3-", "-3", "x", "3[4:4]", "3[4:2]", "3[0:4", "3-4[0:2]", "0:2"}) {
    EXPECT_FALSE(ParseFieldReference(wrong)) << wrong;
  }
}

}  // namespace
}  // namespace quenlo
