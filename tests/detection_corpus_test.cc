// Layout detection on the real logs of both corpora: each log detected
// whole, cut to its first 5, 10 and 20 contacts (with the lines before them),
// shuffled, and stripped (only its contact lines, each without "QSO:", so
// WAE's QTC lines and the header rows of the spreadsheets go too).
//
// Every detected layout is held against the corpus notes (README.md beside
// the logs): where each field of a log stands and what it is. A field is
// found when a detected column holds exactly its text on every contact line
// (as a marked field, the operator, the band chosen, or a column left
// unmarked); a marked field is invented when its column holds no field of
// the notes, or one the field cannot be (the own call as CALL). Then every
// line is converted with the detected layout and, as it stands in the whole
// log, with the log's hand-made layout (examples/layouts/ for the first corpus,
// layouts/ beside the logs of the second): the lines must be good or
// bad alike, and the records must agree on every ADIF field both write. A
// field only the hand-made layout writes is allowed where the detection
// left its column out; one only the detection writes, only OPERATOR (the own
// call, which the hand-made layouts leave out).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/detect/layout_detection.h"
#include "engine/field_text.h"
#include "engine/line_converter.h"
#include "engine/separated_cutter.h"
#include "engine/test_lines.h"
#include "engine/line_reader.h"
#include "layout/layout_file.h"

namespace quenlo {
namespace {

// What the detection may make of a field of a log: fields of the
// converter, the operator, the band chosen for every record. Any field may
// also be found as a column left unmarked; kNoField fields only so.
using Targets = std::uint32_t;
constexpr Targets To(Field field) { return Targets{1} << static_cast<unsigned>(field); }
constexpr Targets kOperator = Targets{1} << 16;
constexpr Targets kBandChoice = Targets{1} << 17;
constexpr Targets kNoField = 0;
constexpr Targets kDate = To(Field::kDay) | To(Field::kMonth) | To(Field::kYear) | To(Field::kDate);
constexpr Targets kFreq = To(Field::kFrequency);
constexpr Targets kMode = To(Field::kMode);
constexpr Targets kTime = To(Field::kTime);
constexpr Targets kCall = To(Field::kCall);
constexpr Targets kRstSent = To(Field::kRstSent);
constexpr Targets kRstRcvd = To(Field::kRstRcvd);
constexpr Targets kStx = To(Field::kStx);
constexpr Targets kSrx = To(Field::kSrx);
constexpr Targets kQth = To(Field::kQth);
constexpr Targets kName = To(Field::kName);
constexpr Targets kBand = To(Field::kBand);
constexpr Targets kComment = To(Field::kComment);

// A field of a log as the corpus notes give it: columns [first, last) of
// the line, or for logs of words or CSV, fields first..last (from 1).
struct NotedField {
  std::string_view name;
  std::size_t first;
  std::size_t last;
  Targets may;
};

// Where a corpus's logs and their hand-made layouts lie.
struct Corpus {
  std::string_view folder;
  std::string_view layouts;
};
constexpr Corpus kFirstCorpus{QUENLO_CORPUS, QUENLO_EXAMPLE_LAYOUTS};
constexpr Corpus kSecondCorpus{QUENLO_CORPUS2, QUENLO_CORPUS2 "/layouts"};

// Where the detection reads a noted field otherwise than the notes and the
// hand-made layout, and why: the fields it gives the column beyond those
// the notes allow, whose records then differ.
struct KnownDifference {
  std::string_view field;
  Targets given;
  std::string_view why;
};

struct CorpusLog {
  std::string_view file;
  bool separated;  // the notes give field numbers; the log is read as words or CSV
  bool cabrillo;   // contacts begin with "QSO:"
  std::vector<NotedField> fields;
  // Otherwise the contacts are lines first..last of the whole log (from 1).
  std::size_t firstContact = 1;
  std::size_t lastContact = SIZE_MAX;
  const Corpus* corpus = &kFirstCorpus;
  std::vector<KnownDifference> known = {};
  // A change of the log after which a field a run needs is known to be
  // missed, so its records are not compared, and why.
  std::string_view changeMissing = {};
  std::string_view missingWhy = {};
};

// Field number `word` of a log of words or CSV.
NotedField Word(std::string_view name, std::size_t word, Targets may) { return {name, word, word, may}; }

// The opening columns of the N1MM logs and of the narrower Cabrillo 2 log.
std::vector<NotedField> N1mmStart(std::size_t own_end) {
  return {{"FREQ", 5, 12, kFreq}, {"MODE", 13, 15, kMode}, {"DATE", 16, 26, kDate},
          {"TIME", 27, 31, kTime}, {"own call", 32, own_end, kOperator}};
}
std::vector<NotedField> WordStart() {
  return {Word("FREQ", 2, kFreq), Word("MODE", 3, kMode), Word("DATE", 4, kDate), Word("TIME", 5, kTime),
          Word("own call", 6, kOperator)};
}
template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<CorpusLog> FirstCorpusLogs() {
  return {
      {"cabrillo_NAQP-CW_2025-01_K3DNE_n1mm.log", false, true,
       Join(N1mmStart(47), {{"NAME sent", 48, 58, kStx},
                            {"QTH sent", 59, 62, kStx},
                            {"CALL", 63, 78, kCall},
                            {"NAME rcvd", 79, 89, kName | kSrx},
                            {"QTH rcvd", 90, 94, kQth | kSrx}})},
      {"cabrillo_CQ-160-CW_2025_N0NI_n1mm.log", false, true,
       Join(N1mmStart(48), {{"RST sent", 49, 52, kRstSent},
                            {"exch sent", 53, 58, kStx},
                            {"CALL", 59, 75, kCall},
                            {"RST rcvd", 76, 79, kRstRcvd},
                            {"exch rcvd", 80, 90, kSrx | kQth}})},
      {"cabrillo_CQ-WW-RTTY_2024_K3MM_n1mm.log", false, true,
       Join(N1mmStart(48), {{"RST sent", 49, 52, kRstSent},
                            {"zone sent", 53, 56, kStx},
                            {"QTH sent", 56, 61, kStx},
                            {"CALL", 62, 78, kCall},
                            {"RST rcvd", 79, 82, kRstRcvd},
                            {"zone rcvd", 83, 86, kSrx},
                            {"QTH rcvd", 86, 92, kQth | kSrx}})},
      {"cabrillo_ARRL-FD_2025_W1OP_n1mm.log", false, true,
       Join(N1mmStart(46), {{"class sent", 46, 52, kStx},
                            {"section sent", 52, 57, kStx},
                            {"CALL", 57, 71, kCall},
                            {"class rcvd", 71, 75, kSrx},
                            {"section rcvd", 75, 84, kQth | kSrx}})},
      {"cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log", true, true,
       Join(WordStart(), {Word("serial sent", 7, kStx), Word("precedence sent", 8, kStx), Word("check sent", 9, kStx),
                          Word("section sent", 10, kStx), Word("CALL", 11, kCall), Word("serial rcvd", 12, kSrx),
                          Word("precedence rcvd", 13, kSrx), Word("check rcvd", 14, kSrx),
                          Word("section rcvd", 15, kSrx | kQth)})},
      {"cabrillo_WAE-CW_2025_OM2VL_with-QTC.log", false, true,
       Join(N1mmStart(46), {{"RST sent", 46, 50, kRstSent},
                            {"serial sent", 50, 57, kStx},
                            {"CALL", 57, 71, kCall},
                            {"RST rcvd", 71, 75, kRstRcvd},
                            {"serial rcvd", 75, 80, kSrx}})},
      {"cabrillo_CQ-WPX-SSB_2025_WR3Z_n1mm.log", false, true,
       Join(N1mmStart(48), {{"RST sent", 49, 52, kRstSent},
                            {"serial sent", 52, 58, kStx},
                            {"CALL", 59, 75, kCall},
                            {"RST rcvd", 76, 80, kRstRcvd},
                            {"serial rcvd", 80, 88, kSrx},
                            {"TX id", 88, 90, kNoField}})},
      {"cabrillo_ARRL-10_2024_PX2A_single-space.log", true, true,
       Join(WordStart(), {Word("RST sent", 7, kRstSent), Word("exch sent", 8, kStx), Word("CALL", 9, kCall),
                          Word("RST rcvd", 10, kRstRcvd), Word("exch rcvd", 11, kSrx | kQth)})},
      {"cabrillo_IARU-HF_2025_GB2WR_n1mm.log", false, true,
       Join(N1mmStart(46), {{"RST sent", 46, 50, kRstSent},
                            {"exch sent", 50, 57, kStx},
                            {"CALL", 57, 71, kCall},
                            {"RST rcvd", 71, 75, kRstRcvd},
                            {"exch rcvd", 75, 84, kSrx},
                            {"TX id", 84, 88, kNoField}})},
      {"cabrillo2_CQ-WW-CW_2005_9A4MN.log", false, true,
       {{"FREQ", 5, 10, kFreq},
        {"MODE", 11, 13, kMode},
        {"DATE", 14, 24, kDate},
        {"TIME", 25, 29, kTime},
        {"own call", 30, 44, kOperator},
        {"RST sent", 44, 48, kRstSent},
        {"zone sent", 48, 55, kStx},
        {"CALL", 55, 69, kCall},
        {"RST rcvd", 69, 73, kRstRcvd},
        {"zone rcvd", 73, 80, kSrx},
        {"TX id", 80, 81, kNoField}}},
      {"cabrillo_ARRL-10GHZ_2019_K1CA_single-space.log", true, true,
       {Word("BAND designator", 2, kBand | kBandChoice | kFreq), Word("MODE", 3, kMode), Word("DATE", 4, kDate),
        Word("TIME", 5, kTime), Word("own call", 6, kOperator), Word("grid sent", 7, kStx), Word("CALL", 8, kCall),
        Word("grid rcvd", 9, kQth | kSrx)}},
      {"cabrillo_ARRL-VHF-JUN_2019_AC2OC_single-space.log", true, true,
       {Word("BAND designator", 2, kBand | kBandChoice | kFreq), Word("MODE", 3, kMode), Word("DATE", 4, kDate),
        Word("TIME", 5, kTime), Word("own call", 6, kOperator), Word("grid sent", 7, kStx), Word("CALL", 8, kCall),
        Word("grid rcvd", 9, kQth | kSrx)}},
      {"tlf_NAQP-CW_2023-01_test-log.log", false, false,
       {{"BAND", 0, 3, kBand},
        {"MODE", 3, 6, kMode},
        {"DATE", 7, 16, kDate},
        {"TIME", 17, 22, kTime},
        {"QSO no.", 23, 27, kNoField},
        {"CALL", 29, 44, kCall},
        {"RST sent", 44, 47, kRstSent},
        {"RST rcvd", 49, 52, kRstRcvd},
        {"exch rcvd", 54, 68, kSrx | kName},
        {"mult marker", 68, 76, kNoField},
        {"points", 76, 78, kNoField},
        {"FREQ", 80, 87, kFreq}}},
  };
}

// The opening columns of the Cabrillo logs of DXKeeper, DXLog.net and the
// ADIF-to-Cabrillo tool; the own call ends where each writer's width does.
std::vector<NotedField> CabrilloStart(std::size_t time_end, std::size_t own_end) {
  return {{"FREQ", 5, 11, kFreq},   {"MODE", 11, 14, kMode}, {"DATE", 14, 25, kDate},
          {"TIME", 25, time_end, kTime}, {"own call", time_end, own_end, kOperator}};
}

// The fields WSJT-X, JTDX and JS8Call write first. The name and propagation
// fields WSJT-X leaves empty on every line are not noted: nothing holds them.
std::vector<NotedField> WsjtxStart() {
  return {Word("DATE on", 1, kDate), Word("TIME on", 2, kTime),   Word("date off", 3, kNoField),
          Word("time off", 4, kNoField), Word("CALL", 5, kCall),  Word("grid rcvd", 6, kQth | kSrx),
          Word("FREQ MHz", 7, kFreq),    Word("MODE", 8, kMode),  Word("report sent", 9, kRstSent),
          Word("report rcvd", 10, kRstRcvd)};
}

std::vector<CorpusLog> SecondCorpusLogs() {
  std::vector<CorpusLog> logs = {
      {"csv_WSJTX-log_2023_KK7KNB_wsjtx.log", true, false,
       Join(WsjtxStart(), {Word("power text", 11, kComment), Word("comment", 12, kComment)})},
      {"csv_JTDX-log_2022_BI1NIZ_jtdx-6m.log", true, false,
       Join(WsjtxStart(), {Word("power W", 11, kNoField), Word("comment", 12, kComment),
                           Word("name", 13, kName | kComment)})},
      {"csv_JS8Call-log_2019_WB0SIO_js8call.log", true, false,
       Join(WsjtxStart(), {Word("free text", 12, kComment | kName)})},
      {"stf_NTCQP_2024-03_DJ6QQ_hamoffice.stf", true, false,
       {Word("DATE", 1, kDate), Word("TIME", 2, kTime), Word("BAND metres", 3, kBand | kBandChoice),
        Word("MODE", 4, kMode), Word("CALL", 5, kCall), Word("RST sent", 6, kRstSent), Word("name sent", 7, kStx),
        Word("number sent", 8, kStx), Word("RST rcvd", 9, kRstRcvd), Word("name rcvd", 10, kName | kSrx),
        Word("number rcvd", 11, kSrx)},
       24, 29},
      {"csv_station-log_2023-2024_BD4UOG_spreadsheet-bom.csv", true, false,
       {Word("DATE", 1, kDate), Word("TIME", 2, kTime), Word("CALL", 3, kCall), Word("FREQ MHz", 4, kFreq),
        Word("MODE", 5, kMode), Word("RST sent", 6, kRstSent), Word("RST rcvd", 7, kRstRcvd),
        Word("power sent", 8, kNoField), Word("power rcvd", 9, kNoField), Word("QTH", 10, kQth),
        Word("own rig", 11, kNoField), Word("antenna", 12, kNoField)},
       2, 7},
      {"csv_repeater-roundabout_2024_N7ITU_spreadsheet-via-scorer.csv", true, false,
       {Word("repeater number", 1, kNoField), Word("DATE", 2, kDate), Word("TIME", 3, kTime), Word("CALL", 4, kCall),
        Word("report", 5, kRstSent | kRstRcvd), Word("QRP flag", 6, kNoField), Word("notes", 7, kComment | kName),
        Word("BAND", 8, kBand | kBandChoice), Word("group", 9, kNoField), Word("band hog", 10, kNoField),
        Word("score", 11, kNoField)},
       2, 28, &kSecondCorpus, {}, "first10",
       "among ten lines the HMM times count up as serials do and are left unmarked; the header row is not read as one"},
      {"cabrillo_ARRL-VHF-JAN_2019_K1RZ_n1mm-microwave.log", true, true,
       {Word("BAND designator", 2, kBand | kBandChoice | kFreq), Word("MODE", 3, kMode), Word("DATE", 4, kDate),
        Word("TIME", 5, kTime), Word("own call", 6, kOperator), Word("grid sent", 7, kStx), Word("CALL", 8, kCall),
        Word("grid rcvd", 9, kQth | kSrx)}},
      {"cabrillo_TXQP_2025_W5ESE_google-sheets.log", false, true,
       {{"FREQ", 8, 16, kFreq},
        {"MODE", 16, 24, kMode},
        {"DATE", 24, 40, kDate},
        {"TIME", 40, 48, kTime},
        {"own call", 48, 56, kOperator},
        {"RST sent", 56, 64, kRstSent},
        {"county sent", 64, 72, kStx},
        {"CALL", 72, 80, kCall},
        {"RST rcvd", 80, 88, kRstRcvd},
        {"QTH rcvd", 88, 92, kQth | kSrx}}},
      {"cabrillo_TXQP_2025_KF3G_textwrangler.log", false, true,
       Join(CabrilloStart(39, 44), {{"RST sent", 44, 48, kRstSent},
                                    {"state sent", 48, 60, kStx},
                                    {"CALL", 60, 67, kCall},
                                    {"RST rcvd", 67, 71, kRstRcvd},
                                    {"county rcvd", 71, 75, kQth | kSrx}})},
      {"cabrillo_TXQP_2025_K5PTB_adif2cabrillo-vhf-fm.log", false, true,
       Join(CabrilloStart(30, 44), {{"RST sent", 44, 48, kRstSent},
                                    {"county sent", 48, 55, kStx},
                                    {"CALL", 55, 69, kCall},
                                    {"RST rcvd", 69, 73, kRstRcvd},
                                    {"QTH rcvd", 73, 77, kQth | kSrx}})},
      {"cabrillo_CQP_2023_AF6HO_dxkeeper.log", false, true,
       Join(CabrilloStart(30, 43), {{"serial sent", 43, 46, kStx},
                                    {"county sent", 46, 51, kStx},
                                    {"CALL", 51, 62, kCall},
                                    {"serial rcvd", 62, 67, kSrx},
                                    {"QTH rcvd", 67, 77, kQth | kSrx}})},
      {"cabrillo_NTCQP_2024-03_M0SDB_dxlog.log", false, true,
       Join(CabrilloStart(30, 44), {{"RST sent", 44, 48, kRstSent},
                                    {"name sent", 48, 59, kStx},
                                    {"number sent", 59, 66, kStx},
                                    {"CALL", 66, 80, kCall},
                                    {"RST rcvd", 80, 84, kRstRcvd},
                                    {"name rcvd", 84, 95, kName | kSrx},
                                    {"number rcvd", 95, 101, kSrx}})},
  };
  const std::vector<std::pair<std::string_view, KnownDifference>> known = {
      {"csv_WSJTX-log_2023_KK7KNB_wsjtx.log",
       {"power text", kSrx, "words and percentages the operator typed after the reports read as an exchange"}},
      {"csv_JS8Call-log_2019_WB0SIO_js8call.log",
       {"grid rcvd", kSrx, "a lone line's grid is read as the exchange received, not as the QTH"}},
      {"csv_station-log_2023-2024_BD4UOG_spreadsheet-bom.csv",
       {"power rcvd", kSrx, "without its header row (stripped) the power, QTH and rig read as one exchange"}},
      {"csv_station-log_2023-2024_BD4UOG_spreadsheet-bom.csv",
       {"QTH", kSrx, "without its header row (stripped) the power, QTH and rig read as one exchange"}},
      {"csv_station-log_2023-2024_BD4UOG_spreadsheet-bom.csv",
       {"own rig", kSrx, "without its header row (stripped) the power, QTH and rig read as one exchange"}},
      {"csv_repeater-roundabout_2024_N7ITU_spreadsheet-via-scorer.csv",
       {"report", kSrx, "a single report column stands among text columns and is read as the exchange"}},
      {"csv_repeater-roundabout_2024_N7ITU_spreadsheet-via-scorer.csv",
       {"group", kSrx | kComment | kName, "the scorer's repeater owners read as an exchange, comment or name"}},
      {"cabrillo_TXQP_2025_W5ESE_google-sheets.log",
       {"QTH rcvd", kName | kSrx, "county codes of four letters read as names, or as the exchange"}},
      {"cabrillo_TXQP_2025_KF3G_textwrangler.log",
       {"county rcvd", kName, "county codes of four letters read as names"}},
      {"cabrillo_TXQP_2025_K5PTB_adif2cabrillo-vhf-fm.log",
       {"QTH rcvd", kName, "county codes of four letters read as names"}},
      {"cabrillo_CQP_2023_AF6HO_dxkeeper.log",
       {"QTH rcvd", kName, "states spelled out and county codes read as names"}},
      {"cabrillo_NTCQP_2024-03_M0SDB_dxlog.log",
       {"number rcvd", kQth, "the club number after the name is read as the QTH, as a name's QTH follows it"}},
  };
  for (CorpusLog& log : logs) {
    log.corpus = &kSecondCorpus;
    for (const auto& [file, difference] : known) {
      if (file == log.file) log.known.push_back(difference);
    }
  }
  return logs;
}

const std::vector<CorpusLog>& CorpusLogs() {
  static const std::vector<CorpusLog> logs = Join(FirstCorpusLogs(), SecondCorpusLogs());
  return logs;
}

// How a log is changed before detection.
enum class Change { kWhole, kFirst5, kFirst10, kFirst20, kShuffled, kStripped };
constexpr std::array<Change, 6> kChanges = {Change::kWhole,   Change::kFirst5,   Change::kFirst10,
                                            Change::kFirst20, Change::kShuffled, Change::kStripped};

std::string_view NameOfChange(Change change) {
  switch (change) {
    case Change::kWhole:
      return "whole";
    case Change::kFirst5:
      return "first5";
    case Change::kFirst10:
      return "first10";
    case Change::kFirst20:
      return "first20";
    case Change::kShuffled:
      return "shuffled";
    case Change::kStripped:
      return "stripped";
  }
  return "";
}

std::vector<std::string> ReadLines(const CorpusLog& log) {
  const std::string path = std::string(log.corpus->folder) + "/" + std::string(log.file);
  LineReader reader;
  EXPECT_TRUE(reader.Open(path).ok()) << path << " is missing";
  std::vector<std::string> lines;
  while (const auto line = reader.NextLine()) lines.emplace_back(*line);
  return lines;
}

constexpr std::string_view kCabrilloContact = "QSO:";

// A log's lines after a change, each with the number of its line in the
// whole log and whether it is a contact, and how many columns and words its
// lines lost at the start.
struct ChangedLog {
  std::vector<std::string> lines;
  std::vector<std::size_t> original;
  std::vector<bool> contact;
  std::size_t lostColumns = 0;
  std::size_t lostWords = 0;
};

// Whether line i (from 0) of the whole log is a contact.
bool IsContact(const CorpusLog& log, std::size_t i, std::string_view line) {
  if (log.cabrillo) return line.starts_with(kCabrilloContact);
  return i + 1 >= log.firstContact && i + 1 <= log.lastContact;
}

ChangedLog ChangeLog(const CorpusLog& log, const std::vector<std::string>& lines, Change change) {
  ChangedLog changed;
  std::size_t contacts_wanted = lines.size();
  if (change == Change::kFirst5) contacts_wanted = 5;
  if (change == Change::kFirst10) contacts_wanted = 10;
  if (change == Change::kFirst20) contacts_wanted = 20;
  std::size_t contacts = 0;
  for (std::size_t i = 0; i < lines.size() && contacts < contacts_wanted; ++i) {
    const bool contact = IsContact(log, i, lines[i]);
    contacts += contact ? 1 : 0;
    if (change == Change::kStripped) {
      if (!contact) continue;
      changed.lines.push_back(log.cabrillo ? lines[i].substr(kCabrilloContact.size()) : lines[i]);
    } else {
      changed.lines.push_back(lines[i]);
    }
    changed.original.push_back(i);
    changed.contact.push_back(contact);
  }
  if (change == Change::kStripped && log.cabrillo) {
    changed.lostColumns = kCabrilloContact.size();
    changed.lostWords = 1;
  }
  if (change == Change::kShuffled) {
    std::vector<std::size_t> order(changed.lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(12));
    ChangedLog shuffled = changed;
    for (std::size_t i = 0; i < order.size(); ++i) {
      shuffled.lines[i] = changed.lines[order[i]];
      shuffled.original[i] = changed.original[order[i]];
      shuffled.contact[i] = changed.contact[order[i]];
    }
    return shuffled;
  }
  return changed;
}

// Fields first..last of a line of words or CSV, joined by one space, with
// the spaces at their ends left out.
std::string Fields(const SourceFormat& format, std::string_view line, std::size_t first, std::size_t last) {
  SeparatedCutter cutter(format);
  if (!cutter.Cut(line)) return "";
  std::string text;
  for (std::size_t field = first; field <= last && field <= cutter.pieces().size(); ++field) {
    if (!text.empty()) text += ' ';
    text += TrimmedSpaces(cutter.pieces()[field - 1].text);
  }
  return text;
}

std::string Columns(std::string_view line, std::size_t start, std::size_t end) {
  if (start >= line.size()) return "";
  return std::string(TrimmedSpaces(line.substr(start, std::min(end, line.size()) - start)));
}

// The text of a noted field on a line of the changed log.
std::string NotedText(const CorpusLog& log, const ChangedLog& changed, const SourceFormat& format,
                      const NotedField& field, std::string_view line) {
  if (log.separated) return Fields(format, line, field.first - changed.lostWords, field.last - changed.lostWords);
  return Columns(line, field.first - changed.lostColumns, field.last - changed.lostColumns);
}

std::string DetectedText(const SourceFormat& format, const DetectedColumn& column, std::string_view line) {
  if (column.reference) return Fields(format, line, column.reference->first, column.reference->last);
  return Columns(line, *column.range.start, *column.range.end);
}

Targets TargetsOf(const DetectedColumn& column) {
  Targets targets = 0;
  for (const Field field : column.fields) targets |= To(field);
  if (column.choice == Choice::kOperator) targets |= kOperator;
  if (column.choice == Choice::kBand) targets |= kBandChoice;
  return targets;
}

struct Verdict {
  std::size_t found = 0;
  std::size_t marked = 0;  // found and given a field, the operator or the band
  std::vector<std::string> missed;
  std::vector<std::string> invented;
};

// What the detection is known to give the noted field beyond the notes.
Targets KnownTargets(const CorpusLog& log, std::string_view field) {
  Targets targets = 0;
  for (const KnownDifference& known : log.known) {
    if (known.field == field) targets |= known.given;
  }
  return targets;
}

// Whether a known difference has the detection write the ADIF field (or its
// _INTL or _STRING form) otherwise than the hand-made layout.
bool KnownToDiffer(const CorpusLog& log, std::string_view adif_name) {
  for (const KnownDifference& known : log.known) {
    for (const FieldRow& row : kFields) {
      if ((known.given & To(row.field)) != 0 && adif_name.starts_with(AdifName(row.adif))) return true;
    }
  }
  return false;
}

// Holds the detected columns against the notes on the changed log's
// contacts, cut as the hand-made layout cuts them.
Verdict Judge(const CorpusLog& log, const ChangedLog& changed, const DetectedLayout& detected,
              const SourceFormat& hand_made) {
  std::vector<std::string_view> contacts;
  for (std::size_t i = 0; i < changed.lines.size(); ++i) {
    if (changed.contact[i]) contacts.push_back(changed.lines[i]);
  }
  // The column stands where the field does and holds its text on every line.
  const auto same_text = [&](const NotedField& field, const DetectedColumn& column) {
    if (log.separated != column.reference.has_value()) return false;
    if (column.reference) {
      if (column.reference->first + changed.lostWords < field.first ||
          column.reference->last + changed.lostWords > field.last) {
        return false;
      }
    } else if (*column.range.end + changed.lostColumns <= field.first ||
               *column.range.start + changed.lostColumns >= field.last) {
      return false;
    }
    return std::all_of(contacts.begin(), contacts.end(), [&](std::string_view line) {
      return NotedText(log, changed, hand_made, field, line) == DetectedText(detected.settings.source, column, line);
    });
  };
  Verdict verdict;
  for (const NotedField& field : log.fields) {
    const auto column = std::find_if(detected.columns.begin(), detected.columns.end(),
                                     [&](const DetectedColumn& c) { return same_text(field, c); });
    if (column == detected.columns.end()) {
      verdict.missed.emplace_back(field.name);
      continue;
    }
    ++verdict.found;
    if (TargetsOf(*column) != 0) ++verdict.marked;
  }
  for (const DetectedColumn& column : detected.columns) {
    const Targets targets = TargetsOf(column);
    if (targets == 0) continue;
    const auto field = std::find_if(log.fields.begin(), log.fields.end(),
                                    [&](const NotedField& f) { return same_text(f, column); });
    if (field == log.fields.end()) {
      verdict.invented.push_back("a column that holds no field of the notes, given " + std::to_string(targets));
    } else if ((targets & ~field->may & ~KnownTargets(log, field->name)) != 0) {
      verdict.invented.push_back(std::string(field->name) + " given " + std::to_string(targets));
    }
  }
  return verdict;
}

DetectedLayout Detect(const ChangedLog& changed) {
  VectorLines lines(changed.lines);
  return DetectLayout(lines);
}

ConversionSettings HandMadeLayout(const CorpusLog& log) {
  ConversionSettings settings;
  const std::string path = std::string(log.corpus->layouts) + "/" +
                           std::filesystem::path(log.file).replace_extension(".toml").string();
  EXPECT_TRUE(ReadLayoutFile(path, settings).ok()) << path;
  return settings;
}

// Which fields of the converter write the ADIF field.
bool DetectionWrites(const ConversionSettings& detected, AdifField adif) {
  for (const FieldRow& row : kFields) {
    if (row.adif == adif && FieldIsSet(detected, row.field)) return true;
  }
  if (adif == AdifField::kBand && detected.choices.bandChoice) return true;
  return adif == AdifField::kOperator && !detected.choices.operatorCall.empty();
}

// The detected layout with what the log does not hold on every line (the
// year, the mode, the band) given as the hand-made layout types it, as the
// user would.
ConversionSettings AsTheUserWouldComplete(ConversionSettings detected, const ConversionSettings& hand_made) {
  if (detected.choices.fixedYear == 0) detected.choices.fixedYear = hand_made.choices.fixedYear;
  if (!detected.choices.bandChoice) detected.choices.bandChoice = hand_made.choices.bandChoice;
  if (!FieldIsSet(detected, Field::kMode) && !detected.choices.modeChoice) {
    detected.choices.modeChoice = hand_made.choices.modeChoice;
  }
  return detected;
}

// Converts every line with both layouts; gives the first disagreement, or "".
std::string CompareRecords(const CorpusLog& log, const ChangedLog& changed, const std::vector<std::string>& whole,
                           const ConversionSettings& detected, const ConversionSettings& hand_made) {
  LineConverter by_detection(detected);
  LineConverter by_hand(hand_made);
  for (std::size_t i = 0; i < changed.lines.size(); ++i) {
    const std::string& original = whole[changed.original[i]];
    const LineRecord& d = by_detection.Convert(changed.lines[i]);
    const LineRecord& h = by_hand.Convert(original);
    const std::string where = "line " + std::to_string(changed.original[i] + 1) + " \"" + original + "\": ";
    if (d.recordValid() != h.recordValid()) {
      return where + (d.recordValid() ? "good by detection, bad by hand" : "bad by detection, good by hand");
    }
    if (!d.recordValid()) continue;
    for (std::size_t a = 0; a < kAdifFieldCount; ++a) {
      const auto adif = static_cast<AdifField>(a);
      const RecordField& by_d = d[adif];
      const RecordField& by_h = h[adif];
      const std::string name(AdifName(adif));
      if (KnownToDiffer(log, name)) continue;
      if (by_d.present && by_h.present && by_d.value != by_h.value) {
        return where + name + " \"" + std::string(by_d.value) + "\" by detection, \"" + std::string(by_h.value) +
               "\" by hand";
      }
      if (by_h.present && !by_d.present && DetectionWrites(detected, adif)) {
        return where + name + " lost by detection";
      }
      if (by_d.present && !by_h.present && adif != AdifField::kOperator) {
        return where + name + " \"" + std::string(by_d.value) + "\" written by detection only";
      }
    }
  }
  return "";
}

struct Case {
  std::size_t log;
  Change change;
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name(CorpusLogs()[info.param.log].file);
  name = name.substr(0, name.find('_', name.find('_') + 1));
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name + "_" + std::to_string(info.param.log) + "_" + std::string(NameOfChange(info.param.change));
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (std::size_t log = 0; log < CorpusLogs().size(); ++log) {
    for (const Change change : kChanges) cases.push_back({log, change});
  }
  return cases;
}

class DetectionOnCorpus : public ::testing::TestWithParam<Case> {};

TEST_P(DetectionOnCorpus, FindsTheFieldsAndConvertsAsTheHandMadeLayout) {
  const CorpusLog& log = CorpusLogs()[GetParam().log];
  const Change change = GetParam().change;
  const std::vector<std::string> whole = ReadLines(log);
  ASSERT_FALSE(whole.empty());
  const ChangedLog changed = ChangeLog(log, whole, change);
  const DetectedLayout detected = Detect(changed);
  const ConversionSettings hand_made = HandMadeLayout(log);

  EXPECT_EQ(detected.settings.source.type, hand_made.source.type);
  if (hand_made.source.type == SourceType::kCsv) {
    EXPECT_EQ(detected.settings.source.separator, hand_made.source.separator);
  }
  EXPECT_EQ(detected.settings.source.linePrefix, change == Change::kStripped ? "" : hand_made.source.linePrefix);
  EXPECT_EQ(detected.settings.choices.timeFormat, hand_made.choices.timeFormat);
  EXPECT_EQ(detected.settings.choices.frequencyUnit, hand_made.choices.frequencyUnit);

  const Verdict verdict = Judge(log, changed, detected, hand_made.source);
  EXPECT_TRUE(verdict.invented.empty()) << "invented: " << ::testing::PrintToString(verdict.invented);
  EXPECT_TRUE(verdict.missed.empty()) << "missed: " << ::testing::PrintToString(verdict.missed);
  if (NameOfChange(change) == log.changeMissing) {
    std::cout << "Records not compared: " << log.missingWhy << "\n";
    return;
  }
  EXPECT_EQ(CompareRecords(log, changed, whole, AsTheUserWouldComplete(detected.settings, hand_made), hand_made), "");
}

INSTANTIATE_TEST_SUITE_P(EveryLogAndChange, DetectionOnCorpus, ::testing::ValuesIn(AllCases()), CaseName);

// The fields found and marked in each whole log, against those the corpus
// notes list, corpus by corpus.
TEST(DetectionOnCorpusTotals, EveryNotedFieldIsFoundAndNoneInvented) {
  struct Noted {
    const Corpus* corpus;
    std::size_t fields;
  };
  for (const auto& [corpus, fields] : {Noted{&kFirstCorpus, 137}, Noted{&kSecondCorpus, 130}}) {
    std::size_t noted = 0;
    std::size_t found = 0;
    std::size_t marked = 0;
    std::size_t invented = 0;
    for (const CorpusLog& log : CorpusLogs()) {
      if (log.corpus != corpus) continue;
      const ChangedLog changed = ChangeLog(log, ReadLines(log), Change::kWhole);
      const Verdict verdict = Judge(log, changed, Detect(changed), HandMadeLayout(log).source);
      std::cout << log.file << ": " << verdict.found << " of " << log.fields.size() << " found, " << verdict.marked
                << " marked\n";
      noted += log.fields.size();
      found += verdict.found;
      marked += verdict.marked;
      invented += verdict.invented.size();
    }
    std::cout << corpus->folder << ": " << found << " of " << noted << " fields found, " << marked << " marked, "
              << invented << " invented\n";
    EXPECT_EQ(noted, fields) << corpus->folder;
    EXPECT_EQ(found, noted) << corpus->folder;
    EXPECT_EQ(invented, 0u) << corpus->folder;
  }
}

}  // namespace
}  // namespace quenlo
