#include "app/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>

#include "engine/conversion_pool.h"
#include "engine/conversion_run.h"
#include "engine/detect/layout_detection.h"
#include "engine/detect/missing_fields.h"
#include "engine/field_text.h"
#include "engine/line_reader.h"
#include "engine/text_encoding.h"
#include "layout/detected_layout_file.h"
#include "layout/layout_file.h"
#include "transliteration/icu_transliterator.h"
#include "version.h"

namespace quenlo {
namespace {

constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// Prints messages as the window shows them, on a terminal the progress, and
// with --explain why each bad line is bad, as compilers report errors:
// "may.txt:57:14: TIME_ON: minutes "61" above 59".
class TerminalReporter final : public RunReporter {
 public:
  TerminalReporter(std::string source, bool explain, Encoding encoding)
      : source_(std::move(source)), explain_(explain), encoding_(encoding) {}
  ~TerminalReporter() override { WriteExplanations(); }

  void ShowError(std::string_view message) override {
    WriteExplanations();
    std::cerr << message << '\n';
  }
  void ShowInformation(std::string_view message) override {
    WriteExplanations();
    std::cout << message << '\n';
  }
  void ShowProgress(std::uint64_t done, std::uint64_t total) override {
    WriteExplanations();
    if (!on_terminal_ || total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == shown_percent_) return;
    shown_percent_ = percent;
    std::fprintf(stderr, "\rConverting... %3d%%", percent);
    std::fflush(stderr);
  }
  void HideProgress() override {
    if (shown_percent_ < 0) return;
    std::fprintf(stderr, "\r%20s\r", "");
    shown_percent_ = -1;
  }
  void ShowBadLine(std::uint64_t lineNumber, std::string_view, std::span<const Problem> problems) override {
    Explain(lineNumber, problems);
  }
  void ShowNotes(std::uint64_t lineNumber, std::string_view, std::span<const Problem> notes) override {
    Explain(lineNumber, notes);
  }

 private:
  static constexpr std::size_t kExplanationBuffer = 1 << 16;

  // Values quoted from the log are shown in UTF-8, as terminals take them.
  void Explain(std::uint64_t lineNumber, std::span<const Problem> problems) {
    if (!explain_) return;
    for (const Problem& problem : problems) {
      explanations_ += source_;
      explanations_ += ':';
      explanations_ += std::to_string(lineNumber);
      explanations_ += ':';
      explanations_ += std::to_string(problem.span.begin + 1);
      explanations_ += ": ";
      explanations_ += problem.field;
      explanations_ += ": ";
      AppendAsUtf8(problem.reason, encoding_, explanations_);
      explanations_ += '\n';
    }
    if (explanations_.size() >= kExplanationBuffer) WriteExplanations();
  }

  // Explanations go out in blocks, never in the middle of a progress line.
  void WriteExplanations() {
    if (explanations_.empty()) return;
    const int percent = shown_percent_;
    HideProgress();
    std::fwrite(explanations_.data(), 1, explanations_.size(), stderr);
    explanations_.clear();
    if (percent >= 0) {
      std::fprintf(stderr, "\rConverting... %3d%%", percent);
      shown_percent_ = percent;
    }
    std::fflush(stderr);
  }

  const std::string source_;
  const bool explain_;
  const Encoding encoding_;
  const bool on_terminal_ = isatty(STDERR_FILENO) == 1;
  int shown_percent_ = -1;
  std::string explanations_;
};

std::optional<std::size_t> ParseBoundary(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<ColumnRange> ParseRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto start = ParseBoundary(text.substr(0, colon));
  const auto end = ParseBoundary(text.substr(colon + 1));
  if (!start || !end) return std::nullopt;
  return ColumnRange{start, end};
}

std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = ParseBoundary(text.substr(0, 4));
  const auto month = ParseBoundary(text.substr(5, 2));
  const auto day = ParseBoundary(text.substr(8, 2));
  if (!year || !month || !day || *year < 1000) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  return date;
}

// An option's effect on the settings; a non-empty result says what was wrong.
using Apply = std::function<std::string(ConversionSettings&)>;

template <typename T, std::size_t N>
std::string Choose(const std::string& option, const std::string& value, const std::array<Named<T>, N>& names,
                   T& choice) {
  const std::optional<T> found = FindNamed(names, value);
  if (!found) return option + ": \"" + value + "\" is not accepted; use one of " + NameList(names);
  choice = *found;
  return {};
}

// A fixed band or mode: any name of its list but "From file".
template <typename T, std::size_t N>
std::string ChooseFixed(const std::string& option, const std::string& value,
                        const std::array<Named<std::optional<T>>, N>& names, std::optional<T>& choice) {
  const std::optional<std::optional<T>> found = FindNamed(names, value);
  if (!found || !*found) {
    std::string accepted;
    for (const auto& [name, fixed] : names) {
      if (fixed) accepted += (accepted.empty() ? "" : ", ") + std::string(name);
    }
    return option + ": \"" + value + "\" is not accepted; use one of " + accepted;
  }
  choice = *found;
  return {};
}

// Sets text to a typed value, as UTF-8: a terminal that speaks another
// encoding gives bytes that are no UTF-8, read as Windows-1252.
void SetTyped(const std::string& value, std::string& text) { text = TypedAsUtf8(value); }

constexpr const char* kExample = R"(
Each column is given by two boundaries START:END, counted in characters from
the left of the line: the column holds characters START+1..END (0:2 is the
first two characters). A range whose END is not greater than its START counts
as not set. Required: --time and --call, --day --month --year unless --date
is given, --band or --freq unless --fixed-band is given, and --mode unless
--fixed-mode is given.

With --source tokens (fields are the words of a line) or --source csv, every
column is a field reference instead, fields counted from 1: N (field N), N-M
(fields N to M joined by one space) or N[S:E] (characters S+1..E of field N).

Good lines are written as ADIF records to SOURCE with the extension "adi";
lines that break a field rule are copied unchanged to the extension "bad".

Examples:
  quenlo-convert --day 0:2 --month 3:6 --year 7:11 --time 12:17 \
      --time-format hh:mm --call 18:28 --mode 29:34 --freq 41:50 may.txt
  quenlo-convert --layout may.toml --operator DL1ABC may.txt
  quenlo-convert --layout may.toml --explain may.txt
  quenlo-convert --source tokens --line-prefix QSO: --freq 2 --mode 3 \
      --year '4[0:4]' --month '4[5:7]' --day '4[8:10]' --time 5 --call 9 contest.log
  quenlo-convert --source csv --separator ';' --date 2024-03-09 --time 1 \
      --call 2 --freq 3 --mode 4 --name 5-6 export.csv

With --detect, quenlo-convert looks at SOURCE, finds its columns and choices,
and prints them as a layout file (or writes them to the --save-layout FILE),
converting nothing: check them, then convert with --layout.
  quenlo-convert --detect contest.log
  quenlo-convert --detect --save-layout contest.toml contest.log

Exit codes: 0 converted (or layout detected), 1 a file could not be read or
written, 2 bad usage or a failed check (nothing is written).)";

// --detect: prints or saves the layout detected in source.
int Detect(const std::string& source, const std::string& save_layout) {
  if (source.empty()) {
    std::cerr << "quenlo-convert: --detect needs the SOURCE to look at\nRun with --help for more information.\n";
    return kExitUsage;
  }
  if (std::error_code unknown; !std::filesystem::exists(source, unknown) && !unknown) {
    std::cerr << MissingFileMessage(source) << '\n';
    return kExitUsage;
  }
  LineReader lines;
  if (Status status = lines.Open(source); !status.ok()) {
    std::cerr << status.message() << '\n';
    return kExitFileError;
  }
  // A UTF-8 log is detected in characters, as it will be converted.
  const DetectedLayout detected = DetectLayout(lines, SniffFileEncoding(source).value_or(Encoding::kWindows1252));
  if (!lines.status().ok()) {
    std::cerr << lines.status().message() << '\n';
    return kExitFileError;
  }
  if (detected.contactLines == 0) {
    std::cerr << "quenlo-convert: no line of \"" << source
              << "\" looks like a contact, so no layout was detected; mark the columns by hand\n";
    return kExitUsage;
  }
  // A run with this layout would stop at once: say so now, and why.
  for (const MissingField& missing : MissingFields(detected)) {
    std::cerr << "quenlo-convert: " << missing.what << " was not found in \"" << source << "\": " << missing.advice
              << '\n';
  }
  const std::string text = FormatDetectedLayout(detected, std::filesystem::path(source).filename().string());
  if (save_layout.empty()) {
    std::cout << text;
    return 0;
  }
  if (Status status = WriteLayoutText(save_layout, text); !status.ok()) {
    std::cerr << status.message() << '\n';
    return kExitFileError;
  }
  return 0;
}

int Convert(int argc, const char* const* argv) {
  CLI::App app{"Converts an amateur-radio log kept as text (fixed columns, words or CSV) into an ADIF file.",
               "quenlo-convert"};
  app.footer(kExample);
  app.get_formatter()->column_width(34);
  app.set_version_flag("--version", "quenlo-convert " + std::string(kVersion), "Print the version and exit");

  std::string source;
  app.add_option("SOURCE", source, "The log to convert: a text file with one contact per line");

  std::map<const CLI::Option*, Apply> effects;
  std::map<std::string, std::string> values;  // the last value given to each option
  const auto value_option = [&](const std::string& name, const std::string& meaning, const std::string& value_name,
                                auto apply) {
    CLI::Option* option = app.add_option(name, values[name], meaning)->type_name(value_name);
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    effects[option] = [&values, name, apply](ConversionSettings& s) { return apply(s, values[name]); };
  };
  const auto flag_option = [&](const std::string& name, const std::string& meaning, auto apply) {
    CLI::Option* option = app.add_flag(name, meaning);
    effects[option] = [apply](ConversionSettings& s) {
      apply(s);
      return std::string();
    };
  };

  for (const FieldRow& row : kFields) {
    const std::string name = "--" + std::string(row.key);
    value_option(name, "Column of the " + std::string(row.label), "START:END|FIELD",
                 [name, field = row.field](ConversionSettings& s, const std::string& value) -> std::string {
                   // A colon outside brackets makes a column range; anything else is a field reference.
                   if (value.find(':') < value.find('[')) {
                     const auto range = ParseRange(value);
                     if (!range) return name + ": \"" + value + "\" is not START:END (two whole numbers from 0 up)";
                     s.columns[field] = *range;
                     s.references[field].reset();
                     return {};
                   }
                   const auto reference = ParseFieldReference(value);
                   if (!reference) {
                     return name + ": \"" + value +
                            "\" is neither START:END nor a field reference such as 3, 3-4 or 3[0:4] "
                            "(fields count from 1)";
                   }
                   s.references[field] = *reference;
                   s.columns[field] = {};
                   return {};
                 });
  }
  value_option("--source", "How a line is cut into fields (default fixed)", "fixed|tokens|csv",
               [](ConversionSettings& s, const std::string& value) {
                 return Choose("--source", value, kSourceTypes, s.source.type);
               });
  value_option("--separator", "For csv: the character between fields, or the word tab (default ,)", "C",
               [](ConversionSettings& s, const std::string& value) -> std::string {
                 const auto separator = ParseSeparator(value);
                 if (!separator || *separator == '"' || *separator == '\r' || *separator == '\n') {
                   return "--separator: \"" + value + "\" is not one character other than a quote, or the word tab";
                 }
                 s.source.separator = *separator;
                 return {};
               });
  value_option("--line-prefix", "Only lines that begin with TEXT are contacts; the others go to the bad-lines file",
               "TEXT", [](ConversionSettings& s, const std::string& value) {
                 SetTyped(value, s.source.linePrefix);
                 return std::string();
               });
  value_option("--encoding", "How the log's bytes stand for characters (default auto)",
               "auto|utf-8|latin-1|windows-1252", [](ConversionSettings& s, const std::string& value) {
                 return Choose("--encoding", value, kEncodingChoices, s.source.encoding);
               });
  value_option("--date", "Fixed date for every record instead of the date columns", "YYYY-MM-DD",
               [](ConversionSettings& s, const std::string& value) -> std::string {
                 const auto date = ParseDate(value);
                 if (!date) return "--date: \"" + value + "\" is no date; write it YYYY-MM-DD, such as 2024-03-09";
                 s.choices.dateFromFile = false;
                 s.choices.fixedDate = *date;
                 return {};
               });
  value_option("--time-format", "How the time column is written (default hhmm)", "hhmm|hh:mm",
               [](ConversionSettings& s, const std::string& value) {
                 return Choose("--time-format", value, kTimeFormats, s.choices.timeFormat);
               });
  value_option("--freq-unit", "Unit of the frequency column (default kHz)", "MHz|kHz",
               [](ConversionSettings& s, const std::string& value) {
                 return Choose("--freq-unit", value, kFrequencyUnits, s.choices.frequencyUnit);
               });
  value_option("--fixed-band", "Band of every record (default: from the file)", "BAND",
               [](ConversionSettings& s, const std::string& value) {
                 return ChooseFixed("--fixed-band", value, kBandChoices, s.choices.bandChoice);
               });
  value_option("--fixed-mode", "Mode of every record (default: from the file)", "MODE",
               [](ConversionSettings& s, const std::string& value) {
                 return ChooseFixed("--fixed-mode", value, kModeChoices, s.choices.modeChoice);
               });
  flag_option("--fixed-rst-sent", "Report sent 59 (SSB, SSTV) or 599 instead of its column",
              [](ConversionSettings& s) { s.choices.rstSentChoice = ReportChoice::kFixed; });
  flag_option("--fixed-rst-rcvd", "Report received 59 (SSB, SSTV) or 599 instead of its column",
              [](ConversionSettings& s) { s.choices.rstRcvdChoice = ReportChoice::kFixed; });
  flag_option("--srx-delete-spaces", "Remove every space from the received exchange",
              [](ConversionSettings& s) { s.choices.srxDeleteAllSpaces = true; });
  value_option("--stx-source", "Where the sent exchange comes from (default file)", "file|typed|file+typed",
               [](ConversionSettings& s, const std::string& value) {
                 return Choose("--stx-source", value, kStxSources, s.choices.stxSource);
               });
  value_option("--stx-typed", "Typed sent exchange (written in capitals)", "TEXT",
               [](ConversionSettings& s, const std::string& value) {
                 SetTyped(value, s.choices.stxTyped);
                 UpperCase(s.choices.stxTyped);
                 return std::string();
               });
  value_option("--comment-all", "Comment put in front of every record's comment", "TEXT",
               [](ConversionSettings& s, const std::string& value) {
                 SetTyped(value, s.choices.additionalComment);
                 return std::string();
               });
  value_option("--operator", "Operator's call for every record", "CALL",
               [](ConversionSettings& s, const std::string& value) {
                 SetTyped(value, s.choices.operatorCall);
                 return std::string();
               });
  flag_option("--ascii", "Write every value in plain ASCII letters (J\u00fcrgen as Jurgen)",
              [](ConversionSettings& s) { s.choices.ascii = true; });
  std::string layout_error;
  int layout_exit_code = 0;
  value_option("--layout", "Read columns and choices from a layout file; options after it override it", "FILE",
               [&layout_error, &layout_exit_code](ConversionSettings& s, const std::string& value) {
                 std::string text;
                 if (Status read = ReadLayoutText(value, text); !read.ok()) {
                   layout_error = read.message();
                   layout_exit_code = kExitFileError;
                 } else if (Status parsed = ParseLayout(text, value, s); !parsed.ok()) {
                   layout_error = parsed.message();
                   layout_exit_code = kExitUsage;
                 }
                 return std::string();
               });
  std::string save_layout;
  app.add_option("--save-layout", save_layout, "Write the columns and choices in effect to a layout file")
      ->type_name("FILE");
  std::string threads_text;
  app.add_option("--threads", threads_text,
                 "Convert on N threads, 1 to " + std::to_string(ConversionPool::kMostThreads) + " (default: one per core)")
      ->type_name("N")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  bool explain = false;
  app.add_flag("--explain", explain,
               "For each bad line, say on standard error which fields make it bad and why, as "
               "SOURCE:LINE:COLUMN: FIELD: reason");
  bool detect = false;
  const CLI::Option* detect_option =
      app.add_flag("--detect", detect,
                   "Find the columns and choices of SOURCE and print them as a layout file (or save them with "
                   "--save-layout); converts nothing");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ExtrasError&) {
    // Name the unknown option itself rather than every word left over.
    const std::vector<std::string> extras = app.remaining();
    const auto option = std::find_if(extras.begin(), extras.end(), [](const std::string& arg) {
      return arg.starts_with('-');
    });
    std::cerr << "quenlo-convert: "
              << (option != extras.end() ? "unknown option " + *option
                                         : "one SOURCE at a time; left over: " + extras.front())
              << "\nRun with --help for more information.\n";
    return kExitUsage;
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : kExitUsage;
  }

  if (detect) {
    for (const CLI::Option* option : app.parse_order()) {
      if (option == detect_option || option->get_name() == "--save-layout" || option->get_name() == "SOURCE") continue;
      std::cerr << "quenlo-convert: --detect finds the columns and choices itself; give it only SOURCE and, to keep "
                   "them, --save-layout FILE (not "
                << option->get_name() << ")\nRun with --help for more information.\n";
      return kExitUsage;
    }
    std::error_code not_comparable;
    if (!save_layout.empty() && std::filesystem::equivalent(save_layout, source, not_comparable)) {
      std::cerr << "quenlo-convert: --save-layout: \"" << save_layout
                << "\" is the log to look at; save the layout to another file\n";
      return kExitUsage;
    }
    return Detect(source, save_layout);
  }

  ConversionSettings settings;
  for (const CLI::Option* option : app.parse_order()) {
    const auto effect = effects.find(option);
    if (effect == effects.end()) continue;
    if (const std::string error = effect->second(settings); !error.empty()) {
      std::cerr << "quenlo-convert: " << error << "\nRun with --help for more information.\n";
      return kExitUsage;
    }
    if (!layout_error.empty()) {
      std::cerr << layout_error << '\n';
      return layout_exit_code;
    }
  }

  if (const std::optional<MixedColumn> mixed = FindMixedColumn(settings)) {
    std::cerr << "quenlo-convert: " << mixed->message << "\nRun with --help for more information.\n";
    return kExitUsage;
  }
  unsigned threads = 0;  // one per core
  if (!threads_text.empty()) {
    const std::optional<std::size_t> count = ParseBoundary(threads_text);
    if (!count || *count < 1 || *count > ConversionPool::kMostThreads) {
      std::cerr << "quenlo-convert: --threads: \"" << threads_text << "\" is not a whole number from 1 to "
                << ConversionPool::kMostThreads << "\nRun with --help for more information.\n";
      return kExitUsage;
    }
    threads = static_cast<unsigned>(*count);
  }

  std::error_code not_comparable;
  if (!save_layout.empty() && !source.empty() && std::filesystem::equivalent(save_layout, source, not_comparable)) {
    std::cerr << "quenlo-convert: --save-layout: \"" << save_layout
              << "\" is the log to convert; save the layout to another file\n";
    return kExitUsage;
  }

  if (!save_layout.empty()) {
    if (Status status = WriteLayoutFile(save_layout, settings); !status.ok()) {
      std::cerr << status.message() << '\n';
      return kExitFileError;
    }
    if (source.empty()) return 0;
  }

  settings.sourcePath = source;
  // With --explain, "auto" is found here, so the explanations can show the
  // log's letters; without, the run finds it only if a line needs it. A
  // source that cannot be read is left to opening, which says why.
  if (explain && !settings.source.encoding && !source.empty()) settings.source.encoding = SniffFileEncoding(source);
  TerminalReporter reporter(source, explain, settings.source.encoding.value_or(Encoding::kWindows1252));
  const std::unique_ptr<AsciiTransliterator> ascii = settings.choices.ascii ? MakeIcuTransliterator() : nullptr;
  LineReader lines;
  if (!source.empty()) {
    // A source that cannot even be looked at (a name too long, a folder that
    // cannot be searched) is left to opening, which says why.
    if (std::error_code unknown; !std::filesystem::exists(source, unknown) && !unknown) {
      reporter.ShowError(MissingFileMessage(source));
      return kExitUsage;
    }
    if (Status status = lines.Open(source); !status.ok()) {
      reporter.ShowError(status.message());
      return kExitFileError;
    }
  }
  switch (RunConversion(settings, lines, reporter, {.ascii = ascii.get(), .threads = threads}).outcome) {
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

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
  // An exception (no memory left for a line of gigabytes) still unwinds the
  // run, which removes its temporary files, and ends with a message.
  try {
    return Convert(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "There is not enough memory for this. Close other programs, then try again.\n";
  } catch (const std::exception& error) {
    std::cerr << "quenlo-convert: " << error.what() << '\n';
  }
  return kExitFileError;
}

}  // namespace quenlo
