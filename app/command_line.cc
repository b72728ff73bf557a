#include "app/command_line.h"

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/command_line_request.h"
#include "app/terminal_reporter.h"
#include "adx/adx_format.h"
#include "engine/conversion_run.h"
#include "engine/detect/layout_detection.h"
#include "engine/detect/missing_fields.h"
#include "engine/line_reader.h"
#include "engine/text_encoding.h"
#include "layout/detected_layout_file.h"
#include "layout/layout_file.h"
#include "transliteration/icu_transliterator.h"

namespace quenlo {
namespace {

// What a request ends with: nothing to say (exit 0), or a failure.
using Outcome = std::optional<Failure>;

Failure FileFailure(const Status& status) { return {kExitFileError, status.message()}; }

// The one place a failure becomes a message and an exit code.
int Report(const Failure& failure) {
  std::cerr << failure.message << '\n';
  if (failure.showHelpHint) std::cerr << "Run with --help for more information.\n";
  return failure.exitCode;
}

// A source that cannot even be looked at (a name too long, a folder that
// cannot be searched) is left to opening, which says why.
bool IsMissing(const std::string& source) {
  std::error_code unknown;
  return !std::filesystem::exists(source, unknown) && !unknown;
}

Outcome Detect(const DetectRequest& request) {
  if (IsMissing(request.source)) return Failure{kExitUsage, MissingFileMessage(request.source)};
  LineReader lines;
  if (Status status = lines.Open(request.source); !status.ok()) return FileFailure(status);
  // A UTF-8 log is detected in characters, as it will be converted.
  const DetectedLayout detected =
      DetectLayout(lines, SniffFileEncoding(request.source).value_or(Encoding::kWindows1252));
  if (!lines.status().ok()) return FileFailure(lines.status());
  if (detected.contactLines == 0) {
    return Failure{kExitUsage, "quenlo-convert: no line of \"" + request.source +
                                   "\" looks like a contact, so no layout was detected; mark the columns by hand"};
  }
  // A run with this layout would stop at once: say so now, and why.
  for (const MissingField& missing : MissingFields(detected)) {
    std::cerr << "quenlo-convert: " << missing.what << " was not found in \"" << request.source
              << "\": " << missing.advice << '\n';
  }
  const std::string text =
      FormatDetectedLayout(detected, std::filesystem::path(request.source).filename().string());
  if (request.saveLayout.empty()) {
    std::cout << text;
    return std::nullopt;
  }
  if (Status status = WriteLayoutText(request.saveLayout, text); !status.ok()) return FileFailure(status);
  return std::nullopt;
}

int ExitCode(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::kCompleted:
      return 0;
    case RunOutcome::kRefused:
      return kExitUsage;
    case RunOutcome::kFailed:
    case RunOutcome::kStopped:
      return kExitFileError;
  }
  return kExitFileError;
}

// The run shows its own messages through the reporter; what is left is the
// exit code.
int Convert(ConvertRequest request) {
  ConversionSettings& settings = request.settings;
  const std::string& source = settings.sourcePath;
  if (!request.saveLayout.empty()) {
    if (Status status = WriteLayoutFile(request.saveLayout, settings); !status.ok()) {
      return Report(FileFailure(status));
    }
    if (source.empty()) return 0;
  }
  // With --explain, "auto" is found here, so the explanations can show the
  // log's letters; without, the run finds it only if a line needs it. A
  // source that cannot be read is left to opening, which says why.
  if (request.explain && !settings.source.encoding && !source.empty()) {
    settings.source.encoding = SniffFileEncoding(source);
  }
  TerminalReporter reporter(source, request.explain, settings.source.encoding.value_or(Encoding::kWindows1252));
  // ADIF 3's tagged form is ASCII.
  const std::unique_ptr<AsciiTransliterator> ascii =
      WritesAsciiLetters(settings.choices) ? MakeIcuTransliterator() : nullptr;
  const std::unique_ptr<RecordFormat> adx = MakeAdxFormat();
  LineReader lines;
  if (!source.empty()) {
    if (IsMissing(source)) return Report({kExitUsage, MissingFileMessage(source)});
    if (Status status = lines.Open(source); !status.ok()) return Report(FileFailure(status));
  }
  return ExitCode(RunConversion(settings, lines, reporter,
                                {.ascii = ascii.get(), .threads = request.threads, .adx = adx.get(),
                                 .created = request.created})
                      .outcome);
}

int Run(int argc, const char* const* argv) {
  Request request = ParseCommandLine(argc, argv);
  if (const auto* finished = std::get_if<Finished>(&request)) return finished->exitCode;
  if (const auto* failure = std::get_if<Failure>(&request)) return Report(*failure);
  if (const auto* detect = std::get_if<DetectRequest>(&request)) {
    const Outcome outcome = Detect(*detect);
    return outcome ? Report(*outcome) : 0;
  }
  return Convert(std::get<ConvertRequest>(std::move(request)));
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
  // An exception (no memory left for a line of gigabytes) still unwinds the
  // run, which removes its temporary files, and ends with a message.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Report({kExitFileError, "There is not enough memory for this. Close other programs, then try again."});
  } catch (const std::exception& error) {
    return Report({kExitFileError, std::string("quenlo-convert: ") + error.what()});
  }
}

}  // namespace quenlo
