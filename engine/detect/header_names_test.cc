#include "engine/detect/header_names.h"

#include <gtest/gtest.h>

namespace quenlo::detect {
namespace {

struct NameCase {
  std::string_view text;
  std::optional<Heading> heading;
};

class HeaderNamesTest : public testing::TestWithParam<NameCase> {};

TEST_P(HeaderNamesTest, ReadsWhatAHeadingNames) { EXPECT_EQ(GetParam().heading, HeadingNamed(GetParam().text)); }

INSTANTIATE_TEST_SUITE_P(
    Headings, HeaderNamesTest,
    testing::Values(
        // ADIF's names in any case, with or without the underscore.
        NameCase{"QSO_DATE", Heading::kDate}, NameCase{"time_on", Heading::kTime}, NameCase{"RST_SENT", Heading::kRstSent},
        NameCase{"rst rcvd", Heading::kRstRcvd}, NameCase{"GRIDSQUARE", Heading::kQth},
        NameCase{"STATION_CALLSIGN", Heading::kOperator},
        // Logbooks' names in the languages operators log in.
        NameCase{"Rufzeichen", Heading::kCall}, NameCase{"Indicatif", Heading::kCall},
        NameCase{"Indicativo", Heading::kCall}, NameCase{"Datum", Heading::kDate}, NameCase{"Fecha", Heading::kDate},
        NameCase{"Zeit", Heading::kTime}, NameCase{"UTC", Heading::kTime}, NameCase{"QRG", Heading::kFrequency},
        NameCase{"Betriebsart", Heading::kMode}, NameCase{"Bemerkung", Heading::kComment},
        NameCase{"Notes", Heading::kComment}, NameCase{"Sent exch", Heading::kStx},
        // Old programs' short headings, and headings that give the pattern.
        NameCase{"YYMMDD", Heading::kDate}, NameCase{"HHMM", Heading::kTime}, NameCase{"BND", Heading::kBand},
        NameCase{"MOD", Heading::kMode}, NameCase{"RR", Heading::kRstRcvd},
        NameCase{"RST gesendet", Heading::kRstSent},
        // Accented letters, in UTF-8 or in one byte, without their accents.
        NameCase{"Fr\xC3\xA9quence", Heading::kFrequency}, NameCase{"RST re\xC3\xA7u", Heading::kRstRcvd},
        NameCase{"RST envoy\xE9", Heading::kRstSent}, NameCase{"Pr\xE9nom", Heading::kName},
        // Spaces around, other scripts beside the English name.
        NameCase{"     QTH     ", Heading::kQth}, NameCase{"\xE5\x91\xBC\xE5\x8F\xB7" "CALLSIGN", Heading::kCall},
        // A report without a side: the first is the one sent.
        NameCase{"RST", Heading::kReport},
        // Fields the converter has no column for are named, not guessed.
        NameCase{"TIME_OFF", Heading::kOther}, NameCase{"tx_pwr", Heading::kOther},
        NameCase{"contest_id", Heading::kOther},
        // No name at all.
        NameCase{"Unnamed: 6", std::nullopt}, NameCase{"\xE9\xA2\x91\xE7\x8E\x87", std::nullopt},
        NameCase{"", std::nullopt}, NameCase{"2024-03-09", std::nullopt}));

}  // namespace
}  // namespace quenlo::detect
