#ifndef QUENLO_ENGINE_CONVERSION_RUN_H_
#define QUENLO_ENGINE_CONVERSION_RUN_H_

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_settings.h"
#include "engine/line_source.h"
#include "engine/record_format.h"
#include "engine/run_reporter.h"

namespace quenlo {

// What a completed run wrote.
struct ConversionSummary {
  std::uint64_t goodCount = 0;  // records in the ADIF file
  std::uint64_t badCount = 0;   // lines in the bad-lines file
  std::string adifPath;
  std::string badPath;
  AdifForm form = AdifForm::kAdif3;
  // Bad lines that hold no contact at all: without the line prefix, or blank.
  std::uint64_t noContactCount = 0;
  // Values written otherwise than the log has them: in ASCII letters, by a
  // mode label.
  std::uint64_t changedCount = 0;
  // Each mode ADIF does not know, by its note (`"DG" is no ADIF mode; map
  // it with --mode-label DG=FT8`), and the records that have it, in the
  // order the log first has them.
  std::vector<std::pair<std::string, std::uint64_t>> unknownModes;
};

enum class RunOutcome {
  kCompleted,  // every line is in one of the two files; the summary was shown
  kRefused,    // a check failed before any file was touched; its message was shown
  kFailed,     // a file could not be read or written; earlier outputs are unchanged
  kStopped,    // the user stopped it; earlier outputs are unchanged
};

struct RunResult {
  RunOutcome outcome = RunOutcome::kRefused;
  ConversionSummary summary;  // meaningful when completed
};

// How a run goes about its work, beyond the settings.
struct RunOptions {
  // Writes the letters in ASCII when the settings ask for it.
  const AsciiTransliterator* ascii = nullptr;
  // Workers converting blocks of lines; 0 for one per core (see ConversionPool).
  unsigned threads = 0;
  // Writes ADX when the settings ask for it; without, such a run is refused.
  const RecordFormat* adx = nullptr;
  // When the ADIF 3 header says the file was made; none: now.
  std::optional<std::chrono::system_clock::time_point> created = std::nullopt;
};

// The whole conversion: checks the source path and the required columns,
// finds the log's encoding when it is "auto" (reading the source file), checks
// that the typed texts fit it, converts every line into an ADIF record or a
// bad line, writes both files beside the source and shows the summary. Never
// replaces the source file. A UTF-8 byte-order mark is not part of the first
// line. The lines are converted in blocks on options.threads workers and
// written in source order; progress is shown and a stop is asked for after
// each block.
RunResult RunConversion(const ConversionSettings& settings, LineSource& lines, RunReporter& reporter,
                        RunOptions options = {});

// The message of a failed check, or nullptr when every required column is set.
[[nodiscard]] const char* MissingRangeMessage(const ConversionSettings& settings);

// The text shown at the end of a completed run: the two counts and paths;
// in adif3 also, where there are any, the bad lines that are no contacts,
// the values changed, and each mode ADIF does not know.
[[nodiscard]] std::string SummaryMessage(const ConversionSummary& summary);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CONVERSION_RUN_H_
