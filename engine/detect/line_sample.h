#ifndef QUENLO_ENGINE_DETECT_LINE_SAMPLE_H_
#define QUENLO_ENGINE_DETECT_LINE_SAMPLE_H_

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quenlo::detect {

// Contact lines kept for a closer look: every line of a short log, and of a
// long one a sample drawn evenly from all of it as the lines stream past
// (each line equally likely to be kept, whatever the log's length). Once
// finished, the lines stand in their order in the log. The same log always
// gives the same sample.
class LineSample {
 public:
  explicit LineSample(std::size_t capacity) : capacity_(capacity) {}

  // Offers the line numbered number (counted from 1).
  void Offer(std::uint64_t number, std::string_view line);
  // Puts the kept lines in the log's order.
  void Finish();

  std::size_t size() const { return lines_.size(); }
  std::string_view line(std::size_t index) const { return lines_[index].text; }
  std::uint64_t number(std::size_t index) const { return lines_[index].number; }

 private:
  struct Kept {
    std::uint64_t number;
    std::string text;
  };
  // How many lines to pass over before the next one is kept (Li's
  // algorithm L): random numbers are drawn only for the lines kept.
  void DrawSkip();

  std::size_t capacity_;
  std::uint64_t offered_ = 0;
  std::vector<Kept> lines_;
  std::mt19937_64 random_{12};
  double weight_ = 0;
  std::uint64_t next_kept_ = 0;  // the number of offered lines when the next is kept
};

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_LINE_SAMPLE_H_
