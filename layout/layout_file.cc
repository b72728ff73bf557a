/*
 * Reads and writes layouts as TOML. ParseLayout lets toml++ parse the text and LayoutReader walk
 * its sections into fresh settings, which replace the caller's only when the whole layout was read
 * without error. FormatLayout goes the other way over the same field and choice tables. What it
 * writes the reader must accept, so a change of quoting or value form has to be made on both
 * sides. The remaining functions carry the text to and from disk.
 */
#include "layout/layout_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <toml++/toml.h>

#include "engine/band_reading.h"
#include "engine/adif3_fields.h"
#include "engine/choices.h"
#include "engine/text_encoding.h"


namespace quenlo {
namespace {

// toml++ chooses quotes and escapes, so text with quotes, backslashes or tabs reads back
// unchanged; simple text comes out in single quotes, as in separator = 'tab'.
std::string Quoted(std::string_view text) {
  std::ostringstream out;
  out << toml::value<std::string>(std::string(text));
  return out.str();
}

// Fills settings from a parsed layout, for one call of Read. It keeps references to the file name
// and the settings, which must outlive it. The methods for single entries report through Fail
// instead of a return value, and Read looks at error_ after each section.
class LayoutReader {
 public:
  LayoutReader(const std::string& file_name, ConversionSettings& settings)
      : file_name_(file_name), settings_(settings) {}

  // A known section name whose value is no table, as in columns = 3, falls through to the last
  // branch and is refused there like an unknown name.
  Status Read(const toml::table& layout) {
    for (const auto& [key, node] : layout) {
      if (key.str() == "source" && node.is_table()) {
        for (const auto& [entry, value] : *node.as_table()) ReadChoice(ChoiceSection::kSource, entry.str(), value);
      } else if (key.str() == "columns" && node.is_table()) {
        for (const auto& [column, range] : *node.as_table()) ReadColumn(column.str(), range);
      } else if (key.str() == "choices" && node.is_table()) {
        for (const auto& [choice, value] : *node.as_table()) ReadChoice(ChoiceSection::kChoices, choice.str(), value);
      } else if (key.str() == "band-labels" && node.is_table()) {
        for (const auto& [label, band] : *node.as_table()) ReadBandLabel(label.str(), band);
      } else if (key.str() == "mode-labels" && node.is_table()) {
        // In the order the file gives them, which a table does not keep.
        std::vector<std::pair<std::string_view, const toml::node*>> labels;
        for (const auto& [label, value] : *node.as_table()) labels.emplace_back(label.str(), &value);
        // Labels of an inline table can share one line; the stable sort leaves those in the
        // table's order.
        std::stable_sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) {
          return a.second->source().begin.line < b.second->source().begin.line;
        });
        for (const auto& [label, value] : labels) ReadModeLabel(label, *value);
      } else {
        Fail(node, "unknown section \"" + std::string(key.str()) +
                       "\"; a layout has [source], [columns], [choices], [band-labels] and [mode-labels]");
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
    // The first error wins, in the order the tables are walked, which need not be the order of the
    // lines.
    if (error_.empty()) error_ = file_name_ + ":" + std::to_string(node.source().begin.line) + ": " + what;
  }

  // [START, END] for a column range; N, "N", "N-M" or "N[S:E]" for a field
  // reference.
  void ReadColumn(std::string_view key, const toml::node& node) {
    const FieldRow* const row = FieldByKey(key);
    if (!row) return Fail(node, "unknown column \"" + std::string(key) + "\"");
    // Noted before the value is checked, since a well-formed column can still clash with the
    // source type, which Read finds out only at the end.
    column_lines_[row->field] = static_cast<int>(node.source().begin.line);
    if (const toml::array* pair = node.as_array()) {
      std::optional<std::int64_t> start;
      std::optional<std::int64_t> end;
      if (pair->size() == 2) {
        start = (*pair)[0].value<std::int64_t>();
        end = (*pair)[1].value<std::int64_t>();
      }
      // Negative numbers must be refused before the cast to std::size_t, which would turn -1 into
      // a huge position. Equal ends pass: [7, 7] is stored as given.
      if (!start || !end || *start < 0 || *end < 0) {
        return Fail(node, "column \"" + std::string(key) + "\" must be [START, END], two whole numbers from 0 up");
      }
      settings_.columns[row->field] = {static_cast<std::size_t>(*start), static_cast<std::size_t>(*end)};
      return;
    }
    std::optional<FieldReference> reference;
    if (const auto number = node.value_exact<std::int64_t>()) {
      // Fields count from 1, so 0 and negative numbers leave reference unset and end in the error
      // below.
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
    const std::optional<std::string> name = node.value_exact<std::string>();
    const std::optional<Band> band = name ? BandNamed(*name) : std::nullopt;
    if (!band || NormalizedLabel(label).empty()) {
      return Fail(node, "band label \"" + std::string(label) + "\" must name an ADIF band, such as \"70CM\"");
    }
    AddBandLabel(settings_.choices.bandLabels, label, *band);
  }

  // LABEL = "MODE" or "MODE/SUBMODE", as --mode-label takes it.
  void ReadModeLabel(std::string_view label, const toml::node& node) {
    const auto target = node.value_exact<std::string>();
    if (!target) return Fail(node, "mode label \"" + std::string(label) + "\" must be a quoted text such as \"FT8\"");
    std::string error;
    // Put together as LABEL=MODE because ParseModeLabel takes one text; the label itself may hold
    // a '='.
    const std::optional<ModeLabel> read = ParseModeLabel(std::string(label) + "=" + *target, error);
    if (!read) return Fail(node, "mode label " + error);
    settings_.choices.modeLabels.push_back(*read);
  }

  // A choice of [source] or [choices], read through its row of the table.
  void ReadChoice(ChoiceSection section, std::string_view key, const toml::node& node) {
    const ChoiceRow* const row = ChoiceByKey(section, key);
    if (!row) {
      if (section == ChoiceSection::kChoices) return Fail(node, "unknown choice \"" + std::string(key) + "\"");
      return Fail(node, "unknown entry \"" + std::string(key) + "\" in [source]; it has " + SourceKeys());
    }
    std::string text;
    if (row->kind == ChoiceValueKind::kBool) {
      const auto value = node.value_exact<bool>();
      if (!value) return Fail(node, "choice \"" + std::string(key) + "\" must be true or false");
      text = *value ? "true" : "false";
    } else if (const toml::date* date = row->kind == ChoiceValueKind::kDate && node.as_date()
                                            ? &node.as_date()->get()
                                            : nullptr) {
      // row->read takes text, so an unquoted date is turned back into the form 2024-03-09. A
      // quoted date or "from file" comes through the text branch instead.
      std::ostringstream written;
      written << *date;
      text = written.str();
    } else if (const auto value = node.value_exact<std::string>()) {
      text = *value;
    } else {
      return Fail(node, "choice \"" + std::string(key) + "\" must be a quoted text");
    }
    // row->read checks the text and sets the choice. Its error comes in two kinds: with an empty
    // accepted list, expected ends the sentence; otherwise the accepted names are listed.
    if (const std::optional<ChoiceError> error = row->read(text, settings_)) {
      if (error->accepted.empty()) {
        return Fail(node, "choice \"" + std::string(key) + "\" is \"" + text + "\", which " + error->expected);
      }
      std::string accepted;
      for (const std::string_view name : error->accepted) {
        accepted += (accepted.empty() ? "\"" : ", \"") + std::string(name) + "\"";
      }
      Fail(node, "choice \"" + std::string(key) + "\" is \"" + text + "\"; it must be one of " + accepted);
    }
  }

  static std::string SourceKeys() {
    std::string keys;
    for (const ChoiceRow& row : kChoices) {
      if (row.section == ChoiceSection::kSource) keys += (keys.empty() ? "" : ", ") + std::string(row.key);
    }
    return keys;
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
    // Without the cast a byte such as 0xFC would be negative where char is signed, and letters
    // beyond ASCII would turn into "?".
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  out << "# " << TypedAsUtf8(printable) << "\n";
}

// "a, b or c" for "a|b|c".
std::string Alternatives(std::string_view names) {
  std::string text(names);
  // The last bar goes first, then the others: a|b|c becomes a|b or c, then a, b or c. The names
  // must hold a bar, since replace throws at npos; FormatLayout looks for one before it calls.
  text.replace(text.rfind('|'), 1, " or ");
  for (std::size_t bar; (bar = text.find('|')) != std::string::npos;) text.replace(bar, 1, ", ");
  return text;
}

}  // namespace

Status ParseLayout(std::string_view text, const std::string& file_name, ConversionSettings& settings) {
  toml::table layout;
  try {
    // toml++ reports bad syntax by throwing; here it becomes a Status in the form Fail uses.
    // Impossible dates such as 2023-02-29 end here too.
    layout = toml::parse(text, file_name);
  } catch (const toml::parse_error& error) {
    return Status::Error(file_name + ":" + std::to_string(error.source().begin.line) + ": " +
                         std::string(error.description()));
  }
  // Starting from defaults keeps old columns and choices out of the new layout; only the three
  // values copied below carry over, and a date in the layout replaces fixedDate.
  ConversionSettings read;
  read.sourcePath = settings.sourcePath;
  read.choices.fixedDate = settings.choices.fixedDate;
  read.output = settings.output;
  // Returning before the move leaves settings untouched by a failed read.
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
  // Cleared only once the file is open, so a failed open leaves text as it was, while a failed
  // read may leave part of the file.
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
  // The source type decides which of the two column forms is written; one that does not fit is
  // left out, as ParseLayout would refuse it.
  const bool fixed = settings.source.type == SourceType::kFixed;
  std::ostringstream out;
  const auto write_choices = [&](ChoiceSection section) {
    for (const ChoiceRow& row : kChoices) {
      if (row.section != section) continue;
      if (!comments.choices[row.choice].empty()) WriteComment(out, comments.choices[row.choice]);
      const std::string text = row.write(settings);
      out << row.key << " = ";
      // Booleans and a fixed date stand bare, as TOML values; "from file" is quoted like other
      // names. Free text goes through Quoted, which escapes it.
      if (row.kind == ChoiceValueKind::kBool || (row.kind == ChoiceValueKind::kDate && !settings.choices.dateFromFile)) {
        out << text;
      } else if (row.kind == ChoiceValueKind::kText) {
        out << Quoted(text);
      } else {
        out << '"' << text << '"';
      }
      if (row.valueName.find('|') != std::string_view::npos) out << "  # " << Alternatives(row.valueName);
      out << "\n";
    }
  };
  out << "# Quenlo Converter layout\n";
  for (const std::string& line : comments.header) WriteComment(out, line);
  out << "\n[source]\n";
  write_choices(ChoiceSection::kSource);
  out << "\n";
  if (fixed) {
    out << "# [START, END]: the column holds characters START+1..END of every line.\n";
  } else {
    out << "# Fields count from 1: N, \"N-M\" (fields N to M) or \"N[S:E]\" (characters S+1..E of field N).\n";
  }
  out << "[columns]\n";
  for (const FieldRow& row : kFields) {
    const ColumnRange& range = settings.columns[row.field];
    const std::optional<FieldReference>& reference = settings.references[row.field];
    // The condition must match the one that writes the entry below; otherwise the comment would
    // stand above the wrong column.
    if (!comments.columns[row.field].empty() && (fixed ? range.start && range.end : reference.has_value())) {
      WriteComment(out, comments.columns[row.field]);
    }
    if (!fixed && reference) {
      const std::string text = FormatFieldReference(*reference);
      // A single whole field is a bare number, 9; a span such as "10-11" or a reference with
      // characters has to be quoted to be valid TOML.
      out << row.key << " = " << (reference->last == reference->first && !reference->characters ? text : Quoted(text))
          << "\n";
    } else if (fixed && range.start && range.end) {
      out << row.key << " = [" << *range.start << ", " << *range.end << "]\n";
    }
  }
  for (const std::string& line : comments.afterColumns) WriteComment(out, line);
  out << "\n[choices]\n";
  write_choices(ChoiceSection::kChoices);
  // A TOML header claims the lines after it, so the label tables come after the last entry of
  // [choices]. Empty tables are left out.
  if (!settings.choices.bandLabels.empty()) {
    out << "\n# The wide rules read each label in the band column as its band.\n[band-labels]\n";
    for (const BandLabel& label : settings.choices.bandLabels) {
      out << Quoted(label.label) << " = \"" << BandName(label.band) << "\"\n";
    }
  }
  if (!settings.choices.modeLabels.empty()) {
    out << "\n# A mode as the log names it = the ADIF mode, or \"MODE/SUBMODE\".\n[mode-labels]\n";
    for (const ModeLabel& label : settings.choices.modeLabels) {
      out << Quoted(label.label) << " = " << Quoted(label.mode + (label.submode.empty() ? "" : "/" + label.submode))
          << "\n";
    }
  }
  return out.str();
}

Status WriteLayoutFile(const std::string& path, const ConversionSettings& settings) {
  return WriteLayoutText(path, FormatLayout(settings));
}

Status WriteLayoutText(const std::string& path, std::string_view text) {
  // Binary keeps the line ends as "\n" on Windows too; a file already there is emptied.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return FileError("create", path, errno);
  file << text;
  file.close();
  // Checked after close, since buffered text may be written only then and a full disk shows up
  // late.
  if (!file) return FileError("write", path, errno);
  return Status::Ok();
}

}  // namespace quenlo
