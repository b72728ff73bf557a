#ifndef QUENLO_ENGINE_DETECT_DETECT_TEST_SUPPORT_H_
#define QUENLO_ENGINE_DETECT_DETECT_TEST_SUPPORT_H_

#include <ostream>
#include <string>

#include "engine/column_range.h"
#include "engine/field_reference.h"

// Ranges and references as a layout file writes them, so a failing test
// shows [13, 15] rather than their bytes.
namespace quenlo {

inline void PrintTo(const ColumnRange& range, std::ostream* out) {
  *out << "[" << (range.start ? std::to_string(*range.start) : "-") << ", "
       << (range.end ? std::to_string(*range.end) : "-") << "]";
}

inline void PrintTo(const FieldReference& reference, std::ostream* out) { *out << FormatFieldReference(reference); }

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DETECT_DETECT_TEST_SUPPORT_H_
