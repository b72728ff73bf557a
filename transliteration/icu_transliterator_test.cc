#include "transliteration/icu_transliterator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "transliteration/icu_ascii.h"
#include "transliteration/latin_ascii.h"

namespace quenlo {
namespace {

TEST(IcuTransliteratorTest, WritesNamesFromManyLanguagesInAscii) {
  const std::unique_ptr<AsciiTransliterator> transliterator = MakeIcuTransliterator();
  const std::pair<std::string_view, std::string_view> kNames[] = {
      {"J\xC3\xBCrgen", "Jurgen"},                            // German
      {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Lodz"},               // Polish
      {"Stra\xC3\x9F" "e", "Strasse"},                        // German sharp s
      {"\xC3\x86r\xC3\xB8sk\xC3\xB8" "bing", "AEroskobing"},  // Danish
      {"S\xC3\xA3o Paulo", "Sao Paulo"},                      // Portuguese
      {"\xC4\x8C\xC3\xA1slav", "Caslav"},                     // Czech
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moskva"},  // Russian, in Cyrillic
      {"DL1ABC", "DL1ABC"},
      {"5 \xE2\x82\xAC", "5 ?"},  // no ASCII form
  };
  std::string ascii;
  // Twice over: the second round finds the values it wrote before.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, expected] : kNames) {
      transliterator->ToAscii(name, ascii);
      EXPECT_EQ(expected, ascii) << name;
    }
  }
  transliterator->Clone()->ToAscii("M\xC3\xBCller", ascii);
  EXPECT_EQ("Muller", ascii);
}

// The table must write every text it takes as ICU itself does: texts of
// Latin letters, signs and ASCII, drawn at random, are written both ways.
TEST(LatinAsciiTest, WritesWhatIcuWrites) {
  const std::unique_ptr<icu::Transliterator> icu = MakeIcuAnyToAscii();
  const auto by_icu = [&icu](const std::string& utf8) { return IcuAscii(*icu, utf8); };
  // Every character the table takes, alone; the others are left to ICU.
  std::vector<std::string> taken;
  std::string ascii;
  for (char32_t c = 0x80; c < 0x2200; ++c) {
    const std::string character = Utf8Of(c);
    if (!LatinInAscii(character, ascii)) continue;
    EXPECT_EQ(by_icu(character), ascii) << "U+" << std::hex << static_cast<unsigned>(c);
    taken.push_back(character);
  }
  EXPECT_GT(taken.size(), 1000u);
  for (const char* letter : {"\xC3\xBC", "\xC3\x9F", "\xC5\x81", "\xC3\x86", "\xE2\x80\x99"}) {  // ü ß Ł Æ ’
    EXPECT_TRUE(std::find(taken.begin(), taken.end(), letter) != taken.end()) << letter;
  }
  // Cyrillic, a combining mark, a text cut inside a character: for ICU.
  for (const std::string_view text : {"\xD0\x9C", "e\xCC\x81", "J\xC3"}) EXPECT_FALSE(LatinInAscii(text, ascii)) << text;

  std::mt19937 random(7);
  const std::string kAscii = "aZ 1-.'";
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int length = std::uniform_int_distribution(1, 8)(random); length > 0; --length) {
      if (random() % 3 == 0) {
        text += kAscii[random() % kAscii.size()];
      } else {
        text += taken[random() % taken.size()];
      }
    }
    ASSERT_TRUE(LatinInAscii(text, ascii));
    EXPECT_EQ(by_icu(text), ascii) << text;
  }
}

}  // namespace
}  // namespace quenlo
