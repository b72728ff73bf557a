/*
 * Fills records by hand, runs the ADIF 3 steps on them and compares the writer's text with literal
 * tags, so that step and writer are tested together. Write also collects the notes a step leaves.
 * The other suites call the mode table's lookup, the label parser and the header builder directly.
 * Cases stand in tables of input and expected output.
 */
#include "engine/adif3_fields.h"

#include <gtest/gtest.h>

#include "engine/adif_modes.h"
#include "engine/adif_writer.h"
#include "version.h"

namespace quenlo {
namespace {

// The record's tags as the writer writes them, and its notes as
// "part: reason", one to a line.
struct Written {
  std::string tags;
  std::string notes;
};

// Both strings start empty, so tags holds this one record and notes stays empty when a step
// reports nothing.
Written Write(const LineRecord& record) {
  Written written;
  AppendAdifRecord(record, written.tags);
  for (const Problem& note : record.notes()) written.notes += std::string(note.part) + ": " + note.reason + "\n";
  return written;
}

struct ModeCase {
  std::string_view read;  // MODE as the field rules leave it
  std::string_view tags;
  std::string_view notes;
};

class Adif3ModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(Adif3ModeTest, WritesModeAndSubmodeFromAdifsTablesAndTheLabels) {
  ConversionChoices choices;
  std::string error;
  // The labels differ in letter case from what they meet: "phone" must match a MODE of PHONE, and
  // "mfsk/ft4" must come out as MFSK/FT4.
  for (std::string_view label : {"DG=FT8", "phone=SSB", "X=mfsk/ft4", "CW=CW"}) {
    choices.modeLabels.push_back(*ParseModeLabel(label, error));
  }
  LineRecord record;
  record.Set(AdifField::kMode, GetParam().read, Span{3, 6});
  WriteAdif3Mode(choices, record);
  const Written written = Write(record);
  EXPECT_EQ(GetParam().tags, written.tags);
  EXPECT_EQ(GetParam().notes, written.notes);
}

// The number in a tag counts the value's characters: 12 for DIGITALVOICE. An x finds the label
// X=mfsk/ft4, and its note quotes the x as read. DI gets FT8 as its suggestion, PKTX only the
// placeholder MODE.
INSTANTIATE_TEST_SUITE_P(
    Modes, Adif3ModeTest,
    testing::Values(
        // Modes stay as they are; a submode is written with its mode.
        ModeCase{"CW", "<MODE:2>CW <EOR>", ""}, ModeCase{"FT8", "<MODE:3>FT8 <EOR>", ""},
        ModeCase{"SSB", "<MODE:3>SSB <EOR>", ""},
        ModeCase{"USB", "<MODE:3>SSB <SUBMODE:3>USB <EOR>", ""},
        ModeCase{"LSB", "<MODE:3>SSB <SUBMODE:3>LSB <EOR>", ""},
        ModeCase{"FT4", "<MODE:4>MFSK <SUBMODE:3>FT4 <EOR>", ""},
        ModeCase{"JS8", "<MODE:4>MFSK <SUBMODE:3>JS8 <EOR>", ""},
        ModeCase{"PSK31", "<MODE:3>PSK <SUBMODE:5>PSK31 <EOR>", ""},
        ModeCase{"PSK63", "<MODE:3>PSK <SUBMODE:5>PSK63 <EOR>", ""},
        ModeCase{"DSTAR", "<MODE:12>DIGITALVOICE <SUBMODE:5>DSTAR <EOR>", ""},
        ModeCase{"C4FM", "<MODE:12>DIGITALVOICE <SUBMODE:4>C4FM <EOR>", ""},
        ModeCase{"PCW", "<MODE:2>CW <SUBMODE:3>PCW <EOR>", ""},
        // A label, matched in any letter case, names a mode, a submode or both.
        ModeCase{"DG", "<MODE:3>FT8 <EOR>", "value: written by its mode label: \"DG\" as FT8\n"},
        ModeCase{"PHONE", "<MODE:3>SSB <EOR>", "value: written by its mode label: \"PHONE\" as SSB\n"},
        ModeCase{"x", "<MODE:4>MFSK <SUBMODE:3>FT4 <EOR>", "value: written by its mode label: \"x\" as MFSK/FT4\n"},
        // A label that names a mode as ADIF does changes nothing.
        ModeCase{"CW", "<MODE:2>CW <EOR>", ""},
        // Neither in the table nor labelled: kept as read, named with a label to give it.
        ModeCase{"DI", "<MODE:2>DI <EOR>", "no ADIF mode: \"DI\" is no ADIF mode; map it with --mode-label DI=FT8\n"},
        ModeCase{"PKTX", "<MODE:4>PKTX <EOR>",
                 "no ADIF mode: \"PKTX\" is no ADIF mode; map it with --mode-label PKTX=MODE\n"}));

TEST(AdifModeTableTest, EverySubmodeBelongsToAModeOfTheTableAndNoNameStandsTwice) {
  for (std::size_t i = 0; i < kAdifModesByKey.size(); ++i) {
    const AdifModeName& entry = kAdifModesByKey[i].entry;
    // The array is sorted by key and equal names have equal keys, so comparing neighbours finds
    // any duplicate.
    if (i > 0) {
      EXPECT_NE(kAdifModesByKey[i - 1].entry.name, entry.name);
    }
    if (entry.mode.empty()) continue;
    // A submode's parent must itself be a mode, since a record has room for one MODE and one
    // SUBMODE.
    const std::optional<AdifModeName> mode = FindAdifMode(entry.mode);
    ASSERT_TRUE(mode) << entry.name;
    EXPECT_TRUE(mode->mode.empty()) << entry.name << " belongs to a submode";
  }
}

// A lookup gives up at the first free slot, so this shows that no collision in the hash table
// hides an entry.
TEST(AdifModeTableTest, FindsEveryNameOfTheTableAsItself) {
  for (const AdifModeName& entry : kAdifModeTable) {
    const std::optional<AdifModeName> found = FindAdifMode(entry.name);
    ASSERT_TRUE(found) << entry.name;
    EXPECT_EQ(found->name, entry.name);
    EXPECT_EQ(found->mode, entry.mode);
  }
}

// Names are found by a key of their bytes: names that share a key's bytes
// but not its length, or differ past the eighth byte, are other names.
class UnknownModeNameTest : public testing::TestWithParam<std::string_view> {};

TEST_P(UnknownModeNameTest, FindsNone) { EXPECT_FALSE(FindAdifMode(GetParam())) << GetParam(); }

// CW with a zero byte has the key bytes of CW and differs only in size; its length is passed
// because a plain literal would end at the zero. VARA SATELLITE AND MORE has 23 bytes, over the 16
// a key holds, and is turned away before a key is made.
INSTANTIATE_TEST_SUITE_P(NearNames, UnknownModeNameTest,
                         testing::Values("", "C", "cw", "CWW", std::string_view("CW\0", 3), "SS", "VARA SATELLITES",
                                         "VARA SATELLITf", "VARA SATELLITE AND MORE", "OLIVIA 16/100",
                                         "DIGITALVOICE2"));

struct LabelCase {
  std::string_view text;
  std::string_view read;  // as FormatModeLabel writes it, or the error
};

class ModeLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(ModeLabelTest, ReadsLabelModeAndSubmodeOrSaysWhatIsWrong) {
  std::string error;
  const std::optional<ModeLabel> label = ParseModeLabel(GetParam().text, error);
  // One expected text serves both outcomes: the label written back when parsing succeeds, the
  // error when it does not.
  EXPECT_EQ(GetParam().read, label ? FormatModeLabel(*label) : error);
}

// DG=ft4 names a submode alone, so its mode is filled in: MFSK/FT4. FT4/FT4 fails because the part
// before the slash must be a mode. In a=b=SSB the last equals sign divides, leaving a=b as the
// label.
INSTANTIATE_TEST_SUITE_P(
    Labels, ModeLabelTest,
    testing::Values(LabelCase{"DG=FT8", "DG=FT8"}, LabelCase{"DG=ft4", "DG=MFSK/FT4"},
                    LabelCase{"V=DigitalVoice/dstar", "V=DIGITALVOICE/DSTAR"},
                    LabelCase{"DG=XYZ", "\"DG=XYZ\": XYZ is no ADIF mode or submode"},
                    LabelCase{"DG=SSB/FT4", "\"DG=SSB/FT4\": FT4 is no submode of SSB"},
                    LabelCase{"DG=FT4/FT4", "\"DG=FT4/FT4\": FT4 is no submode of FT4"},
                    LabelCase{"a=b=SSB", "a=b=SSB"},
                    LabelCase{"DG", "\"DG\" is not LABEL=MODE or LABEL=MODE/SUBMODE, such as DG=FT8 or X=MFSK/FT4"},
                    LabelCase{"=FT8", "\"=FT8\" is not LABEL=MODE or LABEL=MODE/SUBMODE, such as DG=FT8 or X=MFSK/FT4"}));

struct ExchangeCase {
  std::string_view srx;
  std::string_view stx;
  std::string_view tags;
};

class Adif3ExchangeTest : public testing::TestWithParam<ExchangeCase> {};

TEST_P(Adif3ExchangeTest, WholeNumbersStaySrxAndStxAndOtherExchangesAreStrings) {
  LineRecord record;
  // An empty text in a case means the field is not set at all, rather than set to nothing.
  if (!GetParam().srx.empty()) record.Set(AdifField::kSrx, GetParam().srx, std::nullopt);
  if (!GetParam().stx.empty()) record.Set(AdifField::kStx, GetParam().stx, std::nullopt);
  WriteAdif3Exchanges(record);
  EXPECT_EQ(GetParam().tags, Write(record).tags);
}

// The two exchanges are judged apart: 4A moves to SRX_STRING while 001 stays in STX. Leading zeros
// survive, and the minus sign makes -5 a string.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, Adif3ExchangeTest,
    testing::Values(ExchangeCase{"0017", "001", "<SRX:4>0017 <STX:3>001 <EOR>"},
                    ExchangeCase{"4A", "001", "<SRX_STRING:2>4A <STX:3>001 <EOR>"},
                    ExchangeCase{"0002 M 64 MI", "0001 U 69 STX",
                                 "<SRX_STRING:12>0002 M 64 MI <STX_STRING:13>0001 U 69 STX <EOR>"},
                    ExchangeCase{"FM19", "", "<SRX_STRING:4>FM19 <EOR>"},
                    ExchangeCase{"", "-5", "<STX_STRING:2>-5 <EOR>"},
                    ExchangeCase{"", "", "<EOR>"}));

TEST(OwnStationTest, WritesTheStationsFieldsThatAreGivenAfterTheOperator) {
  ConversionChoices choices;
  choices.stationCallsign = "DL0ABC";
  choices.contestId = "CQ-WPX-RTTY";
  LineRecord record;
  record.Set(AdifField::kOperator, "DL1XYZ", std::nullopt);
  AppendOwnStation(choices, record);
  EXPECT_EQ("<OPERATOR:6>DL1XYZ <STATION_CALLSIGN:6>DL0ABC <CONTEST_ID:11>CQ-WPX-RTTY <EOR>", Write(record).tags);
  // The second call works on the same record: station and contest still appear once, and the grid,
  // though set last, comes before CONTEST_ID because tags follow field order.
  choices.myGrid = "JO62QM";
  AppendOwnStation(choices, record);
  EXPECT_EQ(
      "<OPERATOR:6>DL1XYZ <STATION_CALLSIGN:6>DL0ABC <MY_GRIDSQUARE:6>JO62QM <CONTEST_ID:11>CQ-WPX-RTTY <EOR>",
      Write(record).tags);
}

TEST(AdifHeaderTest, Adif3NamesVersionProgramAndTheTimeInUtcClassicOnlyTheFreeLine) {
  using namespace std::chrono_literals;
  // The 600 ms must vanish from the timestamp, which ends in whole seconds: 030405.
  const std::chrono::system_clock::time_point created =
      std::chrono::sys_days(std::chrono::year(2026) / 1 / 2) + 3h + 4min + 5s + 600ms;
  EXPECT_EQ("Quenlo converter\r\n<EOH>\r\n", AdifHeader(AdifForm::kClassic, created));
  // The version's length is worked out from kVersion, so a new version does not break the test.
  EXPECT_EQ("Quenlo converter\r\n"
            "<ADIF_VER:5>3.1.6\r\n"
            "<PROGRAMID:16>Quenlo Converter\r\n"
            "<PROGRAMVERSION:" + std::to_string(kVersion.size()) + ">" + std::string(kVersion) + "\r\n"
            "<CREATED_TIMESTAMP:15>20260102 030405\r\n"
            "<EOH>\r\n",
            AdifHeader(AdifForm::kAdif3, created));
}

}  // namespace
}  // namespace quenlo
