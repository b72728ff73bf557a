#include "engine/detect/layout_detection.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/detect/detect_test_support.h"
#include "engine/line_converter.h"
#include "engine/test_lines.h"

namespace quenlo {
namespace {

// The lines of text, as a window holds them.
VectorLines TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return VectorLines(std::move(lines));
}

DetectedLayout Detect(const std::string& text, const DetectionLimits& limits = {}) {
  VectorLines lines = TextLines(text);
  return DetectLayout(lines, Encoding::kWindows1252, limits);
}

// The first line whose record differs between the two layouts, or "".
std::string FirstDifference(const std::string& text, const ConversionSettings& detected,
                            const ConversionSettings& truth) {
  LineConverter by_detection(detected);
  LineConverter by_truth(truth);
  const VectorLines lines = TextLines(text);
  for (const std::string& line : lines.lines()) {
    const LineRecord& d = by_detection.Convert(line);
    const LineRecord& t = by_truth.Convert(line);
    if (d.recordValid() != t.recordValid()) return line + ": good in one layout only";
    if (!t.recordValid()) continue;
    for (std::size_t a = 0; a < kAdifFieldCount; ++a) {
      const auto field = static_cast<AdifField>(a);
      if (d[field].present != t[field].present || (t[field].present && d[field].value != t[field].value)) {
        return line + ": " + std::string(AdifName(field)) + " \"" + std::string(d[field].value) + "\" instead of \"" +
               std::string(t[field].value) + "\"";
      }
    }
  }
  return "";
}

// A log kept by hand in columns: a title line, the date in three columns
// (the month a name or a number), hh:mm, MHz beside the band, a name that may
// be two words apart, a serial counting up, a received number, a sparse
// comment.
constexpr std::string_view kStationLog =
    "DAY MON YEAR TIME  CALL       MODE BAND  FREQ    SENT RCVD NAME          QTH        NR   SRX  COMMENT\n"
    "03  Mar 2024 09:22 DL1ABC     CW   80M   3.525   599  579  Hans          Berlin      001   12 tnx QSO\n"
    "03  Mar 2024 09:26 G4XYZ      SSB  80M   3.765   59   59   John          London      002    7\n"
    "03  03  2024 09:46 OK1RR      CW   40M   7.012   599  599  Maria  Lopez  Prague      003  143 qsl via buro\n"
    "04  Mar 2024 10:04 SP9KR      SSB  40M   7.155   59   57   Jan           Krakow      004   33\n"
    "04  Mar 2024 10:21 F5NQL      CW   30M   10.118  599  579  Jean          Lyon        005    9 first QSO\n"
    "14  Mar 2024 10:32 I2WIJ      CW   20M   14.025  599  599  Mario         Milano      006   71\n"
    "14  Mar 2024 10:41 EA3BT      SSB  20M   14.205  59   59   Jordi         Barcelona   007    5 LoTW\n"
    "15  Mar 2024 11:18 OH2BH      RTTY 20M   14.080  599  599  Martti        Helsinki    008  280\n"
    "15  03  2024 11:26 PA0RDY     CW   17M   18.080  599  579  Maria  Lopez  Utrecht     009   41 nice sig\n"
    "16  Mar 2024 12:06 ON4UN      CW   15M   21.030  599  599  John          Gent        010   16\n"
    "16  Mar 2024 12:36 HB9CV      SSB  15M   21.295  59   59   Kurt          Zurich      011    3 tnx QSO\n"
    "17  Mar 2024 12:41 OE1WHC     SSB  10M   28.480  59   59   Franz         Wien        012   92\n";

// The station log's layout, as marked by hand.
ConversionSettings StationLogLayout() {
  ConversionSettings truth;
  truth.columns[Field::kDay] = {0, 2};
  truth.columns[Field::kMonth] = {4, 7};
  truth.columns[Field::kYear] = {8, 12};
  truth.columns[Field::kTime] = {13, 18};
  truth.columns[Field::kCall] = {19, 29};
  truth.columns[Field::kMode] = {30, 34};
  truth.columns[Field::kBand] = {35, 38};
  truth.columns[Field::kFrequency] = {41, 47};
  truth.columns[Field::kRstSent] = {49, 52};
  truth.columns[Field::kRstRcvd] = {54, 57};
  truth.columns[Field::kName] = {59, 71};
  truth.columns[Field::kQth] = {73, 82};
  truth.columns[Field::kStx] = {85, 88};
  truth.columns[Field::kSrx] = {89, 93};
  truth.columns[Field::kComment] = {94, 114};
  truth.choices.timeFormat = TimeFormat::kHhColonMm;
  truth.choices.frequencyUnit = FrequencyUnit::kMhz;
  return truth;
}

TEST(LayoutDetectionTest, FindsEveryFieldOfALogKeptInColumns) {
  const std::string log(kStationLog);
  const DetectedLayout detected = Detect(log);
  EXPECT_EQ(12u, detected.contactLines);
  EXPECT_EQ(13u, detected.lines);
  const ConversionSettings& settings = detected.settings;
  EXPECT_EQ(SourceType::kFixed, settings.source.type);
  EXPECT_EQ("", settings.source.linePrefix);
  EXPECT_EQ(TimeFormat::kHhColonMm, settings.choices.timeFormat);
  EXPECT_EQ(FrequencyUnit::kMhz, settings.choices.frequencyUnit);
  // Text widens to the right, up to one column before the next.
  EXPECT_EQ((ColumnRange{19, 29}), settings.columns[Field::kCall]);
  EXPECT_EQ((ColumnRange{59, 72}), settings.columns[Field::kName]);
  for (const FieldRow& row : kFields) {
    if (row.field == Field::kDate) continue;  // the log keeps its date in three columns
    ASSERT_TRUE(detected.fields[row.field]) << row.key;
    EXPECT_EQ(1.0, detected.fields[row.field]->cleanShare) << row.key;
  }
  EXPECT_EQ("numbers counting up such as 001, 002, 003", detected.fields[Field::kStx]->holds);
  EXPECT_FALSE(detected.choices[Choice::kOperator]);

  const ConversionSettings truth = StationLogLayout();
  EXPECT_EQ("", FirstDifference(log, settings, truth));
}

// Where a mode fills its column ("PSK3120M"), no gutter parts it from the
// band; the header row's names say where each begins.
TEST(LayoutDetectionTest, PartsFieldsThatTouchWhereTheHeaderRowNamesThem) {
  std::string log(kStationLog);
  for (const std::string_view call : {"OH2BH      RTTY 20M", "I2WIJ      CW   20M"}) {
    const std::size_t at = log.find(call);
    log.replace(at + 11, 8, "PSK3120M");
  }
  const DetectedLayout detected = Detect(log);
  EXPECT_EQ((ColumnRange{30, 35}), detected.settings.columns[Field::kMode]);
  ConversionSettings truth = StationLogLayout();
  truth.columns[Field::kMode] = {30, 35};
  EXPECT_EQ("", FirstDifference(log, detected.settings, truth));
}

// Under a header row whose last name is a remark, the remark runs to the
// end of the line, though a word of it stands apart on one line only.
TEST(LayoutDetectionTest, ARemarkUnderItsHeadingRunsToTheLineEnd) {
  const std::string log =
      "DATE       UTC   CALL        BAND  MODE  REMARKS\n"
      "2024-03-02 1405  DL1ABC      20M   SSB   first QSO today\n"
      "2024-03-02 1409  EA3FHP      20M   SSB   QSB\n"
      "2024-03-02 1831  OK2PBG      40M   CW    nice sig\n"
      "2024-03-02 1840  SP9XYZ      40M   CW\n"
      "2024-03-03 1201  W1AW        20M   FT8   tnx\n";
  const DetectedLayout detected = Detect(log);
  EXPECT_EQ((ColumnRange{41, 56}), detected.settings.columns[Field::kComment]);
}

// A moment in one field, as exports write it: the date's parts and the time
// cut from it, the seconds kept.
TEST(LayoutDetectionTest, CutsTheDateAndTheTimeFromOneField) {
  const std::string log =
      "2024-03-02 14:05:00,DL1ABC,20m,SSB\n"
      "2024-03-02 14:09:30,G4XYZ,20m,SSB\n"
      "2024-03-02 18:31:12,EA3FHP,40m,CW\n"
      "2024-03-03 07:22:30,JA1XYZ,15m,FT8\n";
  const ConversionSettings settings = Detect(log).settings;
  EXPECT_EQ(SourceType::kCsv, settings.source.type);
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{0, 4}}), settings.references[Field::kYear]);
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{5, 7}}), settings.references[Field::kMonth]);
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{8, 10}}), settings.references[Field::kDay]);
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{11, 19}}), settings.references[Field::kTime]);
  EXPECT_EQ(TimeFormat::kHhColonMm, settings.choices.timeFormat);
  EXPECT_EQ((FieldReference{2, 2, std::nullopt}), settings.references[Field::kCall]);
}

TEST(LayoutDetectionTest, CutsTheDateAndTheTimeFromAnIsoMoment) {
  const std::string log =
      "2024-03-02T14:05:00Z,DL1ABC,20m,SSB\n"
      "2024-03-02T14:09:30Z,G4XYZ,20m,SSB\n"
      "2024-03-03T07:22:30Z,JA1XYZ,15m,FT8\n";
  const ConversionSettings settings = Detect(log).settings;
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{8, 10}}), settings.references[Field::kDay]);
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{11, 19}}), settings.references[Field::kTime]);
}

// Words typed one space apart that end in remarks of a few words, or none:
// the remark takes every word after the fields all lines have.
TEST(LayoutDetectionTest, TakesRemarksOfAFewWordsToTheLastWord) {
  const std::string log =
      "2024-03-02 1405 DL1ABC 20m SSB 59 57\n"
      "2024-03-02 1409 G4XYZ 20m SSB 59 59 nice sig\n"
      "2024-03-02 1831 EA3FHP 40m CW 599 579 QSB\n"
      "2024-03-02 1840 OK2PBG 40m CW 599 599\n"
      "2024-03-03 1201 W1AW 20m FT8 -05 -12 first QSO from home\n"
      "2024-03-03 0722 JA1XYZ 15m FT8 -15 -18\n"
      "2024-03-04 2115 SP9XYZ 80m CW 599 599 tnx\n"
      "2024-03-04 2140 F5ABC 80m SSB 59 55\n"
      "2024-03-05 1102 I2XYZ 10m SSB 59 59\n"
      "2024-03-05 1520 OH2ABC 17m RTTY 599 599 73\n";
  const ConversionSettings settings = Detect(log).settings;
  EXPECT_EQ(SourceType::kWords, settings.source.type);
  EXPECT_EQ((FieldReference{3, 3, std::nullopt}), settings.references[Field::kCall]);
  EXPECT_EQ((FieldReference{8, 11, std::nullopt}), settings.references[Field::kComment]);
}

// The same log typed in UTF-8, with letters of two bytes in the names and
// places: its columns stand where they stood, counted in characters.
TEST(LayoutDetectionTest, CountsTheCharactersOfAUtf8Log) {
  std::string log = "\xEF\xBB\xBF" + std::string(kStationLog);
  for (const auto& [ascii, utf8] : {std::pair<std::string, std::string>{"Zurich", "Z\xC3\xBCrich"},
                                    {"Krakow", "Krak\xC3\xB3w"},
                                    {"Lopez", "L\xC3\xB3pez"},
                                    {"Martti", "M\xC3\xA4rtti"},
                                    {"Jordi", "J\xC3\xB2rdi"}}) {
    for (std::size_t at = log.find(ascii); at != std::string::npos; at = log.find(ascii, at + utf8.size())) {
      log.replace(at, ascii.size(), utf8);
    }
  }
  VectorLines lines = TextLines(log);
  const DetectedLayout detected = DetectLayout(lines, Encoding::kUtf8);
  EXPECT_EQ((ColumnRange{59, 72}), detected.settings.columns[Field::kName]);
  EXPECT_EQ((ColumnRange{73, 84}), detected.settings.columns[Field::kQth]);
  ConversionSettings settings = detected.settings;
  ConversionSettings truth = StationLogLayout();
  settings.source.encoding = truth.source.encoding = Encoding::kUtf8;
  EXPECT_EQ("", FirstDifference(log.substr(3), settings, truth));
}

// A Cabrillo log: only "QSO:" lines are contacts, the own call is the
// operator, the received fields answer the sent ones, and the transmitter
// number, which answers none, is left out.
constexpr std::string_view kCabrilloLog =
    "START-OF-LOG: 3.0\n"
    "CALLSIGN: K3ZZ\n"
    "QSO:   14158 PH 2025-03-29 0000 K3ZZ             59  0001  N4DN             59   0001    0\n"
    "QSO:   21326 PH 2025-03-29 0000 K3ZZ             59  0002  LP1H             59   0003    1\n"
    "X-QSO: 14158 PH 2025-03-29 0001 K3ZZ             59  0003  KD8RUC           59   0001    0\n"
    "QSO:   14158 PH 2025-03-29 0001 K3ZZ             59  0003  EA5DFV           59   0002    0\n"
    "QSO:    7158 PH 2025-03-29 0002 K3ZZ             59  0004  KI6RRN/KL7       59   0114    1\n"
    "QSO:    3758 PH 2025-03-29 0004 K3ZZ             59  0005  N9W              59   0020    0\n"
    "END-OF-LOG:\n";

TEST(LayoutDetectionTest, ReadsACabrilloLogByItsRules) {
  const DetectedLayout detected = Detect(std::string(kCabrilloLog));
  const ConversionSettings& settings = detected.settings;
  EXPECT_EQ(5u, detected.contactLines);
  EXPECT_EQ("QSO:", settings.source.linePrefix);
  EXPECT_EQ("lines that begin with \"QSO:\"", detected.contactRule);
  EXPECT_EQ("K3ZZ", settings.choices.operatorCall);
  ASSERT_TRUE(detected.choices[Choice::kOperator]);
  // A frequency is right-aligned: it widens to the left.
  EXPECT_EQ((ColumnRange{5, 12}), settings.columns[Field::kFrequency]);
  EXPECT_EQ((ColumnRange{16, 20}), settings.columns[Field::kYear]);
  EXPECT_EQ((ColumnRange{21, 23}), settings.columns[Field::kMonth]);
  EXPECT_EQ((ColumnRange{24, 26}), settings.columns[Field::kDay]);
  EXPECT_EQ((ColumnRange{49, 52}), settings.columns[Field::kRstSent]);
  EXPECT_EQ((ColumnRange{53, 58}), settings.columns[Field::kStx]);
  EXPECT_EQ((ColumnRange{59, 75}), settings.columns[Field::kCall]);
  EXPECT_EQ((ColumnRange{76, 80}), settings.columns[Field::kRstRcvd]);
  EXPECT_EQ((ColumnRange{81, 88}), settings.columns[Field::kSrx]);
  ASSERT_FALSE(detected.columns.empty());
  const DetectedColumn& last = detected.columns.back();
  EXPECT_TRUE(last.fields.empty());
  EXPECT_EQ("numbers such as 0, 1", last.holds);
  EXPECT_EQ("no field sent stands in its place", last.unmarkedBecause);
}

TEST(LayoutDetectionTest, ReadsSingleSpacedLinesAsWords) {
  const std::string log =
      "QSO: 28046 CW 2024-12-14 0002 PY2QQ 599 001 JA7AAA 599 3\n"
      "QSO: 28053 CW 2024-12-14 0003 PY2QQ 599 002 K1LT 599 OH\n"
      "QSO: 28409 PH 2024-12-14 0037 PY2QQ 59 033 XQ7IR 59 26\n"
      "QSO: 28053 CW 2024-12-14 0004 PY2QQ 599 003 TI5/VA3RA 599 BC\n"
      "QSO: 28053 CW 2024-12-15 1204 PY2QQ 599 1035 JL1UTS 599 003\n";
  const ConversionSettings settings = Detect(log).settings;
  EXPECT_EQ(SourceType::kWords, settings.source.type);
  EXPECT_EQ((FieldReference{4, 4, ColumnRange{0, 4}}), settings.references[Field::kYear]);
  EXPECT_EQ((FieldReference{9, 9, std::nullopt}), settings.references[Field::kCall]);
  EXPECT_EQ((FieldReference{7, 7, std::nullopt}), settings.references[Field::kRstSent]);
  EXPECT_EQ((FieldReference{8, 8, std::nullopt}), settings.references[Field::kStx]);
  EXPECT_EQ((FieldReference{11, 11, std::nullopt}), settings.references[Field::kSrx]);
}

// An export that writes 2 m as "2" and 70 cm as "70": the band column, and
// the band label that reads 70 in centimetres.
TEST(LayoutDetectionTest, ProposesABandLabelForCentimetres) {
  const std::string log =
      "2024-10-05,2057,BA4QCS,2,FM\n"
      "2024-10-05,2130,BA4QMJ,2,FM\n"
      "2024-10-06,0815,BD4WTM,70,FM\n"
      "2024-10-06,0902,BG4XYZ,2,FM\n"
      "2024-10-07,1110,BH4ABC,2,FM\n"
      "2024-10-07,1245,BI4DEF,2,FM\n";
  const DetectedLayout detected = Detect(log);
  EXPECT_EQ((FieldReference{4, 4, std::nullopt}), detected.settings.references[Field::kBand]);
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"70", "70CM"}}), detected.bandLabels);
}

TEST(LayoutDetectionTest, ReadsCsvWithQuotes) {
  const std::string log =
      "Date,Time,Call,Freq,Mode,Name\n"
      "2024-03-09,0922,DL1ABC,14.025,CW,\"M\xfcller, Hans\"\n"
      "2024-03-09,0926,G4XYZ,14.205,SSB,John\n"
      "2024-03-10,0946,OK1RR,7.012,CW,O'Hara\n"
      "2024-03-10,1004,SP9KR,7.155,SSB,\"Jan \"\"J\"\"\"\n"
      "2024-03-11,1021,F5NQL,10.118,CW,Jean\n";
  const DetectedLayout detected = Detect(log);
  const ConversionSettings& settings = detected.settings;
  EXPECT_EQ(SourceType::kCsv, settings.source.type);
  EXPECT_EQ(',', settings.source.separator);
  EXPECT_EQ(5u, detected.contactLines);  // the title line has no digits
  EXPECT_EQ((FieldReference{1, 1, ColumnRange{8, 10}}), settings.references[Field::kDay]);
  EXPECT_EQ((FieldReference{3, 3, std::nullopt}), settings.references[Field::kCall]);
  EXPECT_EQ((FieldReference{4, 4, std::nullopt}), settings.references[Field::kFrequency]);
  EXPECT_EQ(FrequencyUnit::kMhz, settings.choices.frequencyUnit);
  // Only four names in five are written in letters, but the header row
  // names the column.
  EXPECT_EQ((FieldReference{6, 6, std::nullopt}), settings.references[Field::kName]);
  EXPECT_EQ("Date,Time,Call,Freq,Mode,Name", detected.headerRow);
}

// Semicolons between fields, and commas inside them as often on every line
// (MHz with a decimal comma, names): both separators are tried, and the one
// whose fields say more wins.
TEST(LayoutDetectionTest, TriesEverySeparatorTheLinesAgreeOn) {
  const std::string log =
      "2024-03-09;0922;DL1ABC;14,025;CW;Lopez, Maria\n"
      "2024-03-09;0926;G4XYZ;14,205;SSB;Smith, John\n"
      "2024-03-10;0946;OK1RR;7,012;CW;Novak, Pavel\n";
  const DetectedLayout detected = Detect(log);
  const ConversionSettings& settings = detected.settings;
  EXPECT_EQ(SourceType::kCsv, settings.source.type);
  EXPECT_EQ(';', settings.source.separator);
  EXPECT_EQ((FieldReference{3, 3, std::nullopt}), settings.references[Field::kCall]);
  EXPECT_EQ((FieldReference{4, 4, std::nullopt}), settings.references[Field::kFrequency]);
  EXPECT_EQ(FrequencyUnit::kMhz, settings.choices.frequencyUnit);
  EXPECT_EQ("MHz values such as 14,025, 14,205, 7,012", detected.fields[Field::kFrequency]->holds);
}

// What cannot be told is left out, never guessed.
TEST(LayoutDetectionTest, LeavesOutWhatItCannotTell) {
  // Day and month both twelve or less and never changing; one report only.
  const std::string log =
      "03/04/2024 0922 DL1ABC 14025 CW 579\n"
      "03/04/2024 0926 G4XYZ  14205 CW 599\n"
      "03/04/2024 0946 OK1RR  7012  CW 559\n"
      "03/04/2024 1004 SP9KR  7155  CW 599\n";
  const DetectedLayout detected = Detect(log);
  for (const Field field : {Field::kDay, Field::kMonth, Field::kYear, Field::kRstSent, Field::kRstRcvd}) {
    EXPECT_FALSE(FieldIsSet(detected.settings, field)) << RowOf(field).key;
  }
  EXPECT_TRUE(FieldIsSet(detected.settings, Field::kCall));
  EXPECT_TRUE(FieldIsSet(detected.settings, Field::kFrequency));
  EXPECT_EQ("a single report column, which could be the one sent or received",
            detected.columns.back().unmarkedBecause);
}

TEST(LayoutDetectionTest, TakesTimesWithTheirSecondsAndKilohertzUpToThePoint) {
  // hh:mm:ss whole, as the wide rules read it and ADIF 3 records keep it;
  // kHz with decimals up to the point.
  const std::string log =
      " 20CW  14-Jan-23 18:08:12 W7SW    14045.0\n"
      " 20CW  14-Jan-23 18:09:40 WA7CPA  14040.3\n"
      " 40CW  14-Jan-23 18:15:02 W0GAS    7035.8\n"
      " 20CW  15-Jan-23 00:04:59 W0IZ    14037.0\n";
  const DetectedLayout detected = Detect(log);
  const ConversionSettings& settings = detected.settings;
  EXPECT_EQ((ColumnRange{17, 25}), settings.columns[Field::kTime]);
  EXPECT_EQ(TimeFormat::kHhColonMm, settings.choices.timeFormat);
  EXPECT_EQ((ColumnRange{34, 39}), settings.columns[Field::kFrequency]);
  // Band and mode touch: parted where digits meet letters.
  EXPECT_EQ((ColumnRange{1, 3}), settings.columns[Field::kBand]);
  EXPECT_EQ((ColumnRange{3, 6}), settings.columns[Field::kMode]);
  EXPECT_EQ(1.0, detected.fields[Field::kMode]->cleanShare);
}

TEST(LayoutDetectionTest, ChoosesTheBandOfAOneBandLabel) {
  const std::string log =
      "QSO: 50 DG 2019-06-09 0302 W2XYZ FN20 W2SZ FN32\n"
      "QSO: 50 DG 2019-06-09 0306 W2XYZ FN20 KC2G FN20\n"
      "QSO: 50 DG 2019-06-09 0313 W2XYZ FN20 W2JC FN31\n";
  const DetectedLayout detected = Detect(log);
  EXPECT_EQ(Band::k6m, detected.settings.choices.bandChoice);
  EXPECT_TRUE(detected.choices[Choice::kBand]);
  EXPECT_FALSE(FieldIsSet(detected.settings, Field::kFrequency));
  EXPECT_EQ((FieldReference{9, 9, std::nullopt}), detected.settings.references[Field::kQth]);
  EXPECT_EQ((FieldReference{7, 7, std::nullopt}), detected.settings.references[Field::kStx]);
}

TEST(LayoutDetectionTest, FindsNothingWithoutContacts) {
  for (const std::string log : {"", "\n\n", "START-OF-LOG: 3.0\nEND-OF-LOG:\n"}) {
    const DetectedLayout detected = Detect(log);
    EXPECT_EQ(0u, detected.contactLines) << log;
    for (const FieldRow& row : kFields) EXPECT_FALSE(FieldIsSet(detected.settings, row.field)) << log;
  }
}

TEST(LayoutDetectionTest, ASampleOfALongLogFindsWhatTheWholeLogDoes) {
  std::string log;
  for (int i = 0; i < 3000; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "2024-03-%02d %02d%02d K%dABC  %5d  CW  599 5%d9 %04d\n", i % 28 + 1, i % 24,
                  i % 60, i % 10, 14000 + i % 300, i % 9 + 1, i + 1);
    log += line;
  }
  const DetectedLayout whole = Detect(log);
  const DetectedLayout sampled = Detect(log, DetectionLimits{200, 50});
  EXPECT_EQ(whole.settings, sampled.settings);
  EXPECT_EQ(3000u, sampled.contactLines);
  EXPECT_TRUE(FieldIsSet(sampled.settings, Field::kStx));
}

TEST(LayoutDetectionTest, SurvivesOddLines) {
  std::string log(2000, 'x');
  log += "\n\t\t\n";
  log += std::string(5000, ' ') + "K1ABC\n";
  log += "\x01\x02\xff 2024-03-09 0922\n";
  log += "\"unclosed;quote\n";
  const DetectedLayout detected = Detect(log);
  EXPECT_LE(detected.contactLines, detected.lines);
}

}  // namespace
}  // namespace quenlo
