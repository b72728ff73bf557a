/*
 * Pulls the station's call, locator and contest out of the tagged lines at the start of a Cabrillo
 * log and offers them as defaults for a conversion. The file reader hands no more than the first
 * 64 KiB to the parser, which goes through it line by line. The result then fills the choices that
 * are still empty, so the user's own choices must be set before that step.
 */
#include "engine/cabrillo_header.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "engine/field_text.h"
#include "engine/text_encoding.h"

namespace quenlo {
namespace {

// A header is a few dozen lines; a log without "QSO:" lines in this much of
// its start has no header worth the name.
constexpr std::size_t kMostHeaderBytes = 64 * 1024;

constexpr std::array<std::pair<std::string_view, std::string CabrilloHeader::*>, 3> kTags = {
    {{"CALLSIGN:", &CabrilloHeader::callsign},
     {"GRID-LOCATOR:", &CabrilloHeader::grid},
     {"CONTEST:", &CabrilloHeader::contest}}};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

CabrilloHeader ParseCabrilloHeader(std::string_view text) {
  CabrilloHeader header;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  bool started = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    // Without a last line feed end is npos, and npos + 1 would wrap to 0 and take the same line
    // forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    if (!started) {
      if (!line.starts_with("START-OF-LOG:")) return {};
      started = true;
      continue;
    }
    if (line.starts_with("QSO:") || line.starts_with("END-OF-LOG:")) break;
    for (const auto& [tag, value] : kTags) {
      // An empty value does not count as found: after a bare "CALLSIGN:" the next such line still
      // fills it, and later ones are passed over.
      if (!line.starts_with(tag) || !(header.*value).empty()) continue;
      std::string found(Trimmed(line.substr(tag.size())));
      if (!IsAscii(found)) continue;
      std::transform(found.begin(), found.end(), found.begin(), ToUpperAscii);
      header.*value = std::move(found);
    }
  }
  return header;
}

CabrilloHeader ReadCabrilloHeader(const std::string& path) {
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return {};
  std::string start(kMostHeaderBytes, '\0');
  // Cuts off the zero bytes that a file shorter than the buffer leaves unfilled.
  start.resize(std::fread(start.data(), 1, start.size(), file.get()));
  return ParseCabrilloHeader(start);
}

void FillOwnStation(const CabrilloHeader& header, ConversionChoices& choices) {
  if (choices.stationCallsign.empty()) choices.stationCallsign = header.callsign;
  if (choices.myGrid.empty()) choices.myGrid = header.grid;
  if (choices.contestId.empty()) choices.contestId = header.contest;
}

}  // namespace quenlo
