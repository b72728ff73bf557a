#include "engine/line_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/adif3_fields.h"
#include "engine/block_bytes.h"

namespace quenlo {
namespace {

// A record as the run writes it, then its notes and problems, one to a line.
std::string Written(LineConverter& converter, const LineRecord& record) {
  BlockBytes bytes;
  if (record.recordValid()) converter.AppendRecord(record, bytes);
  std::string text(static_cast<std::string_view>(bytes));
  for (const Problem& note : record.notes()) text += "note " + std::string(note.field) + ": " + note.reason + "\n";
  for (const Problem& problem : record.problems()) {
    text += "problem " + std::string(problem.field) + ": " + problem.reason + "\n";
  }
  return text;
}

std::string Line(std::string_view date, std::string_view mode, std::string_view band, std::string_view khz) {
  std::string line = std::string(date) + " 1200 K1ABC      ";
  line += mode;
  line.resize(38, ' ');
  line += band;
  line.resize(44, ' ');
  return line + std::string(khz);
}

struct FormCase {
  AdifForm form;
  RuleSet rules;
};

class LineAfterLineTest : public testing::TestWithParam<FormCase> {};

// A run converts every line with one converter, which remembers what it read
// of dates, modes, bands and frequencies: each line must read as a converter
// of its own reads it, whatever lines came before, with its notes and
// problems.
TEST_P(LineAfterLineTest, ReadsEachLineAsAFreshConverterDoes) {
  ConversionSettings settings;
  settings.choices.adifForm = GetParam().form;
  settings.choices.rules = GetParam().rules;
  std::string error;
  for (std::string_view label : {"DG=FT8", "CW=CW", "X=mfsk/ft4"}) {
    settings.choices.modeLabels.push_back(*ParseModeLabel(label, error));
  }
  settings.columns[Field::kDay] = {0, 2};
  settings.columns[Field::kMonth] = {3, 6};
  settings.columns[Field::kYear] = {7, 11};
  settings.columns[Field::kTime] = {12, 16};
  settings.columns[Field::kCall] = {17, 27};
  settings.columns[Field::kMode] = {28, 38};
  settings.columns[Field::kBand] = {38, 43};
  settings.columns[Field::kFrequency] = {44, 54};
  const std::vector<std::string_view> modes = {"CW",    "cw",   "ph",    "USB",   "ft4",       "DG",
                                               "X",     "PKTX", " SSB ", "PSK31", "c w",       "",
                                               "RTTYRTTYX", "psk", "Cw",  "DGx",   "mfsk ft4"};
  const std::vector<std::string_view> dates = {"21 03  2009", "21 Mar 09  ", "21 mar 2009", "30 02  2009", "1  1   99  ",
                                               " 1 12  1999"};
  // Bands and frequencies that agree, that do not, and that are no band or
  // no frequency at all, each pair met again after others.
  const std::vector<std::string_view> bands = {"40M", " 20m", "40M  ", "2M", "160M", "", "60M"};
  const std::vector<std::string_view> frequencies = {"7025",  "  7025", "14025", "7301",  "144300",
                                                     "07025", "",       "1825",  "14025.5"};
  LineConverter shared(settings);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < modes.size() * dates.size() * bands.size(); ++i) {
      const std::string line = Line(dates[i % dates.size()], modes[i % modes.size()], bands[i % bands.size()],
                                    frequencies[i % frequencies.size()]);
      LineConverter fresh(settings);
      const std::string expected = Written(fresh, fresh.Convert(line));
      ASSERT_EQ(expected, Written(shared, shared.Convert(line))) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, LineAfterLineTest,
                         testing::Values(FormCase{AdifForm::kAdif3, RuleSet::kWide},
                                         FormCase{AdifForm::kAdif3, RuleSet::kClassic},
                                         FormCase{AdifForm::kClassic, RuleSet::kWide},
                                         FormCase{AdifForm::kClassic, RuleSet::kClassic}));

}  // namespace
}  // namespace quenlo
