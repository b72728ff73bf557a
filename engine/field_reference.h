#ifndef QUENLO_ENGINE_FIELD_REFERENCE_H_
#define QUENLO_ENGINE_FIELD_REFERENCE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/column_range.h"

namespace quenlo {

// Where a field stands in a line of a separated source (words or CSV), whose
// fields are numbered from 1:
//   "3"       field 3
//   "5-6"     fields 5 to 6, joined by one space (a name in two words)
//   "4[0:4]"  characters 1 to 4 of field 4 (the year of "2025-01-11")
// A field beyond the end of a line gives empty text.
struct FieldReference {
  std::size_t first = 1;
  std::size_t last = 1;  // first, or a later field to join up to
  // Characters start+1..end of the field, counted as column ranges count.
  std::optional<ColumnRange> characters;

  friend bool operator==(const FieldReference&, const FieldReference&) = default;
};

// Reads "N", "N-M" or "N[S:E]"; nullopt for anything else, also for field
// 0, M below N, or E not above S.
[[nodiscard]] std::optional<FieldReference> ParseFieldReference(std::string_view text);

// The text ParseFieldReference reads back.
[[nodiscard]] std::string FormatFieldReference(const FieldReference& reference);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_REFERENCE_H_
