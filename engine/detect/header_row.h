#ifndef QUENLO_ENGINE_DETECT_HEADER_ROW_H_
#define QUENLO_ENGINE_DETECT_HEADER_ROW_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/conversion_settings.h"
#include "engine/detect/header_names.h"
#include "engine/detect/slots.h"

// A log's header row: the line above its contacts whose cells name their
// columns ("call,qso_date,time_on,band"; "Datum;Zeit;Rufzeichen"), read with
// the cut the contacts are read with.
namespace quenlo::detect {

struct HeaderRow {
  // The line, as the log writes it.
  std::string line;
  // For each slot, the text above it and what that text names, if anything.
  std::vector<std::string> texts;
  std::vector<std::optional<Heading>> headings;
  // For each slot, whether any word of the row stands over it, a name or not.
  std::vector<bool> worded;
};

// The header row among the lines above the first contact (nearest first):
// the nearest that names at least two columns, and with names in at least
// half of its cells; a tag line ("CATEGORY: ...") is none. For a log of words, whose
// header may begin with a word of its own ("QsoOrder Date Time Band"), the
// words are lined up with the slots where the most headings fit the values
// below them.
[[nodiscard]] std::optional<HeaderRow> FindHeaderRow(const std::vector<Slot>& slots, const SourceFormat& format,
                                                     std::span<const std::string> above);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_HEADER_ROW_H_
