/*
 * Pins the exact text SummaryMessage makes of a ConversionSummary. The one test sets the same good
 * and bad counts and paths for each case and takes the form, the other counts and the unknown
 * modes from its SummaryCase. The expected text is the two count lines followed by the case's own,
 * compared whole, so a change of wording in the message has to be made here too.
 */
#include <gtest/gtest.h>

#include "engine/conversion_run.h"

namespace quenlo {
namespace {

struct SummaryCase {
  std::string_view name;
  AdifForm form;
  std::uint64_t noContacts;
  std::uint64_t changed;
  std::vector<std::pair<std::string, std::uint64_t>> unknownModes;
  // Each added line brings its own newline in front, as the fixed text ends without one.
  std::string_view added;  // the lines after the two counts
};

class SummaryMessageTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryMessageTest, Adif3AddsWhatIsNotZeroClassicKeepsItsTwoCounts) {
  ConversionSummary summary;
  summary.goodCount = 139;
  summary.badCount = 59;
  summary.adifPath = "may.adi";
  summary.badPath = "may.bad";
  summary.form = GetParam().form;
  summary.noContactCount = GetParam().noContacts;
  summary.changedCount = GetParam().changed;
  summary.unknownModes = GetParam().unknownModes;
  EXPECT_EQ(
      "End of conversion!\n139 recors are saved in \"may.adi\" file.\n59 records with bad data are saved in \"may.bad file." +
          std::string(GetParam().added),
      SummaryMessage(summary));
}

// The classic case has counts above zero and still expects nothing added. A count of 1 takes the
// singular, 12 and 196 the plural. The number of records goes before the semicolon of a mode's
// text, or at its end when it has none.
INSTANTIATE_TEST_SUITE_P(
    Forms, SummaryMessageTest,
    testing::Values(
        SummaryCase{"ClassicWhateverTheCounts", AdifForm::kClassic, 18, 7, {{"\"DG\" is no ADIF mode; map it", 3}}, ""},
        SummaryCase{"Adif3NothingToAdd", AdifForm::kAdif3, 0, 0, {}, ""},
        SummaryCase{"Adif3Everything",
                    AdifForm::kAdif3,
                    18,
                    1,
                    {{"\"DG\" is no ADIF mode; map it with --mode-label DG=FT8", 196}, {"\"XX\" is no ADIF mode", 1}},
                    "\n18 of the bad lines hold no contact (no line prefix, or blank)."
                    "\n1 value is written otherwise than the log has it (in ASCII letters, by a mode label)."
                    "\nMODE \"DG\" is no ADIF mode: 196 records; map it with --mode-label DG=FT8"
                    "\nMODE \"XX\" is no ADIF mode: 1 record"},
        SummaryCase{"Adif3ChangedValues", AdifForm::kAdif3, 0, 12, {},
                    "\n12 values are written otherwise than the log has them (in ASCII letters, by a mode label)."}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quenlo
