// A whole run over any log with any settings a front end can give. The input
// is a settings block, three typed texts, then the log:
//
//   byte 0      flags: 1 date from the file, 2 "hh:mm", 4 MHz, 8 delete SRX
//               spaces, 16/32 STX source (of three), 64/128 source name (of
//               four: log.txt, log.adi, log.bad, log)
//   byte 1, 2   band and mode choice, each modulo its list
//   byte 3      1 fixed report sent, 2 fixed report received, the rest the
//               reader's chunk size (0: the usual one), which modulo 3 also
//               gives the threads beyond one that convert
//   byte 4-6    the fixed date: year 1000 + bytes 4-5 modulo 9000, byte 6 the
//               month and (with the year's day count) the day
//   byte 7-36   fifteen columns in the order of the field table, two bytes each:
//               start, then width (0: start only, so not set; 255: to the
//               end of any line; from 128 up: the end left of the start);
//               start 254 leaves both boundaries empty, 255 lies far beyond
//               every line
//   byte 37-39  lengths (modulo 16) of the typed STX, the comment for all
//               records and the operator, whose bytes follow
//
// The run must complete, or refuse before touching any file; every line must
// be in exactly one output in order, every record sound by its tag lengths,
// and no temporary file may stay.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "engine/adif_record_check.h"
#include "engine/choices.h"
#include "engine/conversion_run.h"
#include "engine/line_converter.h"
#include "engine/line_reader.h"
#include "engine/recording_reporter.h"
#include "engine/text_encoding.h"
#include "fuzz/fuzz_support.h"

namespace quenlo {
namespace {

// The source's name, the reader's chunk size and the threads; then two bytes
// for each choice and two for each column.
constexpr std::size_t kRunBytes = 2;
constexpr std::size_t kSettingsSize = kRunBytes + 2 * kChoiceCount + 2 * kFieldCount;
constexpr std::array<const char*, 4> kSourceNames = {"log.txt", "log.adi", "log.bad", "log"};

ColumnRange Column(std::uint8_t start, std::uint8_t width) {
  if (start == 254) return {};
  const std::size_t from = start == 255 ? 1000000 : start;
  if (width == 255) return {from, std::numeric_limits<std::size_t>::max()};
  if (width >= 128) return {from, from - std::min<std::size_t>(from, width - 128)};
  return {from, from + width};
}

// Typed texts hold no line end: no box or option of a front end gives one
// that would break a record over two lines.
std::string TypedText(std::string_view& rest, std::size_t length) {
  std::string text(rest.substr(0, length));
  rest.remove_prefix(text.size());
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

// The text a choice is given from its two bytes: a name from its list, a
// date or "from file", or a typed text of up to 15 bytes taken from rest.
std::string ChoiceText(const ChoiceRow& row, std::uint8_t b0, std::uint8_t b1, std::string_view& rest) {
  if (row.kind == ChoiceValueKind::kDate) {
    if (b0 & 1) return "from file";
    const std::chrono::year year(1999 + (b0 >> 1) % 8);
    const std::chrono::month month(1 + b1 % 12);
    const unsigned last_day = static_cast<unsigned>((year / month / std::chrono::last).day());
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(year), static_cast<unsigned>(month),
                  1 + (b1 / 12u + (b0 >> 4)) % last_day);
    return text;
  }
  ConversionSettings probe;
  const std::optional<ChoiceError> list = row.read("\x01", probe);
  if (list && !list->accepted.empty()) return std::string(list->accepted[(b0 << 8 | b1) % list->accepted.size()]);
  return TypedText(rest, b0 % 16);
}

ConversionSettings Settings(const std::uint8_t* b, std::string_view& rest) {
  ConversionSettings s;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    s.columns[kFields[i].field] = Column(b[2 * kChoiceCount + 2 * i], b[2 * kChoiceCount + 2 * i + 1]);
  }
  // The source's own shape is the line cutter fuzzer's.
  for (const ChoiceRow& row : kChoices) {
    if (row.section != ChoiceSection::kChoices) continue;
    const std::size_t at = 2 * static_cast<std::size_t>(row.choice);
    (void)row.read(ChoiceText(row, b[at], b[at + 1], rest), s);
  }
  s.choices.adifForm = AdifForm::kClassic;  // the header and records the checks below read
  s.choices.outputFormat = OutputFormat::kAdi;  // ADX is written outside the engine
  return s;
}

std::size_t FileCount(const std::filesystem::path& folder) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

}  // namespace
}  // namespace quenlo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quenlo;
  if (size < kSettingsSize) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + kSettingsSize, size - kSettingsSize);
  ConversionSettings settings = Settings(data + kRunBytes, rest);
  const std::string_view log = rest;
  const ScratchFolder folder;
  const std::filesystem::path source = folder.path() / kSourceNames[data[0] % kSourceNames.size()];
  WriteFile(source, log);
  settings.sourcePath = source.string();

  // The encoding the run finds for itself; the lines are checked with it.
  const std::optional<Encoding> encoding = SniffFileEncoding(settings.sourcePath);
  FUZZ_CHECK(encoding.has_value(), "cannot read the log");

  const std::size_t chunk_size = data[1] >> 2;
  LineReader reader(chunk_size == 0 ? LineReader::kChunkSize : chunk_size);
  FUZZ_CHECK(reader.Open(settings.sourcePath).ok(), "cannot open the log");
  RecordingReporter reporter;
  const RunResult result = RunConversion(settings, reader, reporter, {.threads = static_cast<unsigned>(1 + chunk_size % 3)});
  FUZZ_CHECK(ReadFile(source) == log, "the log was changed");

  const bool date_without_year = settings.choices.dateFromFile && FieldIsSet(settings, Field::kDate) &&
                                 !settings.choices.dateFormat.hasYear() && settings.choices.fixedYear == 0;
  if (MissingRangeMessage(settings) || !TypedTextsMessage(settings.choices, *encoding).empty() || date_without_year) {
    FUZZ_CHECK(result.outcome == RunOutcome::kRefused, "a run without its columns or typed texts did not stop");
    FUZZ_CHECK(FileCount(folder.path()) == 1, "a refused run left a file");
    return 0;
  }
  settings.source.encoding = encoding;
  FUZZ_CHECK(result.outcome == RunOutcome::kCompleted, "the run did not complete");
  FUZZ_CHECK(reporter.errors.empty(), "the run showed an error");
  FUZZ_CHECK(FileCount(folder.path()) == 3, "a temporary file stayed");

  std::vector<std::string> lines = ReferenceLines(log);
  if (*encoding == Encoding::kUtf8 && lines[0].starts_with(kByteOrderMark)) lines[0].erase(0, kByteOrderMark.size());
  const std::string adif_bytes = ReadFile(result.summary.adifPath);
  const std::string bad_bytes = ReadFile(result.summary.badPath);
  std::vector<std::string_view> adif, bad;
  FUZZ_CHECK(SplitOutputLines(adif_bytes, adif) && SplitOutputLines(bad_bytes, bad), "an output line has no end");
  FUZZ_CHECK(adif.size() >= 2 && adif[0] == kAdifHeaderLine && adif[1] == kEndOfHeader, "no ADIF header");
  FUZZ_CHECK(result.summary.goodCount + result.summary.badCount == lines.size(), "counts do not add up");
  FUZZ_CHECK(result.summary.goodCount == adif.size() - 2 && result.summary.badCount == bad.size(),
             "counts differ from the files");

  std::size_t next_record = 2, next_bad = 0;
  LineConverter converter(settings);
  std::vector<AdifTag> tags;
  std::string written;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LineRecord& record = converter.Convert(lines[i]);
    if (record.recordValid()) {
      written.clear();
      AppendAdifRecord(record, written);
      FUZZ_CHECK(next_record < adif.size() && adif[next_record] == written, "a record is missing or out of order");
      FUZZ_CHECK(CheckRecord(adif[next_record++], tags).empty(), "a record is not sound");
    } else {
      FUZZ_CHECK(next_bad < bad.size() && bad[next_bad] == lines[i], "a bad line is missing, changed or out of order");
      FUZZ_CHECK(next_bad < reporter.bad_lines.size() && reporter.bad_lines[next_bad].number == i + 1 &&
                     reporter.bad_lines[next_bad].problems == Explained(record.problems()),
                 "a bad line was not reported with its number and reasons");
      ++next_bad;
    }
  }
  return 0;
}
