#ifndef QUENLO_LAYOUT_LAYOUT_FILE_H_
#define QUENLO_LAYOUT_LAYOUT_FILE_H_

#include <string>
#include <string_view>
#include <vector>

#include "engine/choices.h"
#include "engine/conversion_settings.h"
#include "engine/status.h"

// Layout files keep the columns and choices of a log format, so the same
// kind of log can be converted again without marking it anew. They are TOML:
//
//   [columns]            # [START, END]: the column holds characters START+1..END
//   day = [0, 2]
//   call = [18, 28]
//   [choices]
//   date = "from file"   # or a fixed date: 2024-03-09
//   band = "20M"
//
// Columns are named by the keys of the field table, choices by their names.
// The window and quenlo-convert read and write the same files.
namespace quenlo {

// Sets every column and choice of settings from the layout text (columns it
// does not name are not set, choices it does not name take their defaults);
// the source path and, with the date from the file, the fixed date stay. An
// error names the file and the line: "may.toml:3: ...".
[[nodiscard]] Status ParseLayout(std::string_view text, const std::string& file_name, ConversionSettings& settings);
[[nodiscard]] Status ReadLayoutFile(const std::string& path, ConversionSettings& settings);
// The bytes of a layout file; an error (a missing file, a folder, no right to
// read) names the file and the system's reason.
[[nodiscard]] Status ReadLayoutText(const std::string& path, std::string& text);

// Comments a layout file carries for the user who reads it, each one line:
// after the title, above a column's entry, after the columns, and above a
// choice. Parsing the file ignores them.
struct LayoutComments {
  std::vector<std::string> header;
  FieldArray<std::string> columns;
  std::vector<std::string> afterColumns;
  ChoiceArray<std::string> choices;
};

// The layout text of settings: every column that is set and every choice.
[[nodiscard]] std::string FormatLayout(const ConversionSettings& settings);
[[nodiscard]] std::string FormatLayout(const ConversionSettings& settings, const LayoutComments& comments);
[[nodiscard]] Status WriteLayoutFile(const std::string& path, const ConversionSettings& settings);
// Writes a layout text made by FormatLayout (or with comments) to path.
[[nodiscard]] Status WriteLayoutText(const std::string& path, std::string_view text);

}  // namespace quenlo

#endif  // QUENLO_LAYOUT_LAYOUT_FILE_H_
