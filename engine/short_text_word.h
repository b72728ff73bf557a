#ifndef QUENLO_ENGINE_SHORT_TEXT_WORD_H_
#define QUENLO_ENGINE_SHORT_TEXT_WORD_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quenlo {

inline constexpr std::size_t kShortTextSize = 8;

// The bytes of a text of at most kShortTextSize as one word, the first the
// lowest, the bytes beyond it zero: a key for remembering what a rule made of
// a short column. On a little-endian machine two loads that overlap in the
// middle read any such size without a loop.
[[nodiscard]] inline std::uint64_t ShortTextWord(std::string_view text) {
  const char* bytes = text.data();
  const std::size_t size = text.size();
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < size; ++i) word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return word;
  }
  if (size >= 4) {
    std::uint32_t first;
    std::uint32_t last;
    std::memcpy(&first, bytes, 4);
    std::memcpy(&last, bytes + size - 4, 4);
    return first | (std::uint64_t{last} << (8 * (size - 4)));
  }
  if (size >= 2) {
    std::uint16_t first;
    std::uint16_t last;
    std::memcpy(&first, bytes, 2);
    std::memcpy(&last, bytes + size - 2, 2);
    return first | (std::uint64_t{last} << (8 * (size - 2)));
  }
  return size == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_SHORT_TEXT_WORD_H_
