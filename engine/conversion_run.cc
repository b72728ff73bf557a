#include "engine/conversion_run.h"

#include <filesystem>

#include "engine/adif_tag.h"
#include "engine/band_frequency_fields.h"
#include "engine/date_time_fields.h"
#include "engine/mode_call_report_fields.h"
#include "engine/output_file.h"
#include "engine/output_paths.h"
#include "engine/text_fields.h"

namespace quenlo {
namespace {

constexpr std::uint64_t kLinesPerProgressStep = 1 << 12;

bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// An output that is the source under another spelling (letter case on a
// file system that ignores it, a link) gets "1" appended until it is not.
void AvoidSource(std::string& path, const std::string& source) {
  while (IsSameFile(path, source)) path += '1';
}

class RunFailure {
 public:
  RunFailure(RunReporter& reporter, RunResult& result) : reporter_(reporter), result_(result) {}
  RunResult& operator()(const Status& status) {
    reporter_.HideProgress();
    reporter_.ShowError(status.message());
    result_.outcome = RunOutcome::kFailed;
    return result_;
  }

 private:
  RunReporter& reporter_;
  RunResult& result_;
};

}  // namespace

const char* MissingRangeMessage(const ConversionSettings& settings) {
  if (settings.dateFromFile) {
    if (!RangeIsSet(settings.dayRange)) return "Range of DAY is not set correctly!";
    if (!RangeIsSet(settings.monthRange)) return "Range of MONTH is not set correctly!";
    if (!RangeIsSet(settings.yearRange)) return "Range of YEAR is not set correctly!";
  }
  if (!RangeIsSet(settings.timeRange)) return "Range of TIME is not set correctly!";
  if (!RangeIsSet(settings.callRange)) return "Range of CALL is not set correctly!";
  if (settings.bandChoice == kFromFile && !RangeIsSet(settings.bandRange) && !RangeIsSet(settings.frequencyRange)) {
    return "Range of BAND or FREQ is not set correctly!";
  }
  if (settings.modeChoice == kFromFile && !RangeIsSet(settings.modeRange)) return "Range of MODE is not set correctly!";
  return nullptr;
}

void ConvertLine(const ConversionSettings& settings, std::string_view line, LineState& state) {
  state.StartLine(line);
  AppendQsoDate(settings, state);
  AppendTimeOn(settings, state);
  AppendMode(settings, state);
  AppendCall(settings, state);
  AppendReport(kReportSent, settings.rstSentChoice, settings.rstSentRange, state);
  AppendReport(kReportReceived, settings.rstRcvdChoice, settings.rstRcvdRange, state);
  AppendTrimmedField("NAME", settings.nameRange, state);
  AppendTrimmedField("QTH", settings.qthRange, state);
  AppendBandAndFrequency(settings, state);
  AppendSrx(settings, state);
  AppendStx(settings, state);
  AppendComment(settings, state);
  AppendOperator(settings, state);
  state.RecordText += kEndOfRecord;
}

RunResult RunConversion(const ConversionSettings& settings, LineSource& lines, RunReporter& reporter) {
  RunResult result;
  if (settings.sourcePath.empty()) {
    reporter.ShowError("No source file set!");
    return result;
  }
  OutputPaths paths = DeriveOutputPaths(settings.sourcePath);
  if (const char* message = MissingRangeMessage(settings)) {
    reporter.ShowError(message);
    return result;
  }
  AvoidSource(paths.adifPath, settings.sourcePath);
  AvoidSource(paths.badPath, settings.sourcePath);

  RunFailure fail(reporter, result);
  OutputFile bad_file;
  OutputFile adif_file;
  if (Status s = bad_file.Create(paths.badPath); !s.ok()) return fail(s);
  if (Status s = adif_file.Create(paths.adifPath); !s.ok()) return fail(s);
  if (Status s = adif_file.WriteLine(kAdifHeaderLine); !s.ok()) return fail(s);
  if (Status s = adif_file.WriteLine(kEndOfHeader); !s.ok()) return fail(s);

  ConversionSummary& summary = result.summary;
  reporter.ShowProgress(0, lines.ProgressTotal());
  LineState state;
  while (const std::optional<std::string_view> line = lines.NextLine()) {
    ConvertLine(settings, *line, state);
    if (state.recordValid) {
      if (Status s = adif_file.WriteLine(state.RecordText); !s.ok()) return fail(s);
      ++summary.goodCount;
    } else {
      if (Status s = bad_file.WriteLine(*line); !s.ok()) return fail(s);
      ++summary.badCount;
    }
    if ((summary.goodCount + summary.badCount) % kLinesPerProgressStep == 0) {
      reporter.ShowProgress(lines.ProgressDone(), lines.ProgressTotal());
    }
  }
  if (Status s = lines.status(); !s.ok()) return fail(s);
  if (Status s = adif_file.Close(); !s.ok()) return fail(s);
  if (Status s = bad_file.Close(); !s.ok()) return fail(s);
  if (Status s = bad_file.MoveIntoPlace(); !s.ok()) return fail(s);
  if (Status s = adif_file.MoveIntoPlace(); !s.ok()) return fail(s);

  summary.adifPath = std::move(paths.adifPath);
  summary.badPath = std::move(paths.badPath);
  result.outcome = RunOutcome::kCompleted;
  reporter.HideProgress();
  reporter.ShowInformation(SummaryMessage(summary));
  return result;
}

std::string SummaryMessage(const ConversionSummary& summary) {
  return "End of conversion!\n" + std::to_string(summary.goodCount) + " recors are saved in \"" + summary.adifPath +
         "\" file.\n" + std::to_string(summary.badCount) + " records with bad data are saved in \"" +
         summary.badPath + " file.";
}

}  // namespace quenlo
