/*
 * Checks encoding detection and the conversions between one-byte encodings and UTF-8 against byte
 * strings written out by hand. One table of logs drives both the sniffer fed in pieces and the
 * file reader working in parts, so the two must agree on each case. The other tests cover the
 * ASCII check at the sizes where its method changes, character counts and offsets around stray
 * bytes, and what happens to characters an encoding cannot hold.
 */
#include "engine/text_encoding.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "engine/test_files.h"

namespace quenlo {
namespace {

struct SniffCase {
  std::string name;
  std::string bytes;
  // What "auto" answers: plain ASCII and broken UTF-8 both give kWindows1252, and kLatin1 is never
  // a result.
  Encoding encoding;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const SniffCase& c, std::ostream* os) { *os << c.name; }

class EncodingSnifferTest : public testing::TestWithParam<SniffCase> {};

// Fed whole, and cut into two pieces at every place: a character split
// between pieces reads the same.
TEST_P(EncodingSnifferTest, FindsTheEncodingWhereverTheBytesAreCut) {
  const SniffCase& c = GetParam();
  // The first and last cut feed one empty piece, which must change nothing.
  for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
    EncodingSniffer sniffer;
    sniffer.Feed(std::string_view(c.bytes).substr(0, cut));
    sniffer.Feed(std::string_view(c.bytes).substr(cut));
    EXPECT_EQ(c.encoding, sniffer.Result()) << "cut at " << cut;
    // Only a decided sniffer can take more bytes here: the stray 0xFC would turn a result of valid
    // UTF-8 without a mark into Windows-1252.
    if (sniffer.Decided()) {
      sniffer.Feed("J\xC3\xBCrgen \xFC");
      EXPECT_EQ(c.encoding, sniffer.Result()) << "a decided encoding stays";
    }
  }
}

// A file read in parts side by side gives what one sniffer gives, wherever
// the parts begin: inside a character too.
TEST_P(EncodingSnifferTest, FindsTheEncodingOfAFileReadInParts) {
  const SniffCase& c = GetParam();
  const TestFolder folder("sniff-" + c.name);
  const std::string path = (folder.path() / "log.txt").string();
  WriteFile(path, c.bytes);
  // With "FourByteCharacter", six bytes in six parts, offsets 2 to 4 fall inside the character and
  // move on to 5, leaving parts at 0, 1 and 5. From seven parts on the step 6 / 7 is 0, so one
  // part reads it all.
  for (unsigned parts = 1; parts <= 12; ++parts) {
    EXPECT_EQ(std::optional(c.encoding), SniffFileEncoding(path, parts)) << parts << " parts";
  }
}

// Some literals are split, as in "\xBB" "b", because a hex escape would take the following b as
// another digit. The names become test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Logs, EncodingSnifferTest,
    testing::Values(SniffCase{"Ascii", "DL1ABC Hans Berlin\r\n", Encoding::kWindows1252},
                    SniffCase{"Empty", "", Encoding::kWindows1252},
                    SniffCase{"Utf8", "DL1ABC J\xC3\xBCrgen M\xC3\xBCnchen\r\n", Encoding::kUtf8},
                    SniffCase{"FourByteCharacter", "a\xF0\x9F\x93\xBB" "b", Encoding::kUtf8},
                    SniffCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF" "DL1ABC\r\n", Encoding::kUtf8},
                    SniffCase{"ByteOrderMarkBeforeStrayBytes", "\xEF\xBB\xBF" "J\xFCrgen", Encoding::kUtf8},
                    SniffCase{"Latin1", "DL1ABC J\xFCrgen M\xFCnchen\r\n", Encoding::kWindows1252},
                    SniffCase{"Utf8ThenAStrayByte", "J\xC3\xBCrgen\r\nJ\xFCrgen\r\n", Encoding::kWindows1252},
                    SniffCase{"CutShortAtTheEnd", "J\xC3\xBCrgen \xE2\x82", Encoding::kWindows1252},
                    SniffCase{"OverlongForm", "a\xC0\xAF" "b", Encoding::kWindows1252},
                    SniffCase{"Surrogate", "a\xED\xA0\x80" "b", Encoding::kWindows1252}),
    [](const testing::TestParamInfo<SniffCase>& info) { return info.param.name; });

TEST(SniffFileEncodingTest, SaysWhyAFileCannotBeRead) {
  // Cleared first, so that ENOENT can only come from the call below.
  errno = 0;
  EXPECT_EQ(std::nullopt, SniffFileEncoding("/nonexistent/quenlo/log.txt"));
  EXPECT_EQ(ENOENT, errno);
}

// Texts are looked at many bytes in one step, the last step overlapping the
// one before: a high byte anywhere in a text of any length is seen, and one
// just past its end is not.
class IsAsciiTest : public testing::TestWithParam<std::size_t> {};

TEST_P(IsAsciiTest, SeesAHighByteAnywhereAndNothingPastTheEnd) {
  const std::size_t size = GetParam();
  // 0x7F is the highest ASCII byte; the two high bytes after it lie in the string but outside the
  // view, so a load reaching too far would show.
  std::string bytes(size, '\x7F');
  bytes += "\x80\xFF";
  const std::string_view text = std::string_view(bytes).substr(0, size);
  EXPECT_TRUE(IsAscii(text));
  for (std::size_t at = 0; at < size; ++at) {
    bytes[at] = '\x80';
    EXPECT_FALSE(IsAscii(text)) << "a high byte at " << at;
    // Back to ASCII, so each round has exactly one high byte.
    bytes[at] = 'a';
  }
}

// Sizes on both sides of 4, 8, 16 and 64, where the check switches to wider loads or longer steps.
INSTANTIATE_TEST_SUITE_P(Sizes, IsAsciiTest,
                         testing::Values(0, 1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 48, 63, 64, 65, 79, 80, 81,
                                         127, 128, 129, 200));

TEST(CharacterTest, StrayBytesCountAsOneCharacterEach) {
  const std::string_view text = "J\xC3\xBCr\xFCg\xE2\x82\xAC!";  // J ü r (stray) g € !
  EXPECT_EQ(7u, CharacterCount(text, Encoding::kUtf8));
  EXPECT_EQ(text.size(), CharacterCount(text, Encoding::kLatin1));
  // Characters begin at bytes 0, 1, 3, 4, 5, 6 and 9: ü takes two bytes, the stray one and €
  // three.
  EXPECT_EQ(3u, ByteOffset(text, 2, Encoding::kUtf8));
  EXPECT_EQ(5u, ByteOffset(text, 4, Encoding::kUtf8));
  EXPECT_EQ(9u, ByteOffset(text, 6, Encoding::kUtf8));
  EXPECT_EQ(text.size(), ByteOffset(text, 99, Encoding::kUtf8));
  EXPECT_EQ(2u, ByteOffset(text, 2, Encoding::kWindows1252));
}

TEST(CharacterTest, OneByteEncodingsReadAsUnicode) {
  std::string utf8;
  AppendAsUtf8("M\xFCller \x80 \x9C", Encoding::kWindows1252, utf8);
  EXPECT_EQ("M\xC3\xBCller \xE2\x82\xAC \xC5\x93", utf8);
  // AppendAsUtf8 adds to what is there, so the text is emptied between checks.
  utf8.clear();
  AppendAsUtf8("\x80", Encoding::kLatin1, utf8);
  EXPECT_EQ("\xC2\x80", utf8);
  utf8.clear();
  AppendAsUtf8("J\xC3\xBCr\xFC", Encoding::kUtf8, utf8);
  EXPECT_EQ("J\xC3\xBCr\xEF\xBF\xBD", utf8) << "a stray byte shows as the replacement character";
}

struct TypedCase {
  Encoding encoding;
  std::string utf8;
  bool held;
  // The encoded bytes when held is true, otherwise the first character that does not fit; out is
  // then left with the part before it and is not compared.
  std::string bytes_or_bad;
};

class EncodeTypedTest : public testing::TestWithParam<TypedCase> {};

TEST_P(EncodeTypedTest, WritesTypedTextsInTheLogsEncoding) {
  const TypedCase& c = GetParam();
  std::string out;
  std::string bad;
  EXPECT_EQ(c.held, EncodeUtf8(c.utf8, c.encoding, out, bad));
  EXPECT_EQ(c.bytes_or_bad, c.held ? out : bad);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeTypedTest,
    testing::Values(TypedCase{Encoding::kUtf8, "\xC5\x81\xC3\xB3" "d\xC5\xBA", true, "\xC5\x81\xC3\xB3" "d\xC5\xBA"},
                    TypedCase{Encoding::kLatin1, "via br\xC3\xBC" "ck", true, "via br\xFC" "ck"},
                    TypedCase{Encoding::kLatin1, "5 \xE2\x82\xAC", false, "\xE2\x82\xAC"},
                    TypedCase{Encoding::kWindows1252, "5 \xE2\x82\xAC", true, "5 \x80"},
                    TypedCase{Encoding::kWindows1252, "\xC5\x81\xC3\xB3" "d\xC5\xBA", false, "\xC5\x81"}));

TEST(EncodeOrMarkTest, MarksWhatTheEncodingCannotHold) {
  // Ł and ź lie above U+00FF and become one "?" each, while ó becomes the single byte 0xF3.
  EXPECT_EQ("?\xF3" "d?", EncodeOrMark("\xC5\x81\xC3\xB3" "d\xC5\xBA", Encoding::kLatin1));
  EXPECT_EQ("QSO:", EncodeOrMark("QSO:", Encoding::kWindows1252));
}

TEST(TypedAsUtf8Test, ReadsBytesThatAreNoUtf8AsWindows1252) {
  EXPECT_EQ("J\xC3\xBCrgen", TypedAsUtf8("J\xC3\xBCrgen"));
  // 0xFC begins no UTF-8 character, so the whole text is read again as Windows-1252.
  EXPECT_EQ("J\xC3\xBCrgen", TypedAsUtf8("J\xFCrgen"));
}

}  // namespace
}  // namespace quenlo
