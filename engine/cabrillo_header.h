#ifndef QUENLO_ENGINE_CABRILLO_HEADER_H_
#define QUENLO_ENGINE_CABRILLO_HEADER_H_

#include <string>
#include <string_view>

#include "engine/conversion_settings.h"

namespace quenlo {

// What the header of a Cabrillo log ("START-OF-LOG:" and the tagged lines
// before its "QSO:" lines) says of the station that made the contacts.
struct CabrilloHeader {
  std::string callsign;  // CALLSIGN:
  std::string grid;      // GRID-LOCATOR:
  std::string contest;   // CONTEST:
};

// The header at the start of text; empty values for a log that is no
// Cabrillo log, and for values that are not plain ASCII.
[[nodiscard]] CabrilloHeader ParseCabrilloHeader(std::string_view text);

// Reads the header from the start of the file at path: a run converts its
// lines in blocks on several threads, so the header is read once, before
// the run, and given to every block as choices. A file that cannot be read
// has none here; reading its lines says why.
[[nodiscard]] CabrilloHeader ReadCabrilloHeader(const std::string& path);

// Sets each own-station choice the user left empty from the header.
void FillOwnStation(const CabrilloHeader& header, ConversionChoices& choices);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_CABRILLO_HEADER_H_
