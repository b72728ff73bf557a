/*
 * Checks the header parser against short logs held in a table, and the filling of a user's choices
 * from a header. Each row gives a log's text and the three values expected of it, with an empty
 * string where none may be found, and one parameterized test compares them. The text goes straight
 * to the parser, so no file is read.
 */
#include "engine/cabrillo_header.h"

#include <gtest/gtest.h>

namespace quenlo {
namespace {

struct HeaderCase {
  std::string_view name;
  std::string_view log;
  std::string_view callsign;
  std::string_view grid;
  std::string_view contest;
};

class CabrilloHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(CabrilloHeaderTest, ReadsTheStationFromTheLinesBeforeTheContacts) {
  const CabrilloHeader header = ParseCabrilloHeader(GetParam().log);
  EXPECT_EQ(GetParam().callsign, header.callsign);
  EXPECT_EQ(GetParam().grid, header.grid);
  EXPECT_EQ(GetParam().contest, header.contest);
}

// A value refused for its letters must not end the parsing: in the last row the contest stays
// empty and the call on the line after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Logs, CabrilloHeaderTest,
    testing::Values(
        HeaderCase{"Cabrillo3", "START-OF-LOG: 3.0\nCONTEST: CQ-WPX-SSB\nCALLSIGN: WR3Z\nGRID-LOCATOR: FM19LE\nQSO: 14158 PH",
                   "WR3Z", "FM19LE", "CQ-WPX-SSB"},
        HeaderCase{"CarriageReturnsSpacesAndSmallLetters",
                   "\xEF\xBB\xBFSTART-OF-LOG: 2.0\r\nCALLSIGN:  9a4mn \r\nCONTEST: CQ-WW-CW\r\n", "9A4MN", "",
                   "CQ-WW-CW"},
        HeaderCase{"FirstOfTwoAndEmptyValues", "START-OF-LOG: 3.0\nCALLSIGN:\nCALLSIGN: K1ABC\nCALLSIGN: K2ABC\n",
                   "K1ABC", "", ""},
        HeaderCase{"NothingAfterTheFirstContact", "START-OF-LOG: 3.0\nQSO: 14000 CW\nCALLSIGN: K1ABC\n", "", "", ""},
        HeaderCase{"NoCabrilloLog", "CALLSIGN: K1ABC\nSTART-OF-LOG: 3.0\n", "", "", ""},
        HeaderCase{"LettersBeyondAscii", "START-OF-LOG: 3.0\nCONTEST: K\xC3\x96LN\nCALLSIGN: DL1ABC\n", "DL1ABC", "",
                   ""}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(CabrilloHeaderTest, FillsOnlyWhatTheUserLeftEmpty) {
  ConversionChoices choices;
  choices.stationCallsign = "DL0ABC";
  // Only the call is set beforehand, so it must stay while the locator and the contest come from
  // the header.
  FillOwnStation({"WR3Z", "FM19LE", "CQ-WPX-SSB"}, choices);
  EXPECT_EQ("DL0ABC", choices.stationCallsign);
  EXPECT_EQ("FM19LE", choices.myGrid);
  EXPECT_EQ("CQ-WPX-SSB", choices.contestId);
}

}  // namespace
}  // namespace quenlo
