// The same contacts written in fixed columns, as words and as CSV must give
// byte for byte the same ADIF file, and the same lines must be bad: how a
// line is cut never changes what the field rules make of its texts.
//
// Each log comes from its own seed; a failure names it:
//   QUENLO_SHAPES_SEED=<seed> engine_tests --gtest_filter='SourceShapes*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/conversion_run.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/test_files.h"
#include "engine/test_random.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kDefaultSeed = 20250111;
constexpr std::size_t kLogs = 300;

// The fields of a contact, in the order they stand on every line of a log.
// The date is one field; fixed columns cut its parts by ranges, the others
// by characters of the field.
enum Slot { kDate, kTime, kCall, kMode, kFreq, kSent, kRcvd, kName, kQth, kSrx, kComment, kSlotCount };
constexpr std::array<Field, kSlotCount> kSlotFields = {Field::kDay,  Field::kTime,    Field::kCall,   Field::kMode,
                                                       Field::kFrequency, Field::kRstSent, Field::kRstRcvd,
                                                       Field::kName, Field::kQth,     Field::kSrx,    Field::kComment};

std::string TwoDigits(std::size_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A word of letters, digits and signs, never a space or tab; now and then a
// quote or a separator, which CSV has to quote.
std::string Word(Random& random, std::size_t length) {
  static const std::string kCharacters = "ABCXYZabcxyz0123456789/-.\xe9";
  std::string word;
  for (std::size_t i = 0; i < length; ++i) {
    word += random.OneIn(40) ? random.Pick(std::vector<char>{'"', ',', ';'}) : kCharacters[random.Below(kCharacters.size())];
  }
  return word;
}

// One contact's texts, as words: none is empty and only the name has a space.
std::array<std::string, kSlotCount> Contact(Random& random) {
  std::array<std::string, kSlotCount> slot;
  slot[kDate] = std::to_string(1990 + random.Below(40)) + "-" + TwoDigits(1 + random.Below(12)) + "-" +
                TwoDigits(1 + random.Below(31));  // the 31st of some months makes a bad line
  slot[kTime] = random.OneIn(20) ? "2460" : TwoDigits(random.Below(24)) + TwoDigits(random.Below(60));
  slot[kCall] = random.OneIn(20) ? "K1" : random.Pick(std::vector<std::string>{"DL", "G", "k", "VE3/"}) +
                                               std::to_string(random.Below(10)) + Word(random, 1 + random.Below(3));
  slot[kMode] = random.Pick(std::vector<std::string>{"CW", "ph", "SSB", "ry", "psk", "FT8", "C"});
  slot[kFreq] = random.Pick(std::vector<std::string>{"1830", "3525", "7025", "14205", "21050", "28500", "144300",
                                                     "7.025", "07023", "10G"});
  slot[kSent] = random.Pick(std::vector<std::string>{"599", "59", "5nn", "579"});
  slot[kRcvd] = random.Pick(std::vector<std::string>{"599", "59", "5nn", "559"});
  slot[kName] = Word(random, 1 + random.Below(6)) + " " + Word(random, 1 + random.Below(6));
  slot[kQth] = Word(random, 1 + random.Below(10));
  slot[kSrx] = Word(random, 1 + random.Below(4));
  slot[kComment] = Word(random, 1 + random.Below(12));
  return slot;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

struct Shapes {
  std::string fixed, words, csv;
};

// The log in three shapes, with the settings for each.
Shapes WriteLog(Random& random, const std::vector<std::array<std::string, kSlotCount>>& contacts,
                const std::string& prefix, char separator, const std::string& line_end) {
  std::array<std::size_t, kSlotCount> width{};
  for (const auto& contact : contacts) {
    for (std::size_t s = 0; s < kSlotCount; ++s) width[s] = std::max(width[s], contact[s].size());
  }
  Shapes shapes;
  for (const auto& contact : contacts) {
    std::string fixed = prefix, words = prefix, csv = prefix;
    for (std::size_t s = 0; s < kSlotCount; ++s) {
      std::string padded = contact[s];
      padded.resize(width[s] + 1, ' ');
      fixed += padded;
      words += std::string(1 + random.Below(3), random.OneIn(5) ? '\t' : ' ') + contact[s];
      const bool quote = random.OneIn(4) || contact[s].find('"') != std::string::npos ||
                         contact[s].find(separator) != std::string::npos;
      csv += (s == 0 && prefix.empty() ? "" : std::string(1, separator)) + (quote ? Quoted(contact[s]) : contact[s]);
    }
    shapes.fixed += fixed + line_end;
    shapes.words += words + line_end;
    shapes.csv += csv + line_end;
  }
  return shapes;
}

ConversionSettings FixedSettings(const std::vector<std::array<std::string, kSlotCount>>& contacts,
                                 std::size_t prefix_width) {
  std::array<std::size_t, kSlotCount> width{};
  for (const auto& contact : contacts) {
    for (std::size_t s = 0; s < kSlotCount; ++s) width[s] = std::max(width[s], contact[s].size());
  }
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  std::size_t at = prefix_width;
  for (std::size_t s = 0; s < kSlotCount; ++s) {
    if (s == kDate) {
      settings.columns[Field::kYear] = {at, at + 4};
      settings.columns[Field::kMonth] = {at + 5, at + 7};
      settings.columns[Field::kDay] = {at + 8, at + 10};
    } else {
      settings.columns[kSlotFields[s]] = {at, at + width[s]};
    }
    at += width[s] + 1;
  }
  return settings;
}

// Words and CSV fields count from 1; the prefix is a field of its own.
ConversionSettings SeparatedSettings(SourceType type, char separator, bool prefixed) {
  ConversionSettings settings;
  settings.choices.adifForm = AdifForm::kClassic;  // the records these tests pin
  settings.source.type = type;
  settings.source.separator = separator;
  std::size_t field = prefixed ? 2 : 1;
  for (std::size_t s = 0; s < kSlotCount; ++s, ++field) {
    if (s == kDate) {
      settings.references[Field::kYear] = FieldReference{field, field, ColumnRange{0, 4}};
      settings.references[Field::kMonth] = FieldReference{field, field, ColumnRange{5, 7}};
      settings.references[Field::kDay] = FieldReference{field, field, ColumnRange{8, 10}};
    } else if (s == kName && type == SourceType::kWords) {
      settings.references[Field::kName] = FieldReference{field, field + 1, std::nullopt};
      ++field;
    } else {
      settings.references[kSlotFields[s]] = FieldReference{field, field, std::nullopt};
    }
  }
  return settings;
}

class SourceShapesTest : public testing::Test {
 protected:
  // The ADIF file and the numbers of the bad lines.
  std::pair<std::string, std::vector<std::uint64_t>> Convert(const std::string& name, const std::string& bytes,
                                                            ConversionSettings settings) {
    const fs::path source = folder_ / name;
    WriteFile(source, bytes);
    settings.sourcePath = source.string();
    LineReader lines;
    EXPECT_TRUE(lines.Open(settings.sourcePath).ok());
    RecordingReporter reporter;
    EXPECT_EQ(RunOutcome::kCompleted, RunConversion(settings, lines, reporter).outcome) << name;
    std::vector<std::uint64_t> bad;
    for (const RecordingReporter::BadLine& line : reporter.bad_lines) bad.push_back(line.number);
    return {ReadFile(folder_ / (name.substr(0, name.find('.')) + ".adi")), bad};
  }

  TestFolder scratch_{"source-shapes"};
  const fs::path& folder_ = scratch_.path();
};

TEST_F(SourceShapesTest, FixedWordsAndCsvGiveTheSameRecords) {
  const auto [first, logs] = SeedsFrom("QUENLO_SHAPES_SEED", kDefaultSeed, kLogs);
  std::size_t records = 0;
  for (std::uint64_t seed = first; seed < first + logs && !HasFailure(); ++seed) {
    SCOPED_TRACE("QUENLO_SHAPES_SEED=" + std::to_string(seed));
    Random random(seed);
    std::vector<std::array<std::string, kSlotCount>> contacts(1 + random.Below(40));
    for (auto& contact : contacts) contact = Contact(random);
    const bool prefixed = random.OneIn(2);
    const std::string prefix = prefixed ? "QSO:" : "";
    const char separator = random.Pick(std::vector<char>{',', ';', '\t'});
    const std::string line_end = random.Pick(std::vector<std::string>{"\r\n", "\n", "\r"});
    Shapes shapes = WriteLog(random, contacts, prefix, separator, line_end);
    if (prefixed) {
      // A header and a line of another kind, which the prefix keeps out.
      const std::string other = "QTC: 14048 CW 2024-11-02 2102 K5NZ 1/10" + line_end;
      shapes.fixed = "START-OF-LOG: 3.0" + line_end + other + shapes.fixed;
      shapes.words = "START-OF-LOG: 3.0" + line_end + other + shapes.words;
      shapes.csv = "START-OF-LOG: 3.0" + line_end + other + shapes.csv;
    }

    ConversionSettings fixed = FixedSettings(contacts, prefix.size());
    ConversionSettings words = SeparatedSettings(SourceType::kWords, ',', prefixed);
    ConversionSettings csv = SeparatedSettings(SourceType::kCsv, separator, prefixed);
    for (ConversionSettings* settings : {&fixed, &words, &csv}) settings->source.linePrefix = prefix;
    const auto [fixed_adif, fixed_bad] = Convert("fixed.txt", shapes.fixed, fixed);
    const auto [words_adif, words_bad] = Convert("words.txt", shapes.words, words);
    const auto [csv_adif, csv_bad] = Convert("csv.txt", shapes.csv, csv);
    EXPECT_EQ(fixed_adif, words_adif);
    EXPECT_EQ(fixed_adif, csv_adif);
    EXPECT_EQ(fixed_bad, words_bad);
    EXPECT_EQ(fixed_bad, csv_bad);
    records += contacts.size() + (prefixed ? 2 : 0) - fixed_bad.size();
  }
  EXPECT_GT(records, logs) << "most contacts must be good for the comparison to mean something";
}

}  // namespace
}  // namespace quenlo
