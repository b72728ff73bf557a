#ifndef QUENLO_ENGINE_DETECT_MISSING_FIELDS_H_
#define QUENLO_ENGINE_DETECT_MISSING_FIELDS_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/detect/layout_detection.h"

// The fields a run needs that a detected layout lacks, each with what the
// user can do about it, so that a detection never ends in a run that stops
// without saying why.
namespace quenlo {

struct MissingField {
  // "the mode"
  std::string what;
  // What to do: mark its column (the likeliest named where one is) or give a
  // fixed value, in the layout file's words.
  std::string advice;
  // The likeliest column for it, as an index into the detected columns.
  std::optional<std::size_t> column;
  // Whether a fixed value for every record (a date, a band, a mode) can do
  // instead of a column.
  bool fixedWillDo = false;
};

[[nodiscard]] std::vector<MissingField> MissingFields(const DetectedLayout& detected);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DETECT_MISSING_FIELDS_H_
