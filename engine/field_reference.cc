/*
 * Turns the short text for a field's place into a FieldReference and back. Parsing takes the
 * bracketed characters off the end first, then reads the field numbers left before them.
 */
#include "engine/field_reference.h"

#include <charconv>

namespace quenlo {
namespace {

// A whole number that takes all of text.
std::optional<std::size_t> WholeNumber(std::string_view text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars takes no sign or space for an unsigned number and reports overflow as an error; the
  // check of end refuses trailing text such as "3x".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

std::optional<FieldReference> ParseFieldReference(std::string_view text) {
  FieldReference reference;
  if (const std::size_t open = text.find('['); open != std::string_view::npos) {
    const std::size_t colon = text.find(':', open);
    if (colon == std::string_view::npos || !text.ends_with(']')) return std::nullopt;
    const auto start = WholeNumber(text.substr(open + 1, colon - open - 1));
    // Leaves out the colon and the closing bracket: in "4[0:4]" the size is 6 and the colon at 3,
    // so one character remains.
    const auto end = WholeNumber(text.substr(colon + 1, text.size() - colon - 2));
    if (!start || !end || *end <= *start) return std::nullopt;
    reference.characters = ColumnRange{start, end};
    text = text.substr(0, open);
  }
  const std::size_t dash = text.find('-');
  const auto first = WholeNumber(text.substr(0, dash));
  // Without a dash last equals first. In "5-6-7" the rest is "6-7", which is no whole number.
  const auto last = dash == std::string_view::npos ? first : WholeNumber(text.substr(dash + 1));
  if (!first || !last || *first == 0 || *last < *first) return std::nullopt;
  // Characters can be cut from one field only, so "5-6[0:4]" is refused.
  if (reference.characters && *last != *first) return std::nullopt;
  reference.first = *first;
  reference.last = *last;
  return reference;
}

std::string FormatFieldReference(const FieldReference& reference) {
  std::string text = std::to_string(reference.first);
  if (reference.last != reference.first) {
    text += '-';
    text += std::to_string(reference.last);
  }
  // Both ends must be set here, as they are after parsing.
  if (reference.characters) {
    text += '[';
    text += std::to_string(*reference.characters->start);
    text += ':';
    text += std::to_string(*reference.characters->end);
    text += ']';
  }
  return text;
}

}  // namespace quenlo
