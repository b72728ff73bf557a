#ifndef QUENLO_ENGINE_NAMED_CHOICE_H_
#define QUENLO_ENGINE_NAMED_CHOICE_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/field_text.h"

namespace quenlo {

// A choice as users name it (in layout files, on the command line, in the
// window's lists) and the value it stands for. A choice is always found by
// its name, never by its place in a list.
template <typename T>
struct Named {
  std::string_view name;
  T value;
};

constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  }
  return true;
}

// The value named text, ignoring letter case; nullopt when no entry has that name.
template <typename T, std::size_t N>
constexpr std::optional<T> FindNamed(const std::array<Named<T>, N>& table, std::string_view text) {
  for (const Named<T>& entry : table) {
    if (EqualIgnoringCase(entry.name, text)) return entry.value;
  }
  return std::nullopt;
}

// The name of value in table; every value a setting can hold has one.
template <typename T, std::size_t N>
constexpr std::string_view NameOf(const std::array<Named<T>, N>& table, const T& value) {
  for (const Named<T>& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// "a, b, c": the names of table, for messages that say what is accepted.
template <typename T, std::size_t N>
std::string NameList(const std::array<Named<T>, N>& table, std::string_view quote = "") {
  std::string list;
  for (const Named<T>& entry : table) {
    if (!list.empty()) list += ", ";
    list += quote;
    list += entry.name;
    list += quote;
  }
  return list;
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_NAMED_CHOICE_H_
