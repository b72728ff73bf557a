#include "layout/layout_file.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <toml++/toml.h>

#include "engine/band_reading.h"
#include "engine/text_encoding.h"


namespace quenlo {
namespace {

std::string Quoted(std::string_view text) {
  std::ostringstream out;
  out << toml::value<std::string>(std::string(text));
  return out.str();
}

class LayoutReader {
 public:
  LayoutReader(const std::string& file_name, ConversionSettings& settings)
      : file_name_(file_name), settings_(settings) {}

  Status Read(const toml::table& layout) {
    for (const auto& [key, node] : layout) {
      if (key.str() == "source" && node.is_table()) {
        for (const auto& [entry, value] : *node.as_table()) ReadSource(entry.str(), value);
      } else if (key.str() == "columns" && node.is_table()) {
        for (const auto& [column, range] : *node.as_table()) ReadColumn(column.str(), range);
      } else if (key.str() == "choices" && node.is_table()) {
        for (const auto& [choice, value] : *node.as_table()) ReadChoice(choice.str(), value);
      } else if (key.str() == "band-labels" && node.is_table()) {
        for (const auto& [label, band] : *node.as_table()) ReadBandLabel(label.str(), band);
      } else {
        Fail(node, "unknown section \"" + std::string(key.str()) +
                       "\"; a layout has [source], [columns], [choices] and [band-labels]");
      }
      if (!error_.empty()) return Status::Error(error_);
    }
    // Columns and the source type may come in either order: they are
    // checked against each other once both are read.
    if (const std::optional<MixedColumn> mixed = FindMixedColumn(settings_)) {
      error_ = file_name_ + ":" + std::to_string(column_lines_[mixed->field]) + ": " + mixed->message;
      return Status::Error(error_);
    }
    return Status::Ok();
  }

 private:
  void Fail(const toml::node& node, const std::string& what) {
    if (error_.empty()) error_ = file_name_ + ":" + std::to_string(node.source().begin.line) + ": " + what;
  }

  void ReadSource(std::string_view entry, const toml::node& node) {
    SourceFormat& source = settings_.source;
    if (entry == "type") {
      Choose(node, "type", kSourceTypes, source.type);
    } else if (entry == "separator") {
      std::string text;
      if (!Text(node, entry, text)) return;
      const std::optional<char> separator = ParseSeparator(text);
      if (!separator || *separator == '"') {
        return Fail(node, "the separator must be one character other than a quote, or \"tab\"");
      }
      source.separator = *separator;
    } else if (entry == "line-prefix") {
      Text(node, entry, source.linePrefix);
    } else if (entry == "encoding") {
      Choose(node, entry, kEncodingChoices, source.encoding);
    } else {
      Fail(node, "unknown entry \"" + std::string(entry) +
                     "\" in [source]; it has type, separator, line-prefix and encoding");
    }
  }

  // [START, END] for a column range; N, "N", "N-M" or "N[S:E]" for a field
  // reference.
  void ReadColumn(std::string_view key, const toml::node& node) {
    const FieldRow* const row = FieldByKey(key);
    if (!row) return Fail(node, "unknown column \"" + std::string(key) + "\"");
    column_lines_[row->field] = static_cast<int>(node.source().begin.line);
    if (const toml::array* pair = node.as_array()) {
      std::optional<std::int64_t> start;
      std::optional<std::int64_t> end;
      if (pair->size() == 2) {
        start = (*pair)[0].value<std::int64_t>();
        end = (*pair)[1].value<std::int64_t>();
      }
      if (!start || !end || *start < 0 || *end < 0) {
        return Fail(node, "column \"" + std::string(key) + "\" must be [START, END], two whole numbers from 0 up");
      }
      settings_.columns[row->field] = {static_cast<std::size_t>(*start), static_cast<std::size_t>(*end)};
      return;
    }
    std::optional<FieldReference> reference;
    if (const auto number = node.value_exact<std::int64_t>()) {
      if (*number > 0) {
        const auto field = static_cast<std::size_t>(*number);
        reference = FieldReference{field, field, std::nullopt};
      }
    } else if (const auto text = node.value_exact<std::string>()) {
      reference = ParseFieldReference(*text);
    }
    if (!reference) {
      return Fail(node, "column \"" + std::string(key) +
                            "\" must be [START, END], or a field reference such as 3, \"3-4\" or \"3[0:4]\" "
                            "(fields count from 1)");
    }
    settings_.references[row->field] = *reference;
  }

  // LABEL = "BAND": the wide rules read LABEL in the band column as BAND.
  void ReadBandLabel(std::string_view label, const toml::node& node) {
    const std::optional<std::string> name = node.value<std::string>();
    const std::optional<Band> band = name ? BandNamed(*name) : std::nullopt;
    if (!band || NormalizedLabel(label).empty()) {
      return Fail(node, "band label \"" + std::string(label) + "\" must name an ADIF band, such as \"70CM\"");
    }
    AddBandLabel(settings_.choices.bandLabels, label, *band);
  }

  bool Text(const toml::node& node, std::string_view choice, std::string& text) {
    const auto value = node.value<std::string>();
    if (!value) {
      Fail(node, "choice \"" + std::string(choice) + "\" must be a quoted text");
      return false;
    }
    text = *value;
    return true;
  }

  // Sets target to the choice named by node, or reports what is accepted.
  template <typename T, std::size_t N>
  void Choose(const toml::node& node, std::string_view choice, const std::array<Named<T>, N>& names, T& target) {
    std::string text;
    if (!Text(node, choice, text)) return;
    const std::optional<T> found = FindNamed(names, text);
    if (!found) {
      return Fail(node, "choice \"" + std::string(choice) + "\" is \"" + text + "\"; it must be one of " +
                            NameList(names, "\""));
    }
    target = *found;
  }

  void ReadChoice(std::string_view choice, const toml::node& node) {
    ConversionChoices& s = settings_.choices;
    if (choice == "date") {
      if (const toml::date* date = node.as_date() ? &node.as_date()->get() : nullptr) {
        const std::chrono::year_month_day day{std::chrono::year(date->year), std::chrono::month(date->month),
                                              std::chrono::day(date->day)};
        if (date->year < 1000) return Fail(node, "the year of the date must have four digits");
        s.dateFromFile = false;
        s.fixedDate = day;
        return;
      }
      std::string text;
      if (node.is_string() && Text(node, choice, text) && EqualIgnoringCase(text, "from file")) {
        s.dateFromFile = true;
        return;
      }
      return Fail(node, "choice \"date\" must be \"from file\" or a date such as 2024-03-09");
    }
    for (const auto& [name, flag] : {std::pair{"srx-delete-spaces", &ConversionChoices::srxDeleteAllSpaces},
                                     std::pair{"ascii", &ConversionChoices::ascii}}) {
      if (choice != name) continue;
      if (const auto value = node.value<bool>()) {
        s.*flag = *value;
        return;
      }
      return Fail(node, "choice \"" + std::string(name) + "\" must be true or false");
    }
    if (choice == "fixed-year") {
      const std::optional<std::int64_t> year = node.value_exact<std::int64_t>();
      if (!year || *year < 1000 || *year > 9999) return Fail(node, "choice \"fixed-year\" must be a year such as 2024");
      s.fixedYear = static_cast<int>(*year);
      return;
    }
    if (choice == "date-format") {
      std::string text;
      if (!Text(node, choice, text)) return;
      const std::optional<DatePattern> pattern = DatePattern::Parse(text);
      if (!pattern) return Fail(node, "choice \"date-format\" is \"" + text + "\"; write it with YYYY or YY, MM or MON, DD and the characters between them, such as \"DD.MM.YYYY\"");
      s.dateFormat = *pattern;
      return;
    }
    if (choice == "utc-offset") {
      std::string text;
      if (!Text(node, choice, text)) return;
      const std::optional<std::chrono::minutes> offset = ParseUtcOffset(text);
      if (!offset) return Fail(node, "choice \"utc-offset\" is \"" + text + "\"; it must be \"+HH:MM\" or \"-HH:MM\", such as \"+01:00\"");
      s.utcOffset = *offset;
      return;
    }
    if (choice == "rules") {
      Choose(node, choice, kRuleSets, s.rules);
    } else if (choice == "time-format") {
      Choose(node, choice, kTimeFormats, s.timeFormat);
    } else if (choice == "freq-unit") {
      Choose(node, choice, kFrequencyUnits, s.frequencyUnit);
    } else if (choice == "band") {
      Choose(node, choice, kBandChoices, s.bandChoice);
    } else if (choice == "mode") {
      Choose(node, choice, kModeChoices, s.modeChoice);
    } else if (choice == "rst-sent") {
      Choose(node, choice, kReportChoices, s.rstSentChoice);
    } else if (choice == "rst-rcvd") {
      Choose(node, choice, kReportChoices, s.rstRcvdChoice);
    } else if (choice == "stx-source") {
      Choose(node, choice, kStxSources, s.stxSource);
    } else if (choice == "stx-typed") {
      if (Text(node, choice, s.stxTyped)) UpperCase(s.stxTyped);
    } else if (choice == "comment-all") {
      Text(node, choice, s.additionalComment);
    } else if (choice == "operator") {
      Text(node, choice, s.operatorCall);
    } else {
      Fail(node, "unknown choice \"" + std::string(choice) + "\"");
    }
  }

  const std::string& file_name_;
  ConversionSettings& settings_;
  std::string error_;
  FieldArray<int> column_lines_;  // where each column was given, for errors found at the end
};

// "# text" in UTF-8, as the file is written (bytes of a log that are no
// UTF-8 read as Windows-1252), and control characters, which would end the
// comment or garble it, as "?".
void WriteComment(std::ostringstream& out, std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  out << "# " << TypedAsUtf8(printable) << "\n";
}

}  // namespace


Status ParseLayout(std::string_view text, const std::string& file_name, ConversionSettings& settings) {
  toml::table layout;
  try {
    layout = toml::parse(text, file_name);
  } catch (const toml::parse_error& error) {
    return Status::Error(file_name + ":" + std::to_string(error.source().begin.line) + ": " +
                         std::string(error.description()));
  }
  ConversionSettings read;
  read.sourcePath = settings.sourcePath;
  read.choices.fixedDate = settings.choices.fixedDate;
  if (Status status = LayoutReader(file_name, read).Read(layout); !status.ok()) return status;
  settings = std::move(read);
  return Status::Ok();
}

Status ReadLayoutText(const std::string& path, std::string& text) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return FileError("read", path, errno);
  text.clear();
  char chunk[4096];
  while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) text.append(chunk, count);
  // A folder opens like a file and fails only here.
  if (std::ferror(file.get())) return FileError("read", path, errno);
  return Status::Ok();
}

Status ReadLayoutFile(const std::string& path, ConversionSettings& settings) {
  std::string text;
  if (Status read = ReadLayoutText(path, text); !read.ok()) return read;
  return ParseLayout(text, path, settings);
}

std::string FormatLayout(const ConversionSettings& settings) { return FormatLayout(settings, LayoutComments{}); }

std::string FormatLayout(const ConversionSettings& settings, const LayoutComments& comments) {
  const ConversionChoices& s = settings.choices;
  const bool fixed = settings.source.type == SourceType::kFixed;
  std::ostringstream out;
  out << "# Quenlo Converter layout\n";
  for (const std::string& line : comments.header) WriteComment(out, line);
  out << "\n"
         "[source]\n"
         "type = \"" << NameOf(kSourceTypes, settings.source.type) << "\"  # fixed, tokens or csv\n"
      << "separator = " << Quoted(SeparatorName(settings.source.separator)) << "\n"
      << "line-prefix = " << Quoted(settings.source.linePrefix) << "\n"
      << "encoding = \"" << NameOf(kEncodingChoices, settings.source.encoding)
      << "\"  # auto, utf-8, latin-1 or windows-1252\n\n";
  if (fixed) {
    out << "# [START, END]: the column holds characters START+1..END of every line.\n";
  } else {
    out << "# Fields count from 1: N, \"N-M\" (fields N to M) or \"N[S:E]\" (characters S+1..E of field N).\n";
  }
  out << "[columns]\n";
  for (const FieldRow& row : kFields) {
    const ColumnRange& range = settings.columns[row.field];
    const std::optional<FieldReference>& reference = settings.references[row.field];
    if (!comments.columns[row.field].empty() && (fixed ? range.start && range.end : reference.has_value())) {
      WriteComment(out, comments.columns[row.field]);
    }
    if (!fixed && reference) {
      const std::string text = FormatFieldReference(*reference);
      out << row.key << " = " << (reference->last == reference->first && !reference->characters ? text : Quoted(text))
          << "\n";
    } else if (fixed && range.start && range.end) {
      out << row.key << " = [" << *range.start << ", " << *range.end << "]\n";
    }
  }
  for (const std::string& line : comments.afterColumns) WriteComment(out, line);
  out << "\n[choices]\n"
      << "rules = \"" << NameOf(kRuleSets, s.rules) << "\"  # wide or classic\n";
  if (s.dateFromFile) {
    out << "date = \"from file\"\n";
  } else {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(s.fixedDate.year()),
                  static_cast<unsigned>(s.fixedDate.month()), static_cast<unsigned>(s.fixedDate.day()));
    out << "date = " << date << "\n";
  }
  out << "date-format = " << Quoted(s.dateFormat.text()) << "  # of the date column\n";
  if (s.fixedYear != 0) out << "fixed-year = " << s.fixedYear << "\n";
  out << "utc-offset = \"" << FormatUtcOffset(s.utcOffset) << "\"  # the log's times are UTC + this\n"
      << "time-format = \"" << NameOf(kTimeFormats, s.timeFormat) << "\"\n"
      << "freq-unit = \"" << NameOf(kFrequencyUnits, s.frequencyUnit) << "\"\n"
      ;
  if (!comments.band.empty()) WriteComment(out, comments.band);
  out << "band = \"" << NameOf(kBandChoices, s.bandChoice) << "\"\n"
      << "mode = \"" << NameOf(kModeChoices, s.modeChoice) << "\"\n"
      << "rst-sent = \"" << NameOf(kReportChoices, s.rstSentChoice) << "\"\n"
      << "rst-rcvd = \"" << NameOf(kReportChoices, s.rstRcvdChoice) << "\"\n"
      << "srx-delete-spaces = " << (s.srxDeleteAllSpaces ? "true" : "false") << "\n"
      << "stx-source = \"" << NameOf(kStxSources, s.stxSource) << "\"\n"
      << "stx-typed = " << Quoted(s.stxTyped) << "\n"
      << "comment-all = " << Quoted(s.additionalComment) << "\n";
  if (!comments.operatorCall.empty()) WriteComment(out, comments.operatorCall);
  out << "operator = " << Quoted(s.operatorCall) << "\n"
      << "ascii = " << (s.ascii ? "true" : "false") << "\n";
  if (!s.bandLabels.empty()) {
    out << "\n# The wide rules read each label in the band column as its band.\n[band-labels]\n";
    for (const BandLabel& label : s.bandLabels) out << Quoted(label.label) << " = \"" << BandName(label.band) << "\"\n";
  }
  return out.str();
}

Status WriteLayoutFile(const std::string& path, const ConversionSettings& settings) {
  return WriteLayoutText(path, FormatLayout(settings));
}

Status WriteLayoutText(const std::string& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return FileError("create", path, errno);
  file << text;
  file.close();
  if (!file) return FileError("write", path, errno);
  return Status::Ok();
}

}  // namespace quenlo
