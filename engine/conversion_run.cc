#include "engine/conversion_run.h"

#include <cerrno>
#include <filesystem>

#include "engine/adif_writer.h"
#include "engine/conversion_pool.h"
#include "engine/output_file.h"
#include "engine/output_paths.h"

namespace quenlo {
namespace {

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
  // Each message is made once, from the table: "Range of DAY is not set correctly!".
  static const FieldArray<std::string> kMessages = [] {
    FieldArray<std::string> messages;
    for (const FieldRow& row : kFields) messages[row.field] = "Range of " + std::string(row.checkName) + " is not set correctly!";
    return messages;
  }();
  const ConversionChoices& choices = settings.choices;
  const auto set = [&settings](Field field) { return FieldIsSet(settings, field); };
  for (const FieldRow& row : kFields) {
    bool missing = false;
    switch (row.requirement) {
      case Requirement::kOptional:
        break;
      case Requirement::kAlways:
        missing = !set(row.field);
        break;
      case Requirement::kUnlessFixedDate:
        missing = choices.dateFromFile && !set(Field::kDate) && !set(row.field);
        break;
      case Requirement::kUnlessFixedBand:
        missing = !choices.bandChoice && !set(Field::kBand) && !set(Field::kFrequency);
        break;
      case Requirement::kUnlessFixedMode:
        missing = !choices.modeChoice && !set(row.field);
        break;
    }
    if (missing) return kMessages[row.field].c_str();
  }
  return nullptr;
}

RunResult RunConversion(const ConversionSettings& given, LineSource& lines, RunReporter& reporter,
                        RunOptions options) {
  RunResult result;
  if (given.sourcePath.empty()) {
    reporter.ShowError("No source file set!");
    return result;
  }
  OutputPaths paths = DeriveOutputPaths(given.sourcePath);
  if (const char* message = MissingRangeMessage(given)) {
    reporter.ShowError(message);
    return result;
  }
  if (given.choices.dateFromFile && FieldIsSet(given, Field::kDate) && !given.choices.dateFormat.hasYear() &&
      given.choices.fixedYear == 0) {
    reporter.ShowError("The date format \"" + std::string(given.choices.dateFormat.text()) +
                       "\" has no year: give the year of the log as the fixed year (--fixed-year).");
    return result;
  }
  RunFailure fail(reporter, result);
  ConversionSettings settings = given;
  // "auto": with typed texts of plain ASCII, which every encoding holds
  // alike, the encoding is found only once a line needs it (a log of plain
  // ASCII never does); otherwise now, as the typed texts must fit it.
  ConversionPool::EncodingFinder find_encoding;
  const auto sniff = [&path = settings.sourcePath](Encoding& encoding) {
    const std::optional<Encoding> found = SniffFileEncoding(path);
    if (!found) return FileError("read", path, errno);
    encoding = *found;
    return Status::Ok();
  };
  if (!settings.source.encoding && TypedTextsAreAscii(settings)) {
    find_encoding = sniff;
  } else {
    if (!settings.source.encoding) {
      Encoding found = Encoding::kWindows1252;
      if (Status s = sniff(found); !s.ok()) return fail(s);
      settings.source.encoding = found;
    }
    if (const std::string message = TypedTextsMessage(settings.choices, *settings.source.encoding);
        !message.empty()) {
      reporter.ShowError(message);
      return result;
    }
  }
  AvoidSource(paths.adifPath, settings.sourcePath);
  AvoidSource(paths.badPath, settings.sourcePath);

  OutputFile bad_file;
  OutputFile adif_file;
  if (Status s = bad_file.Create(paths.badPath); !s.ok()) return fail(s);
  if (Status s = adif_file.Create(paths.adifPath); !s.ok()) return fail(s);
  if (Status s = adif_file.WriteLine(kAdifHeaderLine); !s.ok()) return fail(s);
  if (Status s = adif_file.WriteLine(kEndOfHeader); !s.ok()) return fail(s);

  ConversionSummary& summary = result.summary;
  reporter.ShowProgress(0, lines.ProgressTotal());
  ConversionPool pool(settings, lines, options.threads, options.ascii, std::move(find_encoding));
  std::uint64_t lines_before = 0;  // lines of the pieces before this one
  while (const ConvertedPiece* piece = pool.Next()) {
    if (Status s = adif_file.WriteLines(piece->adifText); !s.ok()) return fail(s);
    if (Status s = bad_file.WriteLines(piece->badText); !s.ok()) return fail(s);
    // Bad and noted lines are reported in line order.
    auto noted = piece->notedLines.begin();
    const auto show_notes_before = [&](std::uint64_t index) {
      for (; noted != piece->notedLines.end() && noted->index < index; ++noted) {
        reporter.ShowNotes(lines_before + noted->index + 1, piece->NotedLineText(*noted), piece->Problems(*noted));
      }
    };
    for (const ConvertedPiece::ReportedLine& bad : piece->badLines) {
      show_notes_before(bad.index);
      reporter.ShowBadLine(lines_before + bad.index + 1, piece->BadLineText(bad), piece->Problems(bad));
    }
    show_notes_before(piece->lineCount);
    lines_before += piece->lineCount;
    summary.badCount += piece->badLines.size();
    summary.goodCount = lines_before - summary.badCount;
    reporter.ShowProgress(piece->progressDone, lines.ProgressTotal());
    if (reporter.StopRequested()) {
      reporter.HideProgress();
      result.outcome = RunOutcome::kStopped;
      return result;
    }
  }
  if (Status s = pool.status(); !s.ok()) return fail(s);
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
