#ifndef QUENLO_APP_LAYOUT_FILE_H_
#define QUENLO_APP_LAYOUT_FILE_H_

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/field_text.h"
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
// The window and quenlo-convert read and write the same files.
namespace quenlo {

// The name of each column in layout files and on the command line.
struct ColumnKey {
  std::string_view key;
  std::string_view label;  // what the column holds, for help texts
  ColumnRange ConversionSettings::*range;
};
inline constexpr std::array<ColumnKey, 15> kColumnKeys = {{
    {"day", "day", &ConversionSettings::dayRange},
    {"month", "month (digits or name)", &ConversionSettings::monthRange},
    {"year", "year (2 or 4 digits)", &ConversionSettings::yearRange},
    {"time", "time", &ConversionSettings::timeRange},
    {"call", "call sign", &ConversionSettings::callRange},
    {"mode", "mode", &ConversionSettings::modeRange},
    {"band", "band", &ConversionSettings::bandRange},
    {"freq", "frequency", &ConversionSettings::frequencyRange},
    {"rst-sent", "report sent", &ConversionSettings::rstSentRange},
    {"rst-rcvd", "report received", &ConversionSettings::rstRcvdRange},
    {"name", "name", &ConversionSettings::nameRange},
    {"qth", "QTH", &ConversionSettings::qthRange},
    {"srx", "received exchange", &ConversionSettings::srxRange},
    {"stx", "sent exchange", &ConversionSettings::stxRange},
    {"comment", "comment", &ConversionSettings::commentRange},
}};

// Sets every column and choice of settings from the layout text (columns it
// does not name are not set, choices it does not name take their defaults);
// the source path and, with the date from the file, the fixed date stay. An
// error names the file and the line: "may.toml:3: ...".
[[nodiscard]] Status ParseLayout(std::string_view text, const std::string& file_name, ConversionSettings& settings);
[[nodiscard]] Status ReadLayoutFile(const std::string& path, ConversionSettings& settings);
// The bytes of a layout file; an error (a missing file, a folder, no right to
// read) names the file and the system's reason.
[[nodiscard]] Status ReadLayoutText(const std::string& path, std::string& text);

// The layout text of settings: every column that is set and every choice.
[[nodiscard]] std::string FormatLayout(const ConversionSettings& settings);
[[nodiscard]] Status WriteLayoutFile(const std::string& path, const ConversionSettings& settings);

// The index of text among items, ignoring letter case; -1 when it is none of them.
[[nodiscard]] int FindItem(std::string_view text, const auto& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string_view item = items[i];
    if (item.size() == text.size() &&
        std::equal(item.begin(), item.end(), text.begin(),
                   [](char a, char b) { return ToLowerAscii(a) == ToLowerAscii(b); })) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
// Names of the choices that are no list items, shared with the command line.
inline constexpr std::array<std::string_view, 2> kTimeFormatNames = {"hhmm", "hh:mm"};
inline constexpr std::array<std::string_view, 2> kFrequencyUnitNames = {"MHz", "kHz"};
inline constexpr std::array<std::string_view, 3> kStxSourceNames = {"file", "typed", "file+typed"};

}  // namespace quenlo

#endif  // QUENLO_APP_LAYOUT_FILE_H_
