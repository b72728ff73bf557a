/*
 * Turns the command line into a Request: something already finished, a failure, a layout to detect
 * or a log to convert. Most options are made from the tables kFields and kChoices, and CLI11 just
 * collects their values. An option that changes the settings also gets an entry in a map of
 * effects, and once parsing is done these effects run in the order the options were given. That
 * replay is what lets an option after --layout override the layout. Checks that need the finished
 * settings come after it, while --detect branches off before it.
 */
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

#include "app/command_line_request.h"
#include "engine/band_label_text.h"
#include "engine/band_reading.h"
#include "engine/adif3_fields.h"
#include "engine/choices.h"
#include "engine/conversion_pool.h"
#include "layout/layout_file.h"
#include "version.h"

namespace quenlo {
namespace {

// The footer of --help, printed as it stands. The options themselves are built from tables, so a
// changed option name, default extension or exit code has to be changed here by hand as well.
constexpr const char* kExample = R"(
Each column is given by two boundaries START:END, counted in characters from
the left of the line: the column holds characters START+1..END (0:2 is the
first two characters). A range whose END is not greater than its START counts
as not set. Required: --time and --call, --date-column or --day --month
--year unless --date is given, --band or --freq unless --fixed-band is given,
and --mode unless --fixed-mode is given.

With --source words (fields are the words of a line) or --source csv, every
column is a field reference instead, fields counted from 1: N (field N), N-M
(fields N to M joined by one space) or N[S:E] (characters S+1..E of field N).

Good lines are written as ADIF 3 records (with --adif classic, the records of
earlier versions) to SOURCE with the extension "adi" ("adx" with --format adx)
or to the -o FILE; lines that break a field rule are copied unchanged to the
extension "bad" or to the --bad-output FILE.

Examples:
  quenlo-convert --day 0:2 --month 3:6 --year 7:11 --time 12:17 \
      --time-format hh:mm --call 18:28 --mode 29:34 --freq 41:50 may.txt
  quenlo-convert --layout may.toml --operator DL1ABC may.txt
  quenlo-convert --layout may.toml --explain may.txt
  quenlo-convert --layout may.toml -o may.adi --append --bad-output still-bad.txt may.bad
  quenlo-convert --source words --line-prefix QSO: --freq 2 --mode 3 \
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

// Accepts digits and nothing else: from_chars takes no leading space or plus sign, and for an
// unsigned number no minus either. A number too large for size_t comes back as an error, and "12a"
// fails because reading ends before the text does. Columns, --threads and SOURCE_DATE_EPOCH all
// share these rules.
std::optional<std::size_t> ParseNumber(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Splits at the first colon, so "0:2" gives 0 and 2, while ":5" fails on an empty start and
// "1:2:3" on "2:3", which is no number. START and END are not compared here, so "5:3" is still
// read as a range.
std::optional<ColumnRange> ParseRange(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto start = ParseNumber(text.substr(0, colon));
  const auto end = ParseNumber(text.substr(colon + 1));
  if (!start || !end) return std::nullopt;
  return ColumnRange{start, end};
}

// A column: START:END, or a field reference. A colon outside brackets makes
// a column range.
std::optional<Failure> SetColumn(const std::string& option, Field field, const std::string& value,
                                 ConversionSettings& s) {
  // A missing sign is npos, the largest position, so one comparison settles every case. "0:2" has
  // its colon at 1 and no bracket: a range. "4[0:4]" has the bracket at 1 and the colon at 3: a
  // reference. "3" has neither, and npos is not less than npos: a reference too.
  if (value.find(':') < value.find('[')) {
    const auto range = ParseRange(value);
    if (!range) return UsageFailure(option + ": \"" + value + "\" is not START:END (two whole numbers from 0 up)");
    s.columns[field] = *range;
    // A column is either a range or a reference. Setting one clears the other, so the last option
    // given for a field decides, also over what a layout set before it.
    s.references[field].reset();
    return std::nullopt;
  }
  const auto reference = ParseFieldReference(value);
  if (!reference) {
    return UsageFailure(option + ": \"" + value +
                        "\" is neither START:END nor a field reference such as 3, 3-4 or 3[0:4] (fields count from 1)");
  }
  s.references[field] = *reference;
  s.columns[field] = {};
  return std::nullopt;
}

// The row's own read function checks the value and puts it into the settings. On failure it gives
// either the list of accepted names, joined here with commas, or a phrase saying what was
// expected, which follows the quoted value in the message.
std::optional<Failure> SetChoice(const ChoiceRow& row, const std::string& value, ConversionSettings& s) {
  const std::optional<ChoiceError> error = row.read(value, s);
  if (!error) return std::nullopt;
  const std::string option(row.option);
  if (!error->accepted.empty()) {
    std::string accepted;
    for (const std::string_view name : error->accepted) accepted += (accepted.empty() ? "" : ", ") + std::string(name);
    return UsageFailure(option + ": \"" + value + "\" is not accepted; use one of " + accepted);
  }
  return UsageFailure(option + ": \"" + value + "\" " + error->expected);
}

std::optional<Failure> ReadBandLabelOption(const std::string& value, ConversionSettings& s) {
  std::string error;
  const std::optional<BandLabel> label = ParseBandLabel(value, error);
  if (!label) return UsageFailure("--band-label: " + error);
  AddBandLabel(s.choices.bandLabels, label->label, label->band);
  return std::nullopt;
}

// The two failures have different exit codes: a file that cannot be read is a file error (1),
// while a file that was read but makes no valid layout counts as bad usage (2). Neither sets the
// hint to run --help, as the command line itself was well formed.
std::optional<Failure> ReadLayout(const std::string& path, ConversionSettings& s) {
  std::string text;
  if (Status read = ReadLayoutText(path, text); !read.ok()) return Failure{kExitFileError, read.message()};
  if (Status parsed = ParseLayout(text, path, s); !parsed.ok()) return Failure{kExitUsage, parsed.message()};
  return std::nullopt;
}

// The unknown option itself rather than every word left over.
Failure LeftOver(const std::vector<std::string>& extras) {
  // Looks for the first word with a leading dash, so the words "b.txt --foo" are reported as the
  // unknown option --foo. Without one, the first word left over is named, so extras must not be
  // empty.
  const auto option =
      std::find_if(extras.begin(), extras.end(), [](const std::string& arg) { return arg.starts_with('-'); });
  return UsageFailure(option != extras.end() ? "unknown option " + *option
                                             : "one SOURCE at a time; left over: " + extras.front());
}

// When the files are made: now, or for output that must be the same on
// every run (tests, reproducible builds) the time SOURCE_DATE_EPOCH gives in
// seconds since 1970.
std::optional<std::chrono::system_clock::time_point> CreationTime() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  // A value that is not a whole number is treated as if the variable were not set, and the run
  // then uses the current time.
  const std::optional<std::size_t> seconds = epoch ? ParseNumber(epoch) : std::nullopt;
  if (!seconds) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::seconds(*seconds));
}

// Compares the files themselves and not the spelling of their names, so "may.txt" and "./may.txt"
// are the same. When the comparison fails, as for a layout file that does not exist yet, the
// answer is false: a new file cannot be the log.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code not_comparable;
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, not_comparable);
}

}  // namespace

// Works in two passes, because CLI11 stores values while it parses but the settings depend on the
// order of the options. The first pass fills local variables, the second runs the effects over a
// fresh ConversionSettings. The effects hold references to those locals, so they must not be kept
// beyond this call.
Request ParseCommandLine(int argc, const char* const* argv) {
  CLI::App app{"Converts an amateur-radio log kept as text (fixed columns, words or CSV) into an ADIF file.",
               "quenlo-convert"};
  app.footer(kExample);
  app.get_formatter()->column_width(34);
  app.set_version_flag("--version", "quenlo-convert " + std::string(kVersion), "Print the version and exit");

  std::string source;
  app.add_option("SOURCE", source, "The log to convert: a text file with one contact per line");

  // Each option's effect on the settings, applied in the order given.
  using Effect = std::function<std::optional<Failure>(ConversionSettings&)>;
  std::map<const CLI::Option*, Effect> effects;
  // CLI11 and the effects keep working with the strings in this map while more options are added.
  // A std::map never moves its elements, so those references stay good; a vector or an unordered
  // container's iterators would need more care.
  std::map<std::string, std::string> values;  // the last value given to each option
  const auto value_option = [&](const std::string& name, const std::string& meaning, const std::string& value_name,
                                auto effect) {
    CLI::Option* option = app.add_option(name, values[name], meaning)->type_name(value_name);
    // An option given twice stands twice in the order, and its effect runs at both places with the
    // last value. With "--time 0:5 --layout may.toml --time 6:11" the time column is 6:11 before
    // the layout and again after it.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    effects[option] = [&values, name, effect](ConversionSettings& s) { return effect(values[name], s); };
  };

  for (const FieldRow& row : kFields) {
    const std::string name = "--" + std::string(OptionOf(row));
    value_option(name, "Column of the " + std::string(row.label), "START:END|FIELD",
                 [name, field = row.field](const std::string& value, ConversionSettings& s) {
                   return SetColumn(name, field, value, s);
                 });
  }
  for (const ChoiceRow& row : kChoices) {
    // A choice without a value name becomes a plain flag. Its fixed flagText goes through the same
    // SetChoice as a typed value, so both kinds are checked alike.
    if (row.valueName.empty()) {
      const std::string name(row.option);
      const std::string meaning(row.meaning);
      effects[app.add_flag(name, meaning)] = [&row](ConversionSettings& s) {
        return SetChoice(row, std::string(row.flagText), s);
      };
    } else {
      value_option(std::string(row.option), std::string(row.meaning), std::string(row.valueName),
                   [&row](const std::string& value, ConversionSettings& s) { return SetChoice(row, value, s); });
    }
  }
  // Repeatable: each time it stands in the order, it adds its next value.
  std::vector<std::string> band_labels;
  std::size_t band_labels_added = 0;
  effects[app.add_option("--band-label", band_labels,
                         "Wide rules: read LABEL in the band or frequency column as BAND, before any other reading "
                         "(repeatable)")
              ->type_name("LABEL=BAND")] = [&band_labels, &band_labels_added](ConversionSettings& s) {
    return ReadBandLabelOption(band_labels.at(band_labels_added++), s);
  };
  // Mode labels add up, each --mode-label one more.
  std::vector<std::string> mode_labels;
  std::size_t next_mode_label = 0;
  // Each --mode-label takes exactly one value. Were more allowed, a SOURCE right after the label
  // would be taken as another label, and the counter would no longer match the places in the parse
  // order.
  CLI::Option* mode_label_option =
      app.add_option("--mode-label", mode_labels,
                     "With adif3: a mode as the log names it, and the ADIF mode (and submode) to write for it; "
                     "may be given again")
          ->type_name("LABEL=MODE[/SUBMODE]")
          ->allow_extra_args(false)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  effects[mode_label_option] = [&mode_labels, &next_mode_label](ConversionSettings& s) -> std::optional<Failure> {
    std::string error;
    // The effect runs once for each place in the order, so the first run reads label 0 and the
    // second label 1.
    const std::optional<ModeLabel> label = ParseModeLabel(mode_labels.at(next_mode_label++), error);
    if (!label) return UsageFailure("--mode-label: " + error);
    s.choices.modeLabels.push_back(*label);
    return std::nullopt;
  };
  // Where this run writes: no choice a layout keeps.
  value_option("-o,--output", "Write the records to FILE instead of beside the source", "FILE",
               [](const std::string& value, ConversionSettings& s) -> std::optional<Failure> {
                 s.output.adifPath = value;
                 return std::nullopt;
               });
  value_option("--bad-output", "Write the bad lines to FILE instead of beside the source", "FILE",
               [](const std::string& value, ConversionSettings& s) -> std::optional<Failure> {
                 s.output.badPath = value;
                 return std::nullopt;
               });
  const std::string append_meaning =
      "Add the records to the ADIF file (of the same form), keeping its header and records";
  effects[app.add_flag("--append", append_meaning)] =
      [](ConversionSettings& s) -> std::optional<Failure> {
    s.output.append = true;
    return std::nullopt;
  };
  value_option("--layout", "Read columns and choices from a layout file; options after it override it", "FILE",
               [](const std::string& value, ConversionSettings& s) { return ReadLayout(value, s); });
  // Has no entry in effects, as it changes no setting; the replay passes over it and its value
  // goes into the request at the end.
  std::string save_layout;
  app.add_option("--save-layout", save_layout, "Write the columns and choices in effect to a layout file")
      ->type_name("FILE");
  // Kept as text so that ParseNumber and the message below decide what is a valid count, not
  // CLI11's own number conversion.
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
    // ExtrasError is itself a ParseError, so it has to be caught first or the general handler
    // would take it.
    return LeftOver(app.remaining());
  } catch (const CLI::ParseError& error) {
    // CLI11 also reports --help and --version by throwing. Its exit function prints the text or
    // the error and returns 0 for those two; its other codes all become kExitUsage, so callers see
    // just the documented ones.
    return Finished{app.exit(error) == 0 ? 0 : kExitUsage};
  }

  // Comes before the replay, so no effect runs in this mode. An option that would have had one is
  // refused by name instead of being silently ignored.
  if (detect) {
    for (const CLI::Option* option : app.parse_order()) {
      if (option == detect_option || option->get_name() == "--save-layout" || option->get_name() == "SOURCE") continue;
      return UsageFailure(
          "--detect finds the columns and choices itself; give it only SOURCE and, to keep them, --save-layout FILE "
          "(not " + option->get_name() + ")");
    }
    // Saving over the log would replace it with its own layout. Empty names compare as different,
    // so this check may stand before the one for a missing SOURCE.
    if (SameFile(save_layout, source)) {
      return Failure{kExitUsage, "quenlo-convert: --save-layout: \"" + save_layout +
                                     "\" is the log to look at; save the layout to another file"};
    }
    if (source.empty()) return UsageFailure("--detect needs the SOURCE to look at");
    return DetectRequest{source, save_layout};
  }

  ConvertRequest request;
  for (const CLI::Option* option : app.parse_order()) {
    const auto effect = effects.find(option);
    // SOURCE, --save-layout, --threads and --explain have no effect on the settings while
    // replaying; their values are read from the locals below.
    if (effect == effects.end()) continue;
    if (std::optional<Failure> failure = effect->second(request.settings)) return *std::move(failure);
  }
  // Looked for once the replay is over, since a later option can still replace a column that an
  // earlier one or a layout has set.
  if (const std::optional<MixedColumn> mixed = FindMixedColumn(request.settings)) return UsageFailure(mixed->message);
  if (!threads_text.empty()) {
    const std::optional<std::size_t> count = ParseNumber(threads_text);
    // A typed 0 is refused, although 0 in the request stands for one thread per core: that default
    // is reached by leaving the option out.
    if (!count || *count < 1 || *count > ConversionPool::kMostThreads) {
      return UsageFailure("--threads: \"" + threads_text + "\" is not a whole number from 1 to " +
                          std::to_string(ConversionPool::kMostThreads));
    }
    request.threads = static_cast<unsigned>(*count);
  }
  // The layout is saved before the log is opened, so with the same file for both the log would be
  // gone before its first line was read.
  if (SameFile(save_layout, source)) {
    return Failure{kExitUsage, "quenlo-convert: --save-layout: \"" + save_layout +
                                   "\" is the log to convert; save the layout to another file"};
  }
  // Set after the replay, so nothing an effect does to the settings can change which log is
  // converted.
  request.settings.sourcePath = source;
  request.saveLayout = save_layout;
  request.explain = explain;
  request.created = CreationTime();
  return request;
}

}  // namespace quenlo
