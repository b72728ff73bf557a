#include "engine/detect/contact_rule.h"

#include <gtest/gtest.h>

#include <vector>

namespace quenlo::detect {
namespace {

struct RuleCase {
  std::string_view name;
  std::vector<std::string_view> lines;
  std::string_view prefix;
  std::vector<bool> contacts;  // for each line
};

class ContactRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(ContactRuleTest, TellsContactsFromTheOtherLines) {
  const ContactRule rule = FindContactRule(GetParam().lines);
  EXPECT_EQ(GetParam().prefix, rule.prefix);
  for (std::size_t i = 0; i < GetParam().lines.size(); ++i) {
    EXPECT_EQ(GetParam().contacts[i], rule.IsContact(i, GetParam().lines[i])) << GetParam().lines[i];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ContactRuleTest,
    testing::Values(
        RuleCase{"Cabrillo",
                 {"START-OF-LOG: 3.0", "QTC:   14024 CW 2025-08-09 0033 DL0AB 1/10",
                  "QSO:   14024 CW 2025-08-09 0000 DL0AB 599 0001", "X-QSO: 14026 CW 2025-07-12 1530 G0ABC 599 27",
                  "END-OF-LOG:"},
                 "QSO:",
                 {false, false, true, false, false}},
        // Without "QSO:", untagged lines are the contacts even where tagged
        // ones are more.
        RuleCase{"QtcLinesOutnumberContacts",
                 {"   14024 CW 2025-08-09 0000 DL0AB 599 0001", "QTC:   14024 CW 2025-08-09 0033 DL0AB 1/10",
                  "QTC:   14024 CW 2025-08-09 0033 DL0AB 2/10", "QTC:   14024 CW 2025-08-09 0033 DL0AB 3/10",
                  "    7018 CW 2025-08-09 0002 DL0AB 599 0004"},
                 "",
                 {true, false, false, false, true}},
        RuleCase{"TitleAndFooter",
                 {"DAY MON YEAR TIME  CALL", "03  Mar 2024 09:22 DL1ABC", "03  Mar 2024 09:26 G4XYZ",
                  "03  Mar 2024 09:46 OK1RR", "3 contacts"},
                 "",
                 {false, true, true, true, false}},
        // However the first field is written, a call or a mode.
        RuleCase{"CallFirst",
                 {"DL1ABC 2024-03-09 0922 14025", "9A2AJ 2024-03-09 0926 14025", "4X4DK 2024-03-09 0946 7012"},
                 "",
                 {true, true, true}},
        RuleCase{"ModeFirst",
                 {"MODE CALL DATE TIME", "CW DL1ABC 2024-03-09 0922", "PSK31 G4XYZ 2024-03-09 0926",
                  "ft8 OK1RR 2024-03-09 0946"},
                 "",
                 {false, true, true, true}},
        RuleCase{"AllTagged",
                 {"QTC:   14024 CW 2025-08-09 0033 DL0AB 1/10", "QTC:   14024 CW 2025-08-09 0033 DL0AB 2/10"},
                 "QTC:",
                 {true, true}},
        RuleCase{"HeadersOnly", {"START-OF-LOG: 3.0", "CALLSIGN: K1ABC", "END-OF-LOG:"}, "", {false, false, false}},
        RuleCase{"Blank", {"", "   "}, "", {false, false}},
        // A spreadsheet: a few contacts among titles, a header row, empty
        // and numbered template rows and totals, however many those are.
        RuleCase{"SpreadsheetRows",
                 {"Station log 2023,,,,", "Printed 2024-03-05 12:00,,,,", ",,,,", "Date,UTC,Call,Band,Mode",
                  "2023-11-04,1205,DL1ABC,40m,SSB", "2023-11-04,1210,OK2PBG,40m,SSB", ",,,,", "11,,,,", "12,,,,",
                  "13,,,,", "14,,,,", "15,,,,", "-----,,,,", "Total QSOs,2,,,"},
                 "",
                 {false, false, false, false, true, true, false, false, false, false, false, false, false, false}},
        // A title that holds a call and dates, as a contact does, above the
        // row naming the columns.
        RuleCase{"TitleAboveHeaderRow",
                 {"VHF contest log  DL0XYZ  JO40  2024-09-07/08", "Freq     Date       UTC  Call        RST  Nr",
                  "144300   2024-09-07 1403 DL7ABC      59   001", "432200   2024-09-07 1610 DL7ABC      59   005"},
                 "",
                 {false, false, true, true}},
        // A heading further down, below contacts, heads a page: the contacts
        // above it stay contacts.
        RuleCase{"HeadingOfASecondPage",
                 {"2024-09-07 1403 DL7ABC 59 001", "2024-09-07 1407 OK1KZE 59 002", "2024-09-07 1412 PA3ABC 59 003",
                  "2024-09-07 1520 F6XYZ 59 004", "Date Time Call RST Nr", "2024-09-07 1610 DK2XYZ 59 005"},
                 "",
                 {true, true, true, true, false, true}},
        // Column names quoted, or parted by semicolons.
        RuleCase{"TitleAboveQuotedNames",
                 {"Log of G4ABC 2024-03-01 to 2024-03-31", "\"Call\",\"Date\",\"Time On\",\"Band\"",
                  "\"DL1ABC\",\"2024-03-02\",\"14:05\",\"20m\""},
                 "",
                 {false, false, true}},
        // A logger's export: a header block, then contacts that begin with a
        // space.
        RuleCase{"ExportBlock",
                 {"STF1", "Contest      NTCQP 03/2024", "MyCall       DJ6QQ", "QsoOrder     Date Time Band Mode Call",
                  "EndHeader", "QsoList", " 20240321 1930 80    CW     ON6NL          599 Uwe 233",
                  " 20240321 1942 80    CW     PA3EEG         599 Uwe 233", "EndQSOList"},
                 "",
                 {false, false, false, false, false, false, true, true, false}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenlo::detect
