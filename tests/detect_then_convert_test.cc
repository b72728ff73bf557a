// What a new user gets from a real log: `quenlo-convert --detect
// --save-layout` and then `quenlo-convert --layout` on the log, as they would
// type them. Every contact line must become a record with its own call, in
// the log's order, and every other line must go to the bad-lines file.
//
// The logs are those of both corpora (tests/data/corpus and corpus2) and the
// small logs of other kinds in tests/data/unseen; which lines are contacts
// and where their calls stand comes from each folder's README, not from the
// detection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/field_text.h"

namespace quenlo {
namespace {

// Where a contact line's call stands, as the corpus notes give it.
struct CallAt {
  // The kind decides how first is counted: columns start at 0, as substr does, while words and CSV
  // fields start at 1. NotedCall branches on it.
  enum class Kind { kColumns, kWord, kCsvField };
  Kind kind;
  std::size_t first;  // columns [first, last), or the word or field number from 1
  std::size_t last = 0;
  // Read for kCsvField only. The semicolon and tab logs set their own.
  char separator = ',';
};
// Columns(63, 78) means the 15 characters from offset 63 up to, but not including, 78. The blanks
// that pad a shorter call are trimmed later by NotedCall.
constexpr CallAt Columns(std::size_t first, std::size_t last) { return {CallAt::Kind::kColumns, first, last}; }
constexpr CallAt Word(std::size_t number) { return {CallAt::Kind::kWord, number}; }
constexpr CallAt CsvField(std::size_t number, char separator = ',') {
  return {CallAt::Kind::kCsvField, number, 0, separator};
}

// Which lines are contacts: those that begin with "QSO:", all of them,
// lines first..last, or the lines listed (counted from 1).
struct ContactsAre {
  // IsContact tests these members in a fixed order: cabrillo wins over listed, and a listed that
  // is not empty wins over the range. The helpers below fill them by position, so reordering the
  // members would change what kQsoLines{true} means.
  bool cabrillo = false;
  std::size_t first = 1;
  // SIZE_MAX leaves the range open at its end, so the defaults take in every line of a log of any
  // length.
  std::size_t last = SIZE_MAX;
  std::vector<std::size_t> listed = {};
};
const ContactsAre kQsoLines{true};
const ContactsAre kEveryLine{};
ContactsAre Lines(std::size_t first, std::size_t last) { return {false, first, last}; }
// The list must not be empty: IsContact would then fall back to the range 1 to SIZE_MAX and call
// every line a contact.
ContactsAre ContactsAt(std::vector<std::size_t> listed) { return {false, 1, SIZE_MAX, std::move(listed)}; }

struct NotedLog {
  std::string_view corpus;
  std::string_view file;
  ContactsAre contacts;
  CallAt call;
  // What a run needs that the log does not hold at all ("the year"): the
  // detection must say so, and the user must give it before any record.
  std::vector<std::string_view> lacks = {};
};

// The test parameters are indexes into this list, and CaseName looks the file name up by the same
// index. The list is built once, at the first call, so references to its entries stay valid
// through the run.
const std::vector<NotedLog>& NotedLogs() {
  static const std::vector<NotedLog> logs = {
      {"corpus", "cabrillo_NAQP-CW_2025-01_K3DNE_n1mm.log", kQsoLines, Columns(63, 78)},
      {"corpus", "cabrillo_CQ-160-CW_2025_N0NI_n1mm.log", kQsoLines, Columns(59, 75)},
      {"corpus", "cabrillo_CQ-WW-RTTY_2024_K3MM_n1mm.log", kQsoLines, Columns(62, 78)},
      {"corpus", "cabrillo_ARRL-FD_2025_W1OP_n1mm.log", kQsoLines, Columns(57, 71)},
      {"corpus", "cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log", kQsoLines, Word(11)},
      {"corpus", "cabrillo_WAE-CW_2025_OM2VL_with-QTC.log", kQsoLines, Columns(57, 71)},
      {"corpus", "cabrillo_CQ-WPX-SSB_2025_WR3Z_n1mm.log", kQsoLines, Columns(59, 75)},
      {"corpus", "cabrillo_ARRL-10_2024_PX2A_single-space.log", kQsoLines, Word(9)},
      {"corpus", "cabrillo_IARU-HF_2025_GB2WR_n1mm.log", kQsoLines, Columns(57, 71)},
      {"corpus", "cabrillo2_CQ-WW-CW_2005_9A4MN.log", kQsoLines, Columns(55, 69)},
      {"corpus", "cabrillo_ARRL-10GHZ_2019_K1CA_single-space.log", kQsoLines, Word(8)},
      {"corpus", "cabrillo_ARRL-VHF-JUN_2019_AC2OC_single-space.log", kQsoLines, Word(8)},
      {"corpus", "tlf_NAQP-CW_2023-01_test-log.log", kEveryLine, Columns(29, 44)},
      {"corpus2", "csv_WSJTX-log_2023_KK7KNB_wsjtx.log", kEveryLine, CsvField(5)},
      {"corpus2", "csv_JTDX-log_2022_BI1NIZ_jtdx-6m.log", kEveryLine, CsvField(5)},
      {"corpus2", "csv_JS8Call-log_2019_WB0SIO_js8call.log", kEveryLine, CsvField(5)},
      {"corpus2", "stf_NTCQP_2024-03_DJ6QQ_hamoffice.stf", Lines(24, 29), Columns(28, 43)},
      {"corpus2", "csv_station-log_2023-2024_BD4UOG_spreadsheet-bom.csv", Lines(2, 7), CsvField(3)},
      {"corpus2", "csv_repeater-roundabout_2024_N7ITU_spreadsheet-via-scorer.csv", Lines(2, 28), CsvField(4),
       {"the mode", "the year"}},
      {"corpus2", "cabrillo_ARRL-VHF-JAN_2019_K1RZ_n1mm-microwave.log", kQsoLines, Word(8)},
      {"corpus2", "cabrillo_TXQP_2025_W5ESE_google-sheets.log", kQsoLines, Columns(72, 80)},
      {"corpus2", "cabrillo_TXQP_2025_KF3G_textwrangler.log", kQsoLines, Columns(60, 67)},
      {"corpus2", "cabrillo_TXQP_2025_K5PTB_adif2cabrillo-vhf-fm.log", kQsoLines, Columns(55, 69)},
      {"corpus2", "cabrillo_CQP_2023_AF6HO_dxkeeper.log", kQsoLines, Columns(51, 62)},
      {"corpus2", "cabrillo_NTCQP_2024-03_M0SDB_dxlog.log", kQsoLines, Columns(66, 80)},
      {"unseen", "cabrillo3_state-qso-party_serial-state.log", kQsoLines, Word(9)},
      {"unseen", "csv_contest-logger-export_timestamp-khz-decimals.csv", Lines(2, 9), CsvField(2)},
      {"unseen", "csv_log4om-style_many-columns.csv", Lines(2, 12), CsvField(4)},
      {"unseen", "csv_logger-export_date-and-time-in-one-field.csv", Lines(2, 11), CsvField(2)},
      {"unseen", "csv_logger-export_header-reordered.csv", Lines(2, 13), CsvField(1)},
      {"unseen", "csv_spreadsheet_title-empty-rows-total.csv", ContactsAt({4, 5, 7, 8, 9}), CsvField(3)},
      {"unseen", "csv_park-activation_adif-names.csv", Lines(2, 11), CsvField(1)},
      {"unseen", "csv_sota-v2_summit-log-one-day.csv", kEveryLine, CsvField(8)},
      {"unseen", "csv_times-with-utc-after.csv", Lines(2, 7), CsvField(3)},
      {"unseen", "csv_us-spreadsheet_mdy-dates-hhmmss.csv", Lines(2, 13), CsvField(3)},
      {"unseen", "fixed_digital-modes-log_header-row.txt", Lines(2, 10), Word(3)},
      {"unseen", "fixed_dos-log_yymmdd-metre-bands.txt", Lines(5, 14), Word(3)},
      {"unseen", "fixed_german-header_d-m-yyyy.txt", Lines(2, 7), Word(3)},
      {"unseen", "fixed_handwritten-title-totals.txt", Lines(6, 17), Word(3)},
      {"unseen", "semicolon_french-header-accents.csv", Lines(2, 6), CsvField(1, ';')},
      {"unseen", "semicolon_german-header_dd-mm-yyyy.csv", Lines(2, 13), CsvField(3, ';')},
      {"unseen", "tsv_logger-export_adif-names.tsv", Lines(2, 12), CsvField(3, '\t')},
      {"unseen", "vhf_contest-log_khz-bands.txt", Lines(3, 14), Word(4), {"the mode"}},
      {"unseen", "words_dd-mon-yy_zulu-times.txt", kEveryLine, Word(3)},
      {"unseen", "words_lowercase-portable-calls.txt", Lines(2, 13), Word(3)},
      {"unseen", "words_no-header_dmy-slash.txt", kEveryLine, Word(3)},
      {"unseen", "words_single-spaced_trailing-remarks.txt", kEveryLine, Word(3)},
      {"unseen", "words_tab-aligned-in-an-editor.txt", kEveryLine, Word(3)},
  };
  return logs;
}

// A file that cannot be opened gives an empty string, not an error. A missing .bad file therefore
// reads as no bad lines, and a missing .adi file as no records.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of text without their line ends; a last line without one counts.
std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // One carriage return is dropped, so logs with CRLF and LF ends compare alike. "A\r\n\nB"
    // gives "A", "" and "B": empty lines are kept, because line numbers count them.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    // This must come before the remove_prefix below: npos + 1 wraps round to 0, which would remove
    // nothing and loop forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Splits at runs of spaces and tabs, so tab-aligned logs count words as space-aligned ones do. The
// views point into line, whose text must outlive them.
std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t begin = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Blanks at the end of the line leave begin at line.size(); without this test they would add
    // an empty word.
    if (at > begin) words.push_back(line.substr(begin, at - begin));
  }
  return words;
}

// The call of a contact line, in capitals as ADIF writes it.
std::string NotedCall(const CallAt& at, std::string_view line) {
  // Stays empty when the line is too short to reach the noted place, so the comparison with the
  // record's CALL fails instead of the lookup throwing.
  std::string_view call;
  switch (at.kind) {
    case CallAt::Kind::kColumns:
      // substr throws when its start lies beyond the end of the text, hence the test. A last
      // beyond the end does no harm, as substr cuts the length down.
      if (at.first < line.size()) call = TrimmedSpaces(line.substr(at.first, at.last - at.first));
      break;
    case CallAt::Kind::kWord: {
      const std::vector<std::string_view> words = WordsOf(line);
      if (at.first <= words.size()) call = words[at.first - 1];
      break;
    }
    case CallAt::Kind::kCsvField: {
      std::size_t field = 1;
      std::size_t begin = 0;
      // i runs one past the last character so that the end of the line closes the last field as a
      // separator would. In "a;K1AB" with ';', field 2 starts at 2 and is closed at i = 6.
      for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != at.separator) continue;
        if (field == at.first) {
          call = TrimmedSpaces(line.substr(begin, i - begin));
          // A pair of quotes round the whole field is taken off. The size test keeps a field of
          // one lone quote from counting as a pair.
          if (call.size() >= 2 && call.front() == '"' && call.back() == '"') call = call.substr(1, call.size() - 2);
        }
        ++field;
        begin = i + 1;
      }
      break;
    }
  }
  std::string upper(call);
  UpperCase(upper);
  return upper;
}

// number counts from 1 over the whole log, header and empty lines included, as the notes do.
// Callers with an index from 0 pass i + 1.
bool IsContact(const ContactsAre& contacts, std::size_t number, std::string_view line) {
  if (contacts.cabrillo) return line.starts_with("QSO:");
  if (!contacts.listed.empty()) {
    return std::find(contacts.listed.begin(), contacts.listed.end(), number) != contacts.listed.end();
  }
  return number >= contacts.first && number <= contacts.last;
}

// The CALL of every record of an ADIF file, in order.
std::vector<std::string> RecordCalls(std::string_view adif) {
  std::vector<std::string> calls;
  // The whole file is put in capitals first, so tags are found however they are written and the
  // calls compare directly with NotedCall's.
  std::string upper(adif);
  UpperCase(upper);
  std::size_t at = upper.find("<EOH>");
  // Skips the five characters of "<EOH>", so that nothing in the header is taken for a record.
  // Without a header the records start at 0.
  at = at == std::string::npos ? 0 : at + 5;
  while (true) {
    const std::size_t end = upper.find("<EOR>", at);
    if (end == std::string::npos) break;
    const std::size_t tag = upper.find("<CALL:", at);
    std::string call;
    // The tag must lie before this record's <EOR>. A record without CALL would otherwise take the
    // call of the next one; it gives an empty string instead, which keeps the list in step with
    // the records.
    if (tag != std::string::npos && tag < end) {
      const std::size_t close = upper.find('>', tag);
      // In "<CALL:4>K1AB" the tag's six characters "<CALL:" are skipped, the one character before
      // '>' gives the length 4, and the next line takes "K1AB". stoul stops at the first character
      // that is no digit, so a type after the length does not disturb it.
      const std::size_t length = std::stoul(upper.substr(tag + 6, close - tag - 6));
      call = upper.substr(close + 1, length);
    }
    calls.push_back(call);
    at = end + 5;
  }
  return calls;
}

// Runs quenlo-convert with args, its output kept out of the test's.
int Run(std::vector<std::string> args, std::string& messages) {
  args.insert(args.begin(), "quenlo-convert");
  std::vector<const char*> argv;
  // argv borrows the strings of args, so args must not change from here until RunCommandLine
  // returns. That is why the program name is inserted before this loop.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  // The converter runs in this process, so its output is caught by swapping the stream buffers.
  // They must be put back before out and err go out of scope, or cout and cerr would be left with
  // destroyed buffers.
  std::streambuf* const cout = std::cout.rdbuf(out.rdbuf());
  std::streambuf* const cerr = std::cerr.rdbuf(err.rdbuf());
  const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
  std::cout.rdbuf(cout);
  std::cerr.rdbuf(cerr);
  // Appended rather than assigned, so one string gathers what both the detection and the
  // conversion said.
  messages += out.str() + err.str();
  return code;
}

// How one log fared.
struct Outcome {
  // Set before the converter runs, so a run that stops early still reports its contacts, with none
  // kept. The totals test relies on this for logs that lack something.
  std::size_t contacts = 0;
  std::size_t kept = 0;      // contact lines that became a record with their call
  std::size_t wrongCall = 0;  // records whose call is not the line's
  std::size_t fromOthers = 0;  // records from lines that are no contacts
  std::string firstFault;
  std::string messages;
};

// Works out from the notes which lines are contacts, has the converter detect a layout and convert
// with it, then matches the records and bad lines with the log line by line. If either run stops,
// it returns early with firstFault set and the record counts still zero.
Outcome DetectAndConvert(const NotedLog& log) {
  const std::filesystem::path source = std::filesystem::path(QUENLO_TEST_DATA) / log.corpus / log.file;
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("detect-then-convert-" + std::string(log.file));
  // Clears what an earlier run left, so an old layout, .adi or .bad file cannot pass for this
  // run's result.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path copy = folder / log.file;
  // The .adi and .bad files are looked for beside the input, so the converter gets a copy and the
  // corpus folder gains no files.
  std::filesystem::copy_file(source, copy);
  const std::filesystem::path layout = folder / "detected.toml";

  Outcome outcome;
  std::string text = ReadFile(source);
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  const std::vector<std::string> lines = LinesOf(text);
  std::vector<std::string> expected_calls;
  std::vector<std::string> expected_bad;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (IsContact(log.contacts, i + 1, lines[i])) {
      expected_calls.push_back(NotedCall(log.call, lines[i]));
    } else {
      expected_bad.push_back(lines[i]);
    }
  }
  outcome.contacts = expected_calls.size();

  const int detected = Run({"--detect", "--save-layout", layout.string(), copy.string()}, outcome.messages);
  if (detected != 0) {
    outcome.firstFault = "--detect stopped with exit code " + std::to_string(detected);
    return outcome;
  }
  const int converted = Run({"--layout", layout.string(), copy.string()}, outcome.messages);
  if (converted != 0) {
    outcome.firstFault = "the conversion stopped with exit code " + std::to_string(converted);
    // The detected layout joins the messages, so a failing test shows what the conversion was
    // given.
    outcome.messages += ReadFile(layout);
    return outcome;
  }
  std::filesystem::path adi = copy;
  std::filesystem::path bad = copy;
  // replace_extension changes the path it is called on, hence the separate copies adi and bad.
  const std::vector<std::string> calls = RecordCalls(ReadFile(adi.replace_extension(".adi")));
  std::string bad_text = ReadFile(bad.replace_extension(".bad"));
  if (bad_text.starts_with("\xEF\xBB\xBF")) bad_text.erase(0, 3);
  const std::vector<std::string> bad_lines = LinesOf(bad_text);

  // Records and bad lines both keep the log's order: walk the log once.
  std::size_t record = 0;
  std::size_t bad_line = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool contact = IsContact(log.contacts, i + 1, lines[i]);
    // Only the next unused bad line is compared, so identical lines in a log are matched one at a
    // time and in order.
    const bool went_bad = bad_line < bad_lines.size() && bad_lines[bad_line] == lines[i];
    const std::string where = "line " + std::to_string(i + 1) + " \"" + lines[i] + "\": ";
    if (went_bad) {
      ++bad_line;
      if (contact && outcome.firstFault.empty()) outcome.firstFault = where + "a contact went to the bad lines";
      continue;
    }
    // The line is in neither output and no record is left to pair with it. The walk ends, and
    // contacts from here on do not count as kept.
    if (record >= calls.size()) {
      if (outcome.firstFault.empty()) outcome.firstFault = where + "neither a record nor a bad line";
      break;
    }
    const std::string& call = calls[record++];
    if (!contact) {
      ++outcome.fromOthers;
      if (outcome.firstFault.empty()) outcome.firstFault = where + "no contact, but a record with CALL " + call;
    } else if (call != NotedCall(log.call, lines[i])) {
      ++outcome.wrongCall;
      if (outcome.firstFault.empty()) outcome.firstFault = where + "a record with CALL " + call;
    } else {
      ++outcome.kept;
    }
  }
  return outcome;
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must differ
// within the suite. "cabrillo2_CQ-WW-CW_2005_9A4MN.log" becomes "cabrillo2_CQ_WW_CW_2005_9A4MN".
std::string CaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  std::string name(NotedLogs()[info.param].file);
  name = name.substr(0, name.find('.'));
  // The cast matters because isalnum is undefined for negative values, which a plain char may
  // hold.
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

class DetectThenConvert : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DetectThenConvert, KeepsEveryContactWithItsCallAndNothingElse) {
  const NotedLog& log = NotedLogs()[GetParam()];
  const Outcome outcome = DetectAndConvert(log);
  if (!log.lacks.empty()) {
    // Nothing to convert until the user gives what the log lacks, and the
    // detection says what that is.
    for (const std::string_view what : log.lacks) {
      // The entries of lacks are the opening words of the converter's message: "the year" looks
      // for "the year was not found".
      EXPECT_NE(outcome.messages.find(std::string(what) + " was not found"), std::string::npos)
          << what << "\n" << outcome.messages;
    }
    EXPECT_EQ(outcome.wrongCall + outcome.fromOthers, 0u) << outcome.firstFault;
    return;
  }
  EXPECT_EQ(outcome.kept, outcome.contacts) << outcome.firstFault << "\n" << outcome.messages;
  EXPECT_EQ(outcome.wrongCall, 0u) << outcome.firstFault;
  // Needs its own check, because an extra record from a header or total line does not lower kept.
  EXPECT_EQ(outcome.fromOthers, 0u) << outcome.firstFault;
}

std::vector<std::size_t> EveryLog() {
  std::vector<std::size_t> logs(NotedLogs().size());
  for (std::size_t i = 0; i < logs.size(); ++i) logs[i] = i;
  return logs;
}

INSTANTIATE_TEST_SUITE_P(BothCorpora, DetectThenConvert, ::testing::ValuesIn(EveryLog()), CaseName);

// The share of contacts kept over all the logs, for the record.
TEST(DetectThenConvertTotals, KeepsEveryContact) {
  std::size_t contacts = 0;
  std::size_t kept = 0;
  std::size_t wrong = 0;
  std::size_t others = 0;
  std::size_t lacking = 0;
  for (const NotedLog& log : NotedLogs()) {
    const Outcome outcome = DetectAndConvert(log);
    // Contacts of a log that lacks something count as waiting, not as lost. If the run stops
    // before any record, the 27 contacts of a log noted as Lines(2, 28) add 27 here.
    if (!log.lacks.empty()) lacking += outcome.contacts - outcome.kept;
    std::cout << log.corpus << "/" << log.file << ": " << outcome.kept << " of " << outcome.contacts
              << " contacts kept, " << outcome.wrongCall << " wrong calls, " << outcome.fromOthers
              << " records from other lines\n";
    contacts += outcome.contacts;
    kept += outcome.kept;
    wrong += outcome.wrongCall;
    others += outcome.fromOthers;
  }
  std::cout << "All logs: " << kept << " of " << contacts << " contacts kept (" << lacking
            << " wait for what their log lacks), " << wrong << " wrong calls, " << others
            << " records from other lines\n";
  // For logs that lack something the two terms add up to their contacts by construction, so this
  // fails only when some other log loses a contact.
  EXPECT_EQ(kept + lacking, contacts);
  EXPECT_EQ(wrong + others, 0u);
}

}  // namespace
}  // namespace quenlo
