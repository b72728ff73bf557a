#ifndef QUENLO_LAYOUT_DETECTED_LAYOUT_FILE_H_
#define QUENLO_LAYOUT_DETECTED_LAYOUT_FILE_H_

#include <string>
#include <string_view>

#include "engine/detect/layout_detection.h"

namespace quenlo {

// The layout file of a detected layout: the layout itself, readable by
// ParseLayout like any other, with a comment line above each field giving
// its confidence, the share of contact lines its column cuts cleanly and
// what the column holds; at the top, how many lines were taken for
// contacts and which needed fields were not found and what to do about
// each; after the columns, the
// columns found but given no field, and why.
[[nodiscard]] std::string FormatDetectedLayout(const DetectedLayout& detected, std::string_view sourceName);

}  // namespace quenlo

#endif  // QUENLO_LAYOUT_DETECTED_LAYOUT_FILE_H_
