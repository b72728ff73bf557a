#include "engine/detect/contact_rule.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/detect/header_names.h"
#include "engine/detect/value_kinds.h"
#include "engine/field_text.h"

namespace quenlo::detect {
namespace {

constexpr std::string_view kCabrilloContact = "QSO:";
// Tag lines are contacts only when fewer lines than this share are anything else.
constexpr double kFewUntagged = 0.1;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLetter(char c) { return ToUpperAscii(c) >= 'A' && ToUpperAscii(c) <= 'Z'; }

constexpr bool IsCallCharacter(char c) { return IsLetter(c) || IsDigit(c) || c == '/'; }

// Whether a run of letters, digits and slashes in line is shaped like a call.
bool HoldsCall(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && !IsCallCharacter(line[at])) ++at;
    const std::size_t begin = at;
    while (at < line.size() && IsCallCharacter(line[at])) ++at;
    if (IsOfKind(Kind::kCall, line.substr(begin, at - begin))) return true;
  }
  return false;
}

// A row naming the log's columns stands among this many lines at its top,
// below at most a few lines that look like contacts (a title with a call and
// dates); more would be contacts above a heading repeated further down.
constexpr std::size_t kTitleLinesLooked = 16;
constexpr std::size_t kMostContactLikeTitles = 3;
constexpr std::size_t kFewestNamedColumns = 3;

// Whether most words of the line are column names ("Freq Date UTC Call RST
// Nr", "Datum;Zeit;Rufzeichen", `"Call","Band"`).
bool NamesColumns(std::string_view line) {
  constexpr std::string_view kBetweenNames = " \t,;|\"'";
  std::size_t words = 0;
  std::size_t named = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(kBetweenNames, at);
    if (at == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(kBetweenNames, at), line.size());
    ++words;
    named += HeadingNamed(line.substr(at, end - at)) ? 1 : 0;
    at = end;
  }
  return named >= kFewestNamedColumns && named * 2 >= words;
}

// How many lines at the top of head stand above the row naming the columns.
std::size_t TitleLines(std::span<const std::string_view> head) {
  const std::size_t looked = std::min(head.size(), kTitleLinesLooked);
  std::size_t contact_like = 0;
  for (std::size_t i = 0; i < looked && contact_like <= kMostContactLikeTitles; ++i) {
    if (NamesColumns(head[i])) return i + 1;
    contact_like += ShapeOfLine(head[i]).call ? 1 : 0;
  }
  return 0;
}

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
  if (std::none_of(line.begin(), line.end(), [](char c) { return IsLetter(c) || IsDigit(c); })) return shape;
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
  shape.call = shape.manyDigits && HoldsCall(line);
  return shape;
}

ContactRule FindContactRule(std::span<const std::string_view> head) {
  ContactRule rule;
  if (std::any_of(head.begin(), head.end(), [](std::string_view line) { return line.starts_with(kCabrilloContact); })) {
    rule.prefix = kCabrilloContact;
    return rule;
  }
  rule.titleLines = TitleLines(head);
  head = head.subspan(rule.titleLines);
  std::map<std::pair<LineShape::FirstWord, bool>, std::size_t> counts;
  std::size_t lines = 0;
  std::size_t digit_rich = 0;
  std::size_t with_call = 0;
  for (const std::string_view line : head) {
    const LineShape shape = ShapeOfLine(line);
    if (shape.firstWord == LineShape::FirstWord::kBlank) continue;
    ++lines;
    ++counts[{shape.firstWord, shape.manyDigits}];
    if (shape.firstWord == LineShape::FirstWord::kOther && shape.manyDigits) {
      ++digit_rich;
      with_call += shape.call ? 1 : 0;
    }
  }
  if (lines == 0) {
    rule.none = true;
    return rule;
  }
  const auto set_length = [&rule, head] {
    std::vector<std::size_t> lengths;
    for (const std::string_view line : head) {
      LineShape found = ShapeOfLine(line);
      if (rule.anyCall) found.call = rule.shape.call;
      if (found == rule.shape) lengths.push_back(line.size());
    }
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2),
                     lengths.end());
    rule.minLength = lengths[lengths.size() / 2] / 2;
  };
  // Contacts hold a call and a date and time; a title or a total may hold a
  // date, but seldom a call too.
  if (with_call > 0 && with_call * 2 >= digit_rich) {
    rule.shape = {LineShape::FirstWord::kOther, true, true};
    set_length();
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
  rule.shape = {best.first, best.second, false};
  // Lines shaped alike whether or not they hold a call.
  rule.anyCall = true;
  set_length();
  return rule;
}

}  // namespace quenlo::detect
