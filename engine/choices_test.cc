#include "engine/choices.h"

#include <gtest/gtest.h>

namespace quenlo {
namespace {

// Every name a listed choice offers is read, and written back as itself: the
// command line, layout files and the window all go through these two.
TEST(ChoicesTest, EveryOfferedNameIsReadAndWrittenBack) {
  for (const ChoiceRow& row : kChoices) {
    ConversionSettings probe;
    const std::optional<ChoiceError> list = row.read("\x01", probe);
    if (!list || list->accepted.empty()) continue;
    for (const std::string_view name : list->accepted) {
      ConversionSettings settings;
      ASSERT_FALSE(row.read(name, settings).has_value()) << row.key << " = " << name;
      EXPECT_TRUE(EqualIgnoringCase(name, row.write(settings))) << row.key << ": " << row.write(settings);
    }
  }
}

// What a row writes, it reads back to the same settings, for defaults and
// for settings far from them.
TEST(ChoicesTest, WrittenTextReadsBackToTheSameSettings) {
  ConversionSettings changed;
  changed.source.type = SourceType::kCsv;
  changed.source.separator = '\t';
  changed.source.linePrefix = "QSO:";
  changed.source.encoding = Encoding::kUtf8;
  changed.choices.dateFromFile = false;
  changed.choices.fixedDate = std::chrono::year(2024) / 2 / 29;
  changed.choices.bandChoice = Band::k20m;
  changed.choices.modeChoice = Mode::kRtty;
  changed.choices.rstSentChoice = ReportChoice::kFixed;
  changed.choices.srxDeleteAllSpaces = true;
  changed.choices.stxTyped = "5NN";
  changed.choices.operatorCall = "DL1ÄBC";
  changed.choices.ascii = true;
  for (const ConversionSettings& settings : {ConversionSettings{}, changed}) {
    ConversionSettings read;
    for (const ChoiceRow& row : kChoices) {
      EXPECT_FALSE(row.read(row.write(settings), read).has_value()) << row.key << " = " << row.write(settings);
    }
    EXPECT_EQ(settings, read);
  }
}

TEST(ChoicesTest, WordsAreAlsoNamedTokensAsEarlierLayoutsWroteThem) {
  ConversionSettings settings;
  EXPECT_FALSE(RowOf(Choice::kSourceType).read("tokens", settings).has_value());
  EXPECT_EQ(SourceType::kWords, settings.source.type);
  EXPECT_EQ("words", RowOf(Choice::kSourceType).write(settings));
}

// A detection decides what the log shows and keeps what the user typed, and
// a fixed choice for which the log has no column.
TEST(ChoicesTest, ADetectionKeepsTypedTextsAndFixedChoicesWithoutAColumn) {
  ConversionSettings user;
  user.choices.stxTyped = "599 14";
  user.choices.additionalComment = "Field Day";
  user.choices.operatorCall = "W1AW";
  user.choices.modeChoice = Mode::kCw;
  user.choices.bandChoice = Band::k40m;
  user.choices.timeFormat = TimeFormat::kHhColonMm;
  user.source.encoding = Encoding::kLatin1;

  ConversionSettings detected;
  detected.choices.frequencyUnit = FrequencyUnit::kMhz;
  detected.choices.operatorCall = "K1ABC";  // from the log's header
  FieldArray<bool> found;
  found[Field::kMode] = true;
  KeepChoicesOverDetection(user, found, detected);

  EXPECT_EQ("599 14", detected.choices.stxTyped);
  EXPECT_EQ("Field Day", detected.choices.additionalComment);
  EXPECT_EQ(Encoding::kLatin1, detected.source.encoding);
  EXPECT_EQ(Band::k40m, detected.choices.bandChoice);        // no band or frequency column found
  EXPECT_EQ(std::nullopt, detected.choices.modeChoice);      // the log has a mode column
  EXPECT_EQ("K1ABC", detected.choices.operatorCall);         // the log said whose log it is
  EXPECT_EQ(TimeFormat::kHhmm, detected.choices.timeFormat);  // always the log's
  EXPECT_EQ(FrequencyUnit::kMhz, detected.choices.frequencyUnit);
}

// A date column found in the log comes with the format its dates are
// written in; without one, the user's format stays for the column marked
// later.
TEST(ChoicesTest, ADetectedDateColumnBringsItsFormat) {
  ConversionSettings user;
  user.choices.dateFormat = *DatePattern::Parse("DD.MM.YYYY");
  for (const bool found_date : {true, false}) {
    ConversionSettings detected;
    detected.choices.dateFormat = *DatePattern::Parse(found_date ? "MM/DD/YY" : "YYYY-MM-DD");
    FieldArray<bool> found;
    found[Field::kDate] = found_date;
    KeepChoicesOverDetection(user, found, detected);
    EXPECT_EQ(found_date ? "MM/DD/YY" : "DD.MM.YYYY", detected.choices.dateFormat.text()) << found_date;
  }
}

}  // namespace
}  // namespace quenlo
