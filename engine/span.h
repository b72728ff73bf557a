#ifndef QUENLO_ENGINE_SPAN_H_
#define QUENLO_ENGINE_SPAN_H_

#include <cstddef>

namespace quenlo {

// Where a text stands on its source line: the characters begin+1 to end,
// counted from 1, as a column range counts them. It may lie beyond the end of
// a short line.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;

  friend bool operator==(const Span&, const Span&) = default;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_SPAN_H_
