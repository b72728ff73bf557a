/*
 * Drives one conversion from a line source into two output files, the ADIF records and the bad
 * lines. RunConversion goes through its checks before it creates any output, settles the encoding,
 * the paths and the header, then loops over the pieces a ConversionPool hands out, writing each
 * and reporting its bad and noted lines. The outputs are moved into place after the last piece is
 * written and both are closed, so a stop or failure inside the loop leaves the earlier files
 * alone. Counts gather in the summary of the RunResult, which SummaryMessage turns into the
 * closing text.
 */
#include "engine/conversion_run.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/adif_append.h"
#include "engine/adif_writer.h"
#include "engine/choices.h"
#include "engine/cabrillo_header.h"
#include "engine/conversion_pool.h"
#include "engine/output_file.h"
#include "engine/output_paths.h"

namespace quenlo {
namespace {

// The overload with an error code does not throw and gives false on an error, so a path that does
// not exist yet counts as a different file.
bool IsSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

// An output that is the source under another spelling (letter case on a
// file system that ignores it, a link) gets "1" appended until it is not.
void AvoidSource(std::string& path, const std::string& source) {
  while (IsSameFile(path, source)) path += '1';
}

// A bad line that holds no contact: one without the line prefix, or blank.
bool IsNoContact(std::string_view line, std::span<const Problem> problems) {
  // An empty line counts as blank too, as all_of is true for an empty range.
  if (std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; })) return true;
  return std::any_of(problems.begin(), problems.end(),
                     [](const Problem& problem) { return problem.part == "line prefix"; });
}

// Counts the notes of a good line for the summary.
void CountNotes(std::span<const Problem> notes, ConversionSummary& summary) {
  // Each note counts by itself: a line with two changed values adds 2 to changedCount. Notes on an
  // unknown mode are kept out of that count and grouped instead.
  for (const Problem& note : notes) {
    if (note.part != kUnknownMode) {
      ++summary.changedCount;
      continue;
    }
    auto& modes = summary.unknownModes;
    // Modes are grouped by the full text of the note, and a new one goes to the end, which keeps
    // them in the order of first appearance. Three records with the same unknown mode give one
    // entry with the count 3.
    const auto known = std::find_if(modes.begin(), modes.end(), [&note](const auto& mode) { return mode.first == note.reason; });
    if (known == modes.end()) {
      modes.emplace_back(note.reason, 1);
    } else {
      ++known->second;
    }
  }
}

// Lets each failing step of the run end with "return fail(s)": it hides the progress, shows the
// message and marks the result as failed. It holds references, so it must not outlive the reporter
// and the result.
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

// Walks the field table in its order, so with several columns missing the first such row decides
// the message. The pointer returned leads into a static table and stays valid after the call.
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
        // A part of the date is needed only when the date comes from the file and no column holds
        // the whole date.
        missing = choices.dateFromFile && !set(Field::kDate) && !set(row.field);
        break;
      case Requirement::kUnlessFixedBand:
        // Either column is enough, as the band can come from the frequency, so both are looked at
        // whichever row has this requirement.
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
  // The outcome starts as kRefused, so a check that fails only has to show its message and return
  // the result as it is.
  RunResult result;
  if (given.sourcePath.empty()) {
    reporter.ShowError("No source file set!");
    return result;
  }
  const bool adx = given.choices.outputFormat == OutputFormat::kAdx;
  OutputPaths paths = DeriveOutputPaths(given.sourcePath, adx ? "adx" : "adi");
  if (const char* message = MissingRangeMessage(given)) {
    reporter.ShowError(message);
    return result;
  }
  // A fixedYear of 0 means that none was given. Without a year from either the format or the
  // settings, the date column cannot give a full date.
  if (given.choices.dateFromFile && FieldIsSet(given, Field::kDate) && !given.choices.dateFormat.hasYear() &&
      given.choices.fixedYear == 0) {
    reporter.ShowError("The date format \"" + std::string(given.choices.dateFormat.text()) +
                       "\" has no year: give the year of the log as the fixed year (--fixed-year).");
    return result;
  }
  if (adx && given.choices.adifForm != AdifForm::kAdif3) {
    reporter.ShowError("ADX is a form of ADIF 3: choose adif3, or write the classic records as .adi.");
    return result;
  }
  if (adx && !options.adx) {
    reporter.ShowError("This program writes no ADX; write .adi instead.");
    return result;
  }
  // Non-null only for an ADX run. From here on this pointer, not the output format, decides the
  // header, the footer and how the pool writes records.
  const RecordFormat* const format = adx ? options.adx : nullptr;
  if (!given.output.adifPath.empty()) paths.adifPath = given.output.adifPath;
  if (!given.output.badPath.empty()) paths.badPath = given.output.badPath;
  RunFailure fail(reporter, result);
  // A copy, because the own station and the encoding found are filled in below while the caller's
  // settings stay untouched.
  ConversionSettings settings = given;
  const bool adif3 = settings.choices.adifForm == AdifForm::kAdif3;
  // The own station of a Cabrillo log stands in its header, before the
  // contacts: read once here, it reaches every block as a choice.
  if (adif3) FillOwnStation(ReadCabrilloHeader(settings.sourcePath), settings.choices);
  // "auto": with typed texts of plain ASCII, which every encoding holds
  // alike, the encoding is found only once a line needs it (a log of plain
  // ASCII never does); otherwise now, as the typed texts must fit it.
  ConversionPool::EncodingFinder find_encoding;
  // Holds a reference to the path inside the local settings. The pool may call it late, from
  // within Next, which works because settings is declared before the pool and so outlives it.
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
  // Both paths must be final before they are compared below, since an added "1" can make them
  // equal: with the source log.adi the records go to log.adi1, which may be the name given for the
  // bad lines.
  AvoidSource(paths.adifPath, settings.sourcePath);
  AvoidSource(paths.badPath, settings.sourcePath);
  // The first test finds one existing file under two spellings. The second is needed when neither
  // file exists yet, as IsSameFile then gives false even for equal paths.
  if (IsSameFile(paths.adifPath, paths.badPath) || paths.adifPath == paths.badPath) {
    reporter.ShowError("The ADIF file and the bad-lines file are both \"" + paths.adifPath +
                       "\". Name another file for one of them.");
    return result;
  }

  std::string kept;  // the header and records of the file added to
  if (settings.output.append) {
    // The earlier file is read before the new output is created and written.
    if (Status s = ReadForAppending(paths.adifPath, settings.choices.adifForm, format, kept); !s.ok()) return fail(s);
  }
  // Text kept from an earlier file brings its own header. A new header is made only when there is
  // none, be it because nothing is appended or because nothing was kept.
  if (kept.empty()) {
    const auto created = options.created.value_or(std::chrono::system_clock::now());
    kept = format ? format->Header(created) : AdifHeader(settings.choices.adifForm, created);
  }

  OutputFile bad_file;
  OutputFile adif_file;
  if (Status s = bad_file.Create(paths.badPath); !s.ok()) return fail(s);
  if (Status s = adif_file.Create(paths.adifPath); !s.ok()) return fail(s);
  if (Status s = adif_file.WriteLines(kept); !s.ok()) return fail(s);
  kept = std::string();

  ConversionSummary& summary = result.summary;
  summary.form = settings.choices.adifForm;
  reporter.ShowProgress(0, lines.ProgressTotal());
  ConversionPool pool(settings, lines, options.threads, options.ascii, std::move(find_encoding), format);
  std::uint64_t lines_before = 0;  // lines of the pieces before this one
  while (const ConvertedPiece* piece = pool.Next()) {
    if (Status s = adif_file.WriteLines(piece->adifText); !s.ok()) return fail(s);
    if (Status s = bad_file.WriteLines(piece->badText); !s.ok()) return fail(s);
    // Bad and noted lines are reported in line order.
    auto noted = piece->notedLines.begin();
    // Merges two lists that are each in line order. The iterator keeps its place between calls, so
    // each note is shown once: with notes at 1 and 5 and a bad line at 3, the order is 1, 3, 5.
    const auto show_notes_before = [&](std::uint64_t index) {
      for (; noted != piece->notedLines.end() && noted->index < index; ++noted) {
        CountNotes(piece->Problems(*noted), summary);
        reporter.ShowNotes(lines_before + noted->index + 1, piece->NotedLineText(*noted), piece->Problems(*noted));
      }
    };
    for (const ConvertedPiece::ReportedLine& bad : piece->badLines) {
      show_notes_before(bad.index);
      if (IsNoContact(piece->BadLineText(bad), piece->Problems(bad))) ++summary.noContactCount;
      reporter.ShowBadLine(lines_before + bad.index + 1, piece->BadLineText(bad), piece->Problems(bad));
    }
    // Shows the notes after the last bad line, or all of them when the piece has no bad line.
    show_notes_before(piece->lineCount);
    // Raised only after the piece is reported, since the line numbers above build on the old
    // value.
    lines_before += piece->lineCount;
    summary.badCount += piece->badLines.size();
    // Derived rather than counted: each line that is not bad is a record. 500 lines with 20 bad
    // ones give 480.
    summary.goodCount = lines_before - summary.badCount;
    reporter.ShowProgress(piece->progressDone, lines.ProgressTotal());
    if (reporter.StopRequested()) {
      reporter.HideProgress();
      result.outcome = RunOutcome::kStopped;
      return result;
    }
  }
  // Next gives null at the end and also after a failure, so both statuses must be checked before
  // the outputs may replace anything.
  if (Status s = pool.status(); !s.ok()) return fail(s);
  if (Status s = lines.status(); !s.ok()) return fail(s);
  if (format) {
    if (Status s = adif_file.WriteLines(format->Footer()); !s.ok()) return fail(s);
  }
  // Both files are closed before either is moved, so an error that shows up only on closing still
  // leaves the earlier outputs in place.
  if (Status s = adif_file.Close(); !s.ok()) return fail(s);
  if (Status s = bad_file.Close(); !s.ok()) return fail(s);
  if (Status s = bad_file.MoveIntoPlace(); !s.ok()) return fail(s);
  if (Status s = adif_file.MoveIntoPlace(); !s.ok()) return fail(s);

  // SummaryMessage prints these paths, so they must be set before it is called.
  summary.adifPath = std::move(paths.adifPath);
  summary.badPath = std::move(paths.badPath);
  result.outcome = RunOutcome::kCompleted;
  reporter.HideProgress();
  reporter.ShowInformation(SummaryMessage(summary));
  return result;
}

std::string SummaryMessage(const ConversionSummary& summary) {
  std::string message = "End of conversion!\n" + std::to_string(summary.goodCount) + " recors are saved in \"" +
                        summary.adifPath + "\" file.\n" + std::to_string(summary.badCount) +
                        " records with bad data are saved in \"" + summary.badPath + " file.";
  if (summary.form == AdifForm::kClassic) return message;
  if (summary.noContactCount > 0) {
    message += "\n" + std::to_string(summary.noContactCount) +
               " of the bad lines hold no contact (no line prefix, or blank).";
  }
  if (summary.changedCount > 0) {
    message += "\n" + std::to_string(summary.changedCount) +
               (summary.changedCount == 1 ? " value is written otherwise than the log has it"
                                          : " values are written otherwise than the log has them") +
               " (in ASCII letters, by a mode label).";
  }
  for (const auto& [note, count] : summary.unknownModes) {
    // `"DG" is no ADIF mode; map it with ...` gives `MODE "DG" is no ADIF mode: 196 records; map it with ...`.
    const std::size_t advice = note.rfind("; ");
    // A note without "; " is taken whole, as rfind then gives npos, and nothing follows the count.
    message += "\nMODE " + note.substr(0, advice) + ": " + std::to_string(count) + (count == 1 ? " record" : " records") +
               (advice == std::string::npos ? "" : note.substr(advice));
  }
  return message;
}

}  // namespace quenlo
