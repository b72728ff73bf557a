#include "engine/detect/contact_rule.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/field_text.h"

namespace quenlo::detect {
namespace {

constexpr std::string_view kCabrilloContact = "QSO:";
// Tag lines are contacts only when fewer lines than this share are anything else.
constexpr double kFewUntagged = 0.1;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLetter(char c) { return ToUpperAscii(c) >= 'A' && ToUpperAscii(c) <= 'Z'; }

std::string_view FirstWordOf(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  std::size_t end = begin;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return line.substr(begin, end - begin);
}

}  // namespace

LineShape ShapeOfLine(std::string_view line) {
  LineShape shape;
  const std::string_view word = FirstWordOf(line);
  if (word.empty()) return shape;
  const bool digits = std::any_of(word.begin(), word.end(), IsDigit);
  const bool letters = std::any_of(word.begin(), word.end(), IsLetter);
  shape.firstWord = word.back() == ':' && letters && !digits ? LineShape::FirstWord::kTag
                                                              : LineShape::FirstWord::kOther;
  constexpr std::size_t kDateAndTimeDigits = 6;
  std::size_t count = 0;
  for (const char c : line) {
    if (IsDigit(c) && ++count == kDateAndTimeDigits) break;
  }
  shape.manyDigits = count == kDateAndTimeDigits;
  return shape;
}

ContactRule FindContactRule(std::span<const std::string_view> head) {
  ContactRule rule;
  if (std::any_of(head.begin(), head.end(), [](std::string_view line) { return line.starts_with(kCabrilloContact); })) {
    rule.prefix = kCabrilloContact;
    return rule;
  }
  std::map<std::pair<LineShape::FirstWord, bool>, std::size_t> counts;
  std::size_t lines = 0;
  for (const std::string_view line : head) {
    const LineShape shape = ShapeOfLine(line);
    if (shape.firstWord == LineShape::FirstWord::kBlank) continue;
    ++lines;
    ++counts[{shape.firstWord, shape.manyDigits}];
  }
  if (lines == 0) {
    rule.none = true;
    return rule;
  }
  // The commonest shape of untagged lines, preferring lines with digits
  // enough for a date and a time.
  std::pair<LineShape::FirstWord, bool> best{LineShape::FirstWord::kBlank, false};
  std::size_t best_count = 0;
  std::size_t tagged = 0;
  for (const auto& [key, count] : counts) {
    if (key.first == LineShape::FirstWord::kTag) {
      tagged += count;
      continue;
    }
    const bool better = count > best_count || (count == best_count && key.second && !best.second);
    if (better) {
      best = key;
      best_count = count;
    }
  }
  if (best_count == 0 || (tagged > 0 && double(best_count) / lines < kFewUntagged)) {
    // Contacts that all begin with one tag: the commonest tag among lines
    // with digits enough, else the commonest tag.
    std::map<std::string_view, std::pair<std::size_t, std::size_t>> tags;  // tag: lines with many digits, all lines
    for (const std::string_view line : head) {
      const LineShape shape = ShapeOfLine(line);
      if (shape.firstWord != LineShape::FirstWord::kTag) continue;
      auto& [digit_rich, all] = tags[FirstWordOf(line)];
      digit_rich += shape.manyDigits ? 1 : 0;
      ++all;
    }
    const auto commonest = std::max_element(tags.begin(), tags.end(), [](const auto& a, const auto& b) {
      return a.second < b.second;
    });
    const auto [digit_rich, all] = commonest->second;
    if (digit_rich * 2 < all) {
      rule.none = true;
    } else {
      rule.prefix = commonest->first;
    }
    return rule;
  }
  rule.shape = {best.first, best.second};
  std::vector<std::size_t> lengths;
  for (const std::string_view line : head) {
    if (ShapeOfLine(line) == rule.shape) lengths.push_back(line.size());
  }
  std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
  rule.minLength = lengths[lengths.size() / 2] / 2;
  return rule;
}

}  // namespace quenlo::detect
