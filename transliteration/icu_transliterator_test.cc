#include "transliteration/icu_transliterator.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quenlo
