#ifndef QUENLO_ENGINE_ADIF_RECORD_CHECK_H_
#define QUENLO_ENGINE_ADIF_RECORD_CHECK_H_

// Reads written output back the way an ADIF reader does, for the tests and
// fuzz targets that check whole runs: a record by its tag lengths alone, an
// output file by its carriage return and line feed line ends.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/adif_writer.h"
#include "engine/conversion_settings.h"
#include "engine/field_text.h"

namespace quenlo {

struct AdifTag {
  std::string_view name;
  std::string_view value;
};

// The tags a record may hold, in the order they must stand.
inline constexpr const auto& kRecordTagOrder = kAdifFieldNames;

// The value of the tag named name, or nullptr.
inline const std::string_view* FindTag(const std::vector<AdifTag>& tags, std::string_view name) {
  for (const AdifTag& tag : tags) {
    if (tag.name == name) return &tag.value;
  }
  return nullptr;
}

// Reads record (one output line) into tags. Empty when the record is sound:
// each value exactly as long as its tag says and followed by one space, the
// tags in record order, "<EOR>" at the end and nothing after it, and the date,
// time, mode, call and band that every record carries, in their shapes.
// Otherwise says what is wrong.
[[nodiscard]] inline std::string CheckRecord(std::string_view record, std::vector<AdifTag>& tags) {
  tags.clear();
  std::size_t at = 0;
  std::size_t next_order = 0;
  while (record.substr(at) != kEndOfRecord) {
    if (at >= record.size() || record[at] != '<') return "no tag at " + std::to_string(at);
    const std::size_t colon = record.find(':', at);
    const std::size_t close = record.find('>', at);
    if (colon == std::string_view::npos || close == std::string_view::npos || close < colon) {
      return "unclosed tag at " + std::to_string(at);
    }
    const std::string_view name = record.substr(at + 1, colon - at - 1);
    const std::string_view digits = record.substr(colon + 1, close - colon - 1);
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), IsDigit) ||
        (digits.size() > 1 && digits[0] == '0')) {
      return "length \"" + std::string(digits) + "\" of " + std::string(name);
    }
    const std::size_t length = std::stoul(std::string(digits));
    if (close + 1 + length >= record.size() || record[close + 1 + length] != ' ') {
      return std::string(name) + ":" + std::string(digits) + " is not followed by one space";
    }
    const auto order = std::find(kRecordTagOrder.begin() + next_order, kRecordTagOrder.end(), name);
    if (order == kRecordTagOrder.end()) return std::string(name) + " is unknown or out of order";
    next_order = static_cast<std::size_t>(order - kRecordTagOrder.begin()) + 1;
    tags.push_back({name, record.substr(close + 1, length)});
    at = close + 2 + length;
  }
  for (std::string_view required : {"QSO_DATE", "TIME_ON", "MODE", "CALL", "BAND"}) {
    if (!FindTag(tags, required)) return "no " + std::string(required);
  }
  const std::string_view date = *FindTag(tags, "QSO_DATE");
  const std::string_view time = *FindTag(tags, "TIME_ON");
  const std::string_view band = *FindTag(tags, "BAND");
  if (date.size() != 8 || !std::all_of(date.begin(), date.end(), IsDigit)) return "QSO_DATE " + std::string(date);
  if (time.size() != 4 || !std::all_of(time.begin(), time.end(), IsDigit) || time.substr(0, 2) > "23" ||
      time.substr(2) > "59") {
    return "TIME_ON " + std::string(time);
  }
  if (FindTag(tags, "MODE")->size() < 2) return "MODE of fewer than two characters";
  if (FindTag(tags, "CALL")->size() < 3) return "CALL of fewer than three characters";
  if (std::none_of(kBandEdges.begin(), kBandEdges.end(),
                   [band](const BandEdges& edges) { return edges.name == band; })) {
    return "BAND " + std::string(band);
  }
  return {};
}

// Cuts an output file into its lines. False when the last line has no line
// end; no line of a log can hold a carriage return or a line feed.
[[nodiscard]] inline bool SplitOutputLines(std::string_view bytes, std::vector<std::string_view>& lines) {
  lines.clear();
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", begin);
    if (end == std::string_view::npos) return false;
    lines.push_back(bytes.substr(begin, end - begin));
    begin = end + 2;
  }
  return true;
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_RECORD_CHECK_H_
