/*
 * Plays a fixed list of strings through the LineSource interface; one index both picks the next
 * line and counts the progress.
 */
#ifndef QUENLO_ENGINE_TEST_LINES_H_
#define QUENLO_ENGINE_TEST_LINES_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/line_source.h"

namespace quenlo {

// Lines a test gives, one after the other, as a window holds them.
class VectorLines final : public LineSource {
 public:
  explicit VectorLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::optional<std::string_view> NextLine() override {
    if (next_ == lines_.size()) return std::nullopt;
    // The view points into lines_, which nothing changes after construction, so views handed out
    // earlier stay valid while this object lives.
    return lines_[next_++];
  }
  Status status() const override { return Status::Ok(); }
  std::uint64_t ProgressDone() const override { return next_; }
  std::uint64_t ProgressTotal() const override { return lines_.size(); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_TEST_LINES_H_
