#include "engine/detect/slots.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "engine/field_text.h"

namespace quenlo::detect {
namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsLetter(char c) { return ToUpperAscii(c) >= 'A' && ToUpperAscii(c) <= 'Z'; }

// A sparse continuation is joined only across a gap this narrow, and only
// when it fills fewer lines than this share.
constexpr std::size_t kContinuationGap = 2;
constexpr double kContinuationFill = 0.6;
// Only a segment filled on this share of lines can hold several fields.
constexpr double kDenseSegment = 0.9;

// The characters start+1..end of line, or fewer where it is shorter.
std::string_view Cut(std::string_view line, std::size_t start, std::size_t end) {
  if (start >= line.size()) return {};
  return line.substr(start, std::min(end, line.size()) - start);
}

// The text of columns start..end without the blanks around it, and where it
// begins on the line.
std::pair<std::string_view, std::size_t> Trimmed(std::string_view line, std::size_t start, std::size_t end) {
  std::string_view text = Cut(line, start, end);
  std::size_t begin = 0;
  while (begin < text.size() && IsBlank(text[begin])) ++begin;
  std::size_t stop = text.size();
  while (stop > begin && IsBlank(text[stop - 1])) --stop;
  return {text.substr(begin, stop - begin), start + begin};
}

Slot ColumnSlot(const LineSample& sample, std::size_t start, std::size_t end) {
  Slot slot;
  slot.start = start;
  slot.end = end;
  slot.values.reserve(sample.size());
  slot.offsets.reserve(sample.size());
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const auto [text, at] = Trimmed(sample.line(i), start, end);
    slot.values.push_back(text);
    slot.offsets.push_back(at);
  }
  return slot;
}

struct WordSpan {
  std::size_t begin;
  std::size_t end;
};

std::vector<WordSpan> WordSpansIn(std::string_view line, std::size_t start, std::size_t end) {
  std::vector<WordSpan> spans;
  const std::string_view text = Cut(line, start, end);
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t begin = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    spans.push_back({start + begin, start + at});
  }
  return spans;
}

// The boundary inside [low, high] that the most of the given intervals
// contain, and how many do.
std::pair<std::size_t, std::size_t> MostCovered(const std::vector<std::pair<std::size_t, std::size_t>>& intervals,
                                                std::size_t low, std::size_t high) {
  std::vector<int> change(high - low + 2, 0);
  for (const auto& [from, to] : intervals) {
    const std::size_t a = std::max(from, low);
    const std::size_t b = std::min(to, high);
    if (a > b) continue;
    ++change[a - low];
    --change[b - low + 1];
  }
  std::size_t best = low;
  int best_count = 0;
  int running = 0;
  for (std::size_t at = low; at <= high; ++at) {
    running += change[at - low];
    if (running > best_count) {
      best_count = running;
      best = at;
    }
  }
  return {best, static_cast<std::size_t>(best_count)};
}

// A segment with `words` words on nearly every line: a slot for each word
// that one column range cuts cleanly on nearly every filled line, taken from
// the left and then from the right; whatever lies between stays one slot.
void SplitSegment(const LineSample& sample, std::size_t start, std::size_t end, std::size_t words, std::size_t filled,
                  std::vector<Slot>& slots) {
  std::vector<std::vector<WordSpan>> lines;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    std::vector<WordSpan> spans = WordSpansIn(sample.line(i), start, end);
    if (spans.size() == words) lines.push_back(std::move(spans));
  }
  // The range that cuts word w cleanly on the most lines.
  const auto range_of = [&](std::size_t w) -> std::optional<std::pair<std::size_t, std::size_t>> {
    std::vector<std::pair<std::size_t, std::size_t>> starts;
    for (const auto& spans : lines) starts.emplace_back(w == 0 ? start : spans[w - 1].end, spans[w].begin);
    const auto [from, from_count] = MostCovered(starts, start, end);
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    for (const auto& spans : lines) {
      const std::size_t low = w == 0 ? start : spans[w - 1].end;
      if (from < low || from > spans[w].begin) continue;
      ends.emplace_back(spans[w].end, w + 1 == words ? end : spans[w + 1].begin);
    }
    const auto [to, to_count] = MostCovered(ends, start, end);
    if (double(to_count) < kSure * double(filled) || to <= from) return std::nullopt;
    return std::pair{from, to};
  };
  std::vector<std::pair<std::size_t, std::size_t>> left;
  std::size_t w = 0;
  for (; w < words; ++w) {
    const auto range = range_of(w);
    if (!range) break;
    left.push_back(*range);
  }
  std::vector<std::pair<std::size_t, std::size_t>> right;
  for (std::size_t r = words; r > w + 1; --r) {
    const auto range = range_of(r - 1);
    if (!range) break;
    right.insert(right.begin(), *range);
  }
  for (const auto& [from, to] : left) slots.push_back(ColumnSlot(sample, from, to));
  if (left.size() + right.size() < words) {
    const std::size_t from = left.empty() ? start : left.back().second;
    const std::size_t to = right.empty() ? end : right.front().first;
    Slot middle = ColumnSlot(sample, from, to);
    middle.composite = words - left.size() - right.size() > 1;
    slots.push_back(std::move(middle));
  }
  for (const auto& [from, to] : right) slots.push_back(ColumnSlot(sample, from, to));
}

bool LettersAndSpaces(std::string_view value) {
  return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
    return IsLetter(c) || c == ' ' || static_cast<unsigned char>(c) >= 0xC0;
  });
}

// Whether b only ever continues a's text: sparse words after a narrow gap,
// never without a's text before them.
bool ContinuesText(const Slot& a, const Slot& b) {
  if (b.start < a.end || b.start - a.end > kContinuationGap || a.composite || b.composite) return false;
  std::size_t b_filled = 0;
  std::size_t continued = 0;
  std::size_t a_filled = 0;
  std::size_t a_words = 0;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    if (!a.values[i].empty()) {
      ++a_filled;
      if (LettersAndSpaces(a.values[i])) ++a_words;
    }
    if (b.values[i].empty()) continue;
    ++b_filled;
    if (!LettersAndSpaces(b.values[i]) || a.values[i].empty()) return false;
    const std::size_t a_end = a.offsets[i] + a.values[i].size();
    if (b.offsets[i] >= a_end && b.offsets[i] - a_end <= kContinuationGap) ++continued;
  }
  return b_filled > 0 && double(b_filled) < kContinuationFill * double(a.values.size()) &&
         double(continued) >= kSure * double(b_filled) && double(a_words) >= kSure * double(a_filled);
}

bool StronglyTyped(const ValueProfile& profile) {
  for (const Kind kind : {Kind::kBand, Kind::kMode, Kind::kKhz, Kind::kMhz, Kind::kReport, Kind::kTime,
                          Kind::kColonTime, Kind::kCall, Kind::kGrid}) {
    if (profile.filled > 0 && profile.Share(kind) >= kSure) return true;
  }
  return false;
}

// Where digits meet letters, or letters digits, at the same boundary on
// nearly every filled line of a slot no kind fits: two fields that touch.
// Gives the boundary and the share of filled lines it parts.
std::optional<std::pair<std::size_t, double>> TouchingBoundary(const LineSample& sample, const Slot& slot) {
  for (std::size_t boundary = slot.start + 1; boundary < slot.end; ++boundary) {
    std::size_t meets = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
      const std::string_view line = sample.line(i);
      if (boundary >= line.size()) continue;
      const char before = line[boundary - 1];
      const char after = line[boundary];
      if ((IsDigit(before) && IsLetter(after)) || (IsLetter(before) && IsDigit(after))) ++meets;
    }
    const double share = slot.profile.filled > 0 ? double(meets) / double(slot.profile.filled) : 0;
    if (share >= kSure) return std::pair{boundary, std::min(share, 1.0)};
  }
  return std::nullopt;
}

void Describe(Slot& slot) {
  slot.profile = DescribeValues(slot.values);
  std::map<std::size_t, std::size_t> starts;
  std::map<std::size_t, std::size_t> ends;
  for (std::size_t i = 0; i < slot.values.size(); ++i) {
    if (slot.values[i].empty()) continue;
    ++starts[slot.offsets[i]];
    ++ends[slot.offsets[i] + slot.values[i].size()];
  }
  const auto commonest = [](const std::map<std::size_t, std::size_t>& counts) {
    return *std::max_element(counts.begin(), counts.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
  };
  if (slot.profile.filled == 0) return;
  const auto [start, start_count] = commonest(starts);
  const auto [end, end_count] = commonest(ends);
  slot.commonStart = start;
  slot.startShare = double(start_count) / slot.profile.filled;
  slot.commonEnd = end;
  slot.endShare = double(end_count) / slot.profile.filled;
}

// The sampled lines on which a cut at boundary parts two words of letters
// one space apart: a text of several words ("Buenos Aires").
std::size_t TextsSplit(const LineSample& sample, std::size_t boundary) {
  std::size_t split = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    const std::string_view line = sample.line(i);
    if (boundary < 2 || boundary + 1 >= line.size()) continue;
    const auto letter = [line](std::size_t at) { return IsLetter(line[at]); };
    if ((IsBlank(line[boundary - 1]) && letter(boundary - 2) && letter(boundary)) ||
        (letter(boundary - 1) && IsBlank(line[boundary]) && letter(boundary + 1))) {
      ++split;
    }
  }
  return split;
}

// The ranges the slots are offered with: each widened into the gutter beside
// it, text to the right and right-aligned numbers (and frequencies, which
// logs align right) to the left, leaving one blank column between
// neighbours; the last reaches the end of the longest line.
std::vector<ColumnRange> WidenedRanges(const std::vector<Slot>& slots, const ColumnCensus& census,
                                       const LineSample& sample, std::size_t prefixLength) {
  std::vector<ColumnRange> ranges;
  std::vector<bool> leftward;  // right-aligned: widened to the left
  for (const Slot& slot : slots) {
    ranges.push_back({slot.start, slot.end});
    const bool frequency = slot.profile.Share(Kind::kKhz) >= kSure || slot.profile.Share(Kind::kMhz) >= kSure;
    leftward.push_back(slot.endShare >= kSure && (slot.startShare < kSure || frequency));
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::size_t left_edge = i == 0 ? (prefixLength > 0 ? prefixLength + 1 : 0) : slots[i - 1].end + 1;
    if (leftward[i] && left_edge < slots[i].start && (i == 0 || leftward[i - 1])) ranges[i].start = left_edge;
    if (leftward[i]) continue;
    if (i + 1 == slots.size()) {
      ranges[i].end = std::max(slots[i].end, census.width());
    } else if (!leftward[i + 1]) {
      ranges[i].end = std::max(slots[i].end, slots[i + 1].start - 1);
    } else {
      // Text, then a right-aligned number: both widen into the gutter, and
      // part where the fewest words run across (text that rarely reaches
      // into the gutter stays whole), at the middle if it is blank throughout.
      const std::size_t from = slots[i].end;
      const std::size_t to = slots[i + 1].start;
      const std::size_t middle = (from + to) / 2;
      // Fewest words split, then fewest texts split at a single space ("Buenos
      // Aires"), then nearest the middle.
      const auto cost = [&](std::size_t b) {
        return std::tuple{census.Crossings(b), TextsSplit(sample, b), b > middle ? b - middle : middle - b};
      };
      std::size_t best = middle;
      for (std::size_t boundary = from; boundary <= to; ++boundary) {
        if (cost(boundary) < cost(best)) best = boundary;
      }
      ranges[i].end = best;
      ranges[i + 1].start = census.Crossings(best + 1) == 0 && best < to ? best + 1 : best;
    }
  }
  return ranges;
}

}  // namespace

void DescribeSlots(std::vector<Slot>& slots) {
  for (Slot& slot : slots) Describe(slot);
}

std::vector<Slot> FixedSlots(const ColumnCensus& census, const LineSample& sample, std::size_t prefixLength) {
  std::vector<Slot> slots;
  const auto tolerance = static_cast<std::uint64_t>(kGutterTolerance * double(census.lines()));
  std::size_t column = prefixLength;
  while (column < census.width()) {
    if (census.Filled(column) <= tolerance) {
      ++column;
      continue;
    }
    const std::size_t start = column;
    while (column < census.width() && census.Filled(column) > tolerance) ++column;
    const std::size_t end = column;
    // How many words the segment holds on each line.
    std::map<std::size_t, std::size_t> word_counts;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
      const std::size_t words = WordSpansIn(sample.line(i), start, end).size();
      if (words == 0) continue;
      ++filled;
      ++word_counts[words];
    }
    const auto commonest = std::max_element(word_counts.begin(), word_counts.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    const bool several = commonest != word_counts.end() && commonest->first > 1;
    if (several && double(commonest->second) >= kSure * double(filled)) {
      SplitSegment(sample, start, end, commonest->first, filled, slots);
    } else {
      slots.push_back(ColumnSlot(sample, start, end));
      // Several words on most lines, but not on nearly all: no range can
      // part them cleanly.
      slots.back().composite = several && double(commonest->second) >= 0.5 * double(filled) &&
                               double(filled) >= kDenseSegment * double(sample.size());
    }
  }

  for (std::size_t i = 0; i + 1 < slots.size();) {
    if (ContinuesText(slots[i], slots[i + 1])) {
      slots[i] = ColumnSlot(sample, slots[i].start, slots[i + 1].end);
      slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else {
      ++i;
    }
  }

  DescribeSlots(slots);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].composite || slots[i].profile.filled == 0 || StronglyTyped(slots[i].profile)) continue;
    const auto touching = TouchingBoundary(sample, slots[i]);
    if (!touching) continue;
    const auto [boundary, share] = *touching;
    Slot left = ColumnSlot(sample, slots[i].start, boundary);
    Slot right = ColumnSlot(sample, boundary, slots[i].end);
    left.touchingStart = slots[i].touchingStart;
    left.touchingEnd = share;
    right.touchingStart = share;
    right.touchingEnd = slots[i].touchingEnd;
    Describe(left);
    Describe(right);
    if (!StronglyTyped(left.profile) || !StronglyTyped(right.profile)) continue;
    slots[i] = std::move(left);
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(i + 1), std::move(right));
  }

  // Each slot as offered, widened into the gutters: its values then hold
  // the rare long text that reaches into a gutter too.
  const std::vector<ColumnRange> ranges = WidenedRanges(slots, census, sample, prefixLength);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (*ranges[i].start == slots[i].start && *ranges[i].end == slots[i].end) continue;
    Slot widened = ColumnSlot(sample, *ranges[i].start, *ranges[i].end);
    widened.composite = slots[i].composite;
    widened.touchingStart = slots[i].touchingStart;
    widened.touchingEnd = slots[i].touchingEnd;
    Describe(widened);
    slots[i] = std::move(widened);
  }
  return slots;
}

Slot FixedSlotOf(const LineSample& sample, std::size_t start, std::size_t end) {
  Slot slot = ColumnSlot(sample, start, end);
  Describe(slot);
  return slot;
}

Slot JoinedFixedSlots(const std::vector<Slot>& slots, std::size_t first, std::size_t last, const LineSample& sample) {
  Slot joined = ColumnSlot(sample, slots[first].start, slots[last].end);
  joined.touchingStart = slots[first].touchingStart;
  joined.touchingEnd = slots[last].touchingEnd;
  Describe(joined);
  return joined;
}

std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    const std::size_t begin = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    words.push_back(line.substr(begin, at - begin));
  }
  return words;
}

std::vector<std::string_view> CsvFieldsOf(std::string_view line, char separator, std::deque<std::string>& storage) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  for (;;) {
    if (at < line.size() && line[at] == '"') {
      std::string& text = storage.emplace_back();
      std::size_t from = at + 1;
      for (;;) {
        const std::size_t quote = line.find('"', from);
        if (quote == std::string_view::npos) return {};
        text.append(line.substr(from, quote - from));
        if (quote + 1 < line.size() && line[quote + 1] == '"') {
          text += '"';
          from = quote + 2;
          continue;
        }
        const std::size_t next = line.find(separator, quote + 1);
        const std::size_t stop = next == std::string_view::npos ? line.size() : next;
        text.append(line.substr(quote + 1, stop - quote - 1));
        fields.emplace_back(text);
        if (next == std::string_view::npos) return fields;
        at = next + 1;
        break;
      }
      continue;
    }
    const std::size_t next = line.find(separator, at);
    fields.push_back(line.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return fields;
    at = next + 1;
  }
}

std::vector<Slot> WordSlots(const LineSample& sample, const std::vector<std::size_t>& lines, std::size_t wordCount,
                            std::size_t firstWord, std::size_t restUpTo) {
  std::vector<Slot> slots(wordCount >= firstWord ? wordCount - firstWord + 1 : 0);
  for (std::size_t s = 0; s < slots.size(); ++s) slots[s].field = firstWord + s;
  const bool rest = restUpTo > wordCount && !slots.empty();
  if (rest) {
    Slot& remarks = slots.emplace_back();
    remarks.field = wordCount + 1;
    remarks.lastField = restUpTo;
  }
  for (const std::size_t line : lines) {
    const std::string_view text = sample.line(line);
    const std::vector<std::string_view> words = WordsOf(text);
    for (Slot& slot : slots) {
      std::string_view value;
      if (slot.field <= words.size()) {
        const std::string_view word = words[slot.field - 1];
        // The rest of the line, from this word on, as one text.
        value = slot.lastField == 0 ? word
                                    : TrimmedSpaces(text.substr(static_cast<std::size_t>(word.data() - text.data())));
      }
      slot.values.push_back(value);
      slot.offsets.push_back(0);
    }
  }
  DescribeSlots(slots);
  return slots;
}

std::vector<Slot> CsvSlots(const LineSample& sample, const std::vector<std::size_t>& lines, char separator,
                           std::size_t fieldCount, std::deque<std::string>& storage) {
  std::vector<Slot> slots(fieldCount);
  for (std::size_t s = 0; s < fieldCount; ++s) slots[s].field = s + 1;
  for (const std::size_t line : lines) {
    const std::vector<std::string_view> fields = CsvFieldsOf(sample.line(line), separator, storage);
    for (Slot& slot : slots) {
      const std::string_view field = slot.field <= fields.size() ? fields[slot.field - 1] : std::string_view();
      std::size_t begin = 0;
      while (begin < field.size() && IsBlank(field[begin])) ++begin;
      std::size_t stop = field.size();
      while (stop > begin && IsBlank(field[stop - 1])) --stop;
      slot.values.push_back(field.substr(begin, stop - begin));
      slot.offsets.push_back(begin);
    }
  }
  DescribeSlots(slots);
  return slots;
}

}  // namespace quenlo::detect
