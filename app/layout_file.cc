/*
 * Reads a layout, a TOML text with the tables [columns] and [choices], into ConversionSettings and
 * writes such a text from them. Reading goes from the file's bytes through the TOML parser to
 * LayoutReader, which checks each entry and keeps the first error with its line. The caller's
 * settings change only when the whole layout was good. Reading and writing use the same tables of
 * column keys and item names, so a name changed there changes in both directions. Texts are
 * Latin-1 in the settings and UTF-8 in the file.
 */
#include "app/layout_file.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <toml++/toml.h>

#include "app/latin1.h"

namespace quenlo {
namespace {

// Leaves the quoting to the TOML library, so a quote or backslash in the user's text cannot break
// the line it is written on. TOML is UTF-8, hence the conversion first.
std::string Quoted(std::string_view text) {
  std::ostringstream out;
  out << toml::value<std::string>(Utf8FromLatin1(text));
  return out.str();
}

// Fills the settings from a parsed layout, one section at a time. It holds references to the file
// name and the settings, so both must outlive it.
class LayoutReader {
 public:
  LayoutReader(const std::string& file_name, ConversionSettings& settings)
      : file_name_(file_name), settings_(settings) {}

  Status Read(const toml::table& layout) {
    for (const auto& [key, node] : layout) {
      if (key.str() == "columns" && node.is_table()) {
        for (const auto& [column, range] : *node.as_table()) ReadColumn(column.str(), range);
      } else if (key.str() == "choices" && node.is_table()) {
        for (const auto& [choice, value] : *node.as_table()) ReadChoice(choice.str(), value);
      } else {
        Fail(node, "unknown section \"" + std::string(key.str()) + "\"; a layout has [columns] and [choices]");
      }
      // Looked at after a whole section, so entries after a bad one are still read into the
      // settings. That does no harm, as ParseLayout hands in a copy it drops on failure.
      if (!error_.empty()) return Status::Error(error_);
    }
    return Status::Ok();
  }

 private:
  void Fail(const toml::node& node, const std::string& what) {
    // Later errors are ignored, so the message is about the first one met, in the form
    // "may.toml:7: ...". The parser's tables are sorted by key, so that need not be the topmost
    // one in the file.
    if (error_.empty()) error_ = file_name_ + ":" + std::to_string(node.source().begin.line) + ": " + what;
  }

  void ReadColumn(std::string_view key, const toml::node& node) {
    const auto column = std::find_if(kColumnKeys.begin(), kColumnKeys.end(),
                                     [key](const ColumnKey& c) { return c.key == key; });
    if (column == kColumnKeys.end()) return Fail(node, "unknown column \"" + std::string(key) + "\"");
    const toml::array* pair = node.as_array();
    std::optional<std::int64_t> start;
    std::optional<std::int64_t> end;
    if (pair && pair->size() == 2) {
      start = (*pair)[0].value<std::int64_t>();
      end = (*pair)[1].value<std::int64_t>();
    }
    // start and end are also empty when the node is no array or does not have two elements, so one
    // message covers every wrong form. Negative numbers have to be stopped here, before the cast
    // to size_t would turn them into huge ones.
    if (!start || !end || *start < 0 || *end < 0) {
      return Fail(node, "column \"" + std::string(key) + "\" must be [START, END], two whole numbers from 0 up");
    }
    settings_.*(column->range) = {static_cast<std::size_t>(*start), static_cast<std::size_t>(*end)};
  }

  // On false the error is already recorded, and the caller just returns. A character outside
  // Latin-1 is refused and not replaced, so a layout never changes a text unnoticed.
  bool Text(const toml::node& node, std::string_view choice, std::string& text) {
    const auto value = node.value<std::string>();
    if (!value) {
      Fail(node, "choice \"" + std::string(choice) + "\" must be a quoted text");
      return false;
    }
    if (Latin1FromUtf8(*value, text) != Latin1Conversion::kConverted) {
      Fail(node, "choice \"" + std::string(choice) + "\" holds a character beyond Latin-1, which a log cannot hold");
      return false;
    }
    return true;
  }

  // Sets target to the item named by node (an index, or the enum of that
  // order), or reports what is accepted.
  template <typename Items, typename Choice>
  void Item(const toml::node& node, std::string_view choice, const Items& items, Choice& target) {
    std::string text;
    if (!Text(node, choice, text)) return;
    const int found = FindItem(text, items);
    if (found < 0) {
      std::string accepted;
      for (std::string_view item : items) accepted += (accepted.empty() ? "\"" : ", \"") + std::string(item) + "\"";
      return Fail(node, "choice \"" + std::string(choice) + "\" is \"" + text + "\"; it must be one of " + accepted);
    }
    // The position in the list is the value itself, so the order of the names must match the order
    // of the enum. Moving a name in the list changes what existing layouts mean.
    target = static_cast<Choice>(found);
  }

  void ReadChoice(std::string_view choice, const toml::node& node) {
    ConversionSettings& s = settings_;
    if (choice == "date") {
      if (const toml::date* date = node.as_date() ? &node.as_date()->get() : nullptr) {
        const std::chrono::year_month_day day{std::chrono::year(date->year), std::chrono::month(date->month),
                                              std::chrono::day(date->day)};
        // TOML itself accepts a year such as 0999, so the limit has to be checked here.
        if (date->year < 1000) return Fail(node, "the year of the date must have four digits");
        s.dateFromFile = false;
        s.fixedDate = day;
        return;
      }
      std::string text;
      // A number or a boolean skips Text and gets the message below, which names both accepted
      // forms. If Text fails on a letter, its own error came first and is the one kept.
      if (node.is_string() && Text(node, choice, text) && FindItem(text, std::array{"from file"}) == 0) {
        s.dateFromFile = true;
        return;
      }
      return Fail(node, "choice \"date\" must be \"from file\" or a date such as 2024-03-09");
    }
    if (choice == "srx-delete-spaces") {
      if (const auto flag = node.value<bool>()) {
        s.srxDeleteAllSpaces = *flag;
        return;
      }
      return Fail(node, "choice \"srx-delete-spaces\" must be true or false");
    }
    if (choice == "time-format") {
      Item(node, choice, kTimeFormatNames, s.timeFormat);
    } else if (choice == "freq-unit") {
      Item(node, choice, kFrequencyUnitNames, s.frequencyUnit);
    } else if (choice == "band") {
      Item(node, choice, kBandItems, s.bandChoice);
    } else if (choice == "mode") {
      Item(node, choice, kModeItems, s.modeChoice);
    } else if (choice == "rst-sent") {
      Item(node, choice, kReportItems, s.rstSentChoice);
    } else if (choice == "rst-rcvd") {
      Item(node, choice, kReportItems, s.rstRcvdChoice);
    } else if (choice == "stx-source") {
      Item(node, choice, kStxSourceNames, s.stxSource);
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
};

}  // namespace

// Reads into fresh settings and moves them over at the end, so a failure leaves the caller's
// untouched. A choice the layout does not name gets its default, not the caller's earlier value.
// The source path is carried over because a layout has none, and the fixed date because "from
// file" gives no date to replace it.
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
  read.fixedDate = settings.fixedDate;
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
  // fread returns 0 both at the end of the file and on an error, so the loop ends either way and
  // ferror has to tell them apart.
  char chunk[4096];
  while (const std::size_t count = std::fread(chunk, 1, sizeof chunk, file.get())) text.append(chunk, count);
  // A folder opens like a file and fails only here.
  if (std::ferror(file.get())) return FileError("read", path, errno);
  return Status::Ok();
}

Status ReadLayoutFile(const std::string& path, ConversionSettings& settings) {
  std::string text;
  if (Status read = ReadLayoutText(path, text); !read.ok()) return read;
  // An empty file is valid TOML without sections, and gives the default settings.
  return ParseLayout(text, path, settings);
}

// Writes the text that ParseLayout reads back. Choices kept as an index are looked up in their
// lists directly, so they must be within range.
std::string FormatLayout(const ConversionSettings& s) {
  std::ostringstream out;
  out << "# Quenlo Converter layout\n\n"
         "# [START, END]: the column holds characters START+1..END of every line.\n"
         "[columns]\n";
  for (const ColumnKey& column : kColumnKeys) {
    const ColumnRange& range = s.*(column.range);
    // A column without both ends is left out, as the reader accepts nothing but a pair. A range
    // 0:2 is written as [0, 2].
    if (range.start && range.end) out << column.key << " = [" << *range.start << ", " << *range.end << "]\n";
  }
  out << "\n[choices]\n";
  if (s.dateFromFile) {
    out << "date = \"from file\"\n";
  } else {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(s.fixedDate.year()),
                  static_cast<unsigned>(s.fixedDate.month()), static_cast<unsigned>(s.fixedDate.day()));
    // Written without quotes, so that it is read back as a TOML date; in quotes it would be a
    // text, and the reader takes no text but "from file".
    out << "date = " << date << "\n";
  }
  out << "time-format = \"" << kTimeFormatNames[static_cast<int>(s.timeFormat)] << "\"\n"
      << "freq-unit = \"" << kFrequencyUnitNames[static_cast<int>(s.frequencyUnit)] << "\"\n"
      << "band = \"" << kBandItems[s.bandChoice] << "\"\n"
      << "mode = \"" << kModeItems[s.modeChoice] << "\"\n"
      << "rst-sent = \"" << kReportItems[s.rstSentChoice] << "\"\n"
      << "rst-rcvd = \"" << kReportItems[s.rstRcvdChoice] << "\"\n"
      << "srx-delete-spaces = " << (s.srxDeleteAllSpaces ? "true" : "false") << "\n"
      << "stx-source = \"" << kStxSourceNames[static_cast<int>(s.stxSource)] << "\"\n"
      << "stx-typed = " << Quoted(s.stxTyped) << "\n"
      << "comment-all = " << Quoted(s.additionalComment) << "\n"
      << "operator = " << Quoted(s.operatorCall) << "\n";
  return out.str();
}

Status WriteLayoutFile(const std::string& path, const ConversionSettings& settings) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return FileError("create", path, errno);
  file << FormatLayout(settings);
  // Closed before the check, since the last buffered bytes are written only now. Left to the
  // destructor, a full disk would go unreported.
  file.close();
  if (!file) return FileError("write", path, errno);
  return Status::Ok();
}

}  // namespace quenlo
