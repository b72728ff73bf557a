#ifndef QUENLO_ENGINE_SHORT_TEXT_WORD_H_
#define QUENLO_ENGINE_SHORT_TEXT_WORD_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace quenlo {

inline constexpr std::size_t kShortTextSize = 8;

// Short texts read as words: a column's few bytes looked at together.

// The first and the last sizeof(Word) bytes of a text at least that long,
// each as one word. Between one word's size and two, the two overlap in the
// middle and cover the text without a loop.
template <typename Word>
struct EndWords {
  Word first;
  Word last;
};
template <typename Word>
[[nodiscard, gnu::always_inline]] inline EndWords<Word> EndWordsOf(std::string_view text) {
  EndWords<Word> words;
  std::memcpy(&words.first, text.data(), sizeof(Word));
  std::memcpy(&words.last, text.data() + text.size() - sizeof(Word), sizeof(Word));
  return words;
}

// The bytes of a text of at most kShortTextSize as one word, the first the
// lowest, the bytes beyond it zero: a key for remembering what a rule made of
// a short column.
[[nodiscard]] inline std::uint64_t ShortTextWord(std::string_view text) {
  const std::size_t size = text.size();
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < size; ++i) word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    return word;
  }
  if (size >= 4) {
    const auto [first, last] = EndWordsOf<std::uint32_t>(text);
    return first | (std::uint64_t{last} << (8 * (size - 4)));
  }
  if (size >= 2) {
    const auto [first, last] = EndWordsOf<std::uint16_t>(text);
    return first | (std::uint64_t{last} << (8 * (size - 2)));
  }
  return size == 1 ? static_cast<unsigned char>(text[0]) : 0;
}

// Whether every byte of a text of two bytes or more passes test(word, ones),
// a test of all the bytes of a word at once, ones holding 1 in each byte the
// word has. test is a lambda, which is inlined where a function pointer is
// not. The text is read a word at a time, the last word overlapping the one
// before, so no byte goes alone through a loop.
template <typename WordTest>
[[nodiscard, gnu::always_inline]] inline bool EveryByteOf(std::string_view text, WordTest test) {
  const std::size_t size = text.size();
  if (size < 4) {
    const auto [first, last] = EndWordsOf<std::uint16_t>(text);
    return test(std::uint64_t{first}, std::uint64_t{0x0101}) && test(std::uint64_t{last}, std::uint64_t{0x0101});
  }
  if (size < 8) {
    const auto [first, last] = EndWordsOf<std::uint32_t>(text);
    return test(std::uint64_t{first}, std::uint64_t{0x01010101}) && test(std::uint64_t{last}, std::uint64_t{0x01010101});
  }
  for (std::size_t at = 0;; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + (at < size - 8 ? at : size - 8), 8);
    if (!test(word, std::uint64_t{0x0101010101010101})) return false;
    if (at + 8 >= size) return true;
  }
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_SHORT_TEXT_WORD_H_
