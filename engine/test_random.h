#ifndef QUENLO_ENGINE_TEST_RANDOM_H_
#define QUENLO_ENGINE_TEST_RANDOM_H_

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo {

// Random choices for property tests. The same seed gives the same choices
// with any standard library: only the engine's raw output is used, never a
// distribution.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(engine_() % n); }
  int Between(int low, int high) { return low + static_cast<int>(Below(static_cast<std::size_t>(high - low + 1))); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }
  // Any byte a line can hold: everything but the line ends and byte 26.
  char LineByte() {
    for (;;) {
      const char c = static_cast<char>(Below(256));
      if (c != '\r' && c != '\n' && c != 26) return c;
    }
  }
  // Up to max_length characters of alphabet.
  std::string Text(std::size_t max_length, std::string_view alphabet) {
    std::string text(Below(max_length + 1), ' ');
    for (char& c : text) c = alphabet[Below(alphabet.size())];
    return text;
  }

 private:
  std::mt19937_64 engine_;
};

// The seeds a property test tries: count of them from default_seed on, or
// the one seed named by the environment variable, to repeat a failure.
struct Seeds {
  std::uint64_t first;
  std::uint64_t count;
};
inline Seeds SeedsFrom(const char* variable, std::uint64_t default_seed, std::uint64_t count) {
  const char* seed_text = std::getenv(variable);
  if (seed_text && *seed_text) return {std::strtoull(seed_text, nullptr, 10), 1};
  return {default_seed, count};
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEST_RANDOM_H_
