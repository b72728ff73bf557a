/*
 * Turns separators and UTC offsets into text and back, and answers which fields have a column.
 * Fixed-column sources use the ranges in columns, the other source types use references;
 * FieldIsSet reads the one that fits the source type, and FindMixedColumn looks for entries in the
 * other.
 */
#include "engine/conversion_settings.h"

namespace quenlo {

std::string SeparatorName(char separator) { return separator == '\t' ? "tab" : std::string(1, separator); }

// Text that is neither "tab" nor a single character, the empty text included, gives no separator.
std::optional<char> ParseSeparator(std::string_view text) {
  if (EqualIgnoringCase(text, "tab")) return '\t';
  if (text.size() == 1) return text[0];
  return std::nullopt;
}

std::string FormatUtcOffset(std::chrono::minutes offset) {
  // The sign is written separately and the parts are taken from the absolute value, so -90 minutes
  // gives "-01:30".
  const long long minutes = offset.count() < 0 ? -offset.count() : offset.count();
  std::string text(1, offset.count() < 0 ? '-' : '+');
  for (const long long part : {minutes / 60, minutes % 60}) {
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
    text += ':';
  }
  // Each part adds a colon after itself, so the last one is removed.
  text.pop_back();
  return text;
}

// Takes only the six characters of the form +HH:MM, up to 23:59.
std::optional<std::chrono::minutes> ParseUtcOffset(std::string_view text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
  for (const std::size_t at : {1, 2, 4, 5}) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
  }
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  if (hours > 23 || minutes > 59) return std::nullopt;
  const std::chrono::minutes offset(hours * 60 + minutes);
  // The sign applies to the whole sum, so "-01:30" gives -90 and "-00:30" keeps its sign.
  return text[0] == '-' ? -offset : offset;
}

bool FieldIsSet(const ConversionSettings& settings, Field field) {
  if (settings.source.type == SourceType::kFixed) return RangeIsSet(settings.columns[field]);
  return settings.references[field].has_value();
}

// Stops at the first mismatch in table order. A range with only one end set counts too and is
// shown half empty, as in "5:".
std::optional<MixedColumn> FindMixedColumn(const ConversionSettings& settings) {
  const bool fixed = settings.source.type == SourceType::kFixed;
  for (const FieldRow& row : kFields) {
    const std::string key(row.key);
    if (fixed && settings.references[row.field]) {
      return MixedColumn{row.field, "column \"" + key + "\" is a field reference (" +
                                        FormatFieldReference(*settings.references[row.field]) +
                                        "), but the source is fixed columns: give it as START:END, or choose the "
                                        "source type words or csv"};
    }
    const ColumnRange& range = settings.columns[row.field];
    if (!fixed && (range.start || range.end)) {
      return MixedColumn{row.field, "column \"" + key + "\" is a column range (" +
                                        (range.start ? std::to_string(*range.start) : "") + ":" +
                                        (range.end ? std::to_string(*range.end) : "") + "), but the source is " +
                                        std::string(NameOf(kSourceTypes, settings.source.type)) +
                                        ": give it as a field reference such as 3, 3-4 or 3[0:4]"};
    }
  }
  return std::nullopt;
}

}  // namespace quenlo
