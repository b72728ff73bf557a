#include "engine/detect/header_row.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "engine/detect/contact_rule.h"

namespace quenlo::detect {
namespace {

// A header names at least this many columns.
constexpr std::size_t kLeastNamed = 2;
// How far the words of a header may stand off the words of the contacts.
constexpr std::ptrdiff_t kMostWordShift = 2;

constexpr double kFits = 0.5;

// Whether the values below a heading are what it names: only headings of
// typed fields can disagree with their values.
bool Fits(Heading heading, const Slot& slot) {
  const ValueProfile& p = slot.profile;
  switch (heading) {
    case Heading::kDate: {
      const std::optional<DateParts> date = FindDateParts(slot.values);
      return date && date->share >= kFits;
    }
    case Heading::kTime:
      return p.Share(Kind::kTime) + p.Share(Kind::kColonTime) >= kFits;
    case Heading::kCall:
    case Heading::kOperator:
      return p.Share(Kind::kCall) >= kFits;
    case Heading::kBand:
      return p.Share(Kind::kBand) + p.Share(Kind::kBandLabel) >= kFits;
    case Heading::kFrequency:
      return p.Share(Kind::kKhz) + p.Share(Kind::kMhz) >= kFits;
    case Heading::kMode:
      return p.Share(Kind::kMode) >= kFits;
    default:
      return false;
  }
}

// The cells of line, each with the slot it stands over; none where it
// stands over none.
struct Cell {
  std::string_view text;
  std::optional<std::size_t> slot;
};

std::vector<Cell> CsvCells(const std::vector<Slot>& slots, std::string_view line, char separator,
                           std::deque<std::string>& storage) {
  std::vector<Cell> cells;
  const std::vector<std::string_view> fields = CsvFieldsOf(line, separator, storage);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Cell cell{fields[i], std::nullopt};
    for (std::size_t s = 0; s < slots.size(); ++s) {
      if (slots[s].field == i + 1) cell.slot = s;
    }
    cells.push_back(cell);
  }
  return cells;
}

// Where a slot's values stand on the lines: from the leftmost first
// character to the rightmost last one.
std::pair<std::size_t, std::size_t> ValuesExtent(const Slot& slot) {
  std::size_t from = slot.end;
  std::size_t to = slot.start;
  for (std::size_t line = 0; line < slot.values.size(); ++line) {
    if (slot.values[line].empty()) continue;
    from = std::min(from, slot.offsets[line]);
    to = std::max(to, slot.offsets[line] + slot.values[line].size());
  }
  return from < to ? std::pair{from, to} : std::pair{slot.start, slot.end};
}

// Words over the slot whose values they overlap most, or stand nearest to (a
// title stands left of right-aligned numbers, so the right one of two as
// near); words over one slot join ("RST sent").
std::vector<Cell> FixedCells(const std::vector<Slot>& slots, std::string_view line, std::deque<std::string>& storage) {
  std::vector<std::pair<std::size_t, std::size_t>> extents;
  for (const Slot& slot : slots) extents.push_back(ValuesExtent(slot));
  std::vector<Cell> cells;
  std::size_t last_end = 0;
  for (const std::string_view word : WordsOf(line)) {
    const std::size_t start = static_cast<std::size_t>(word.data() - line.data());
    const std::size_t end = start + word.size();
    std::optional<std::size_t> best;
    std::ptrdiff_t best_fit = 0;
    for (std::size_t s = 0; s < slots.size(); ++s) {
      const auto [from, to] = extents[s];
      // Overlap counts up from 0; distance counts down from it.
      const std::ptrdiff_t fit = static_cast<std::ptrdiff_t>(std::min(end, to)) -
                                 static_cast<std::ptrdiff_t>(std::max(start, from));
      if (!best || fit >= best_fit) {
        best = s;
        best_fit = fit;
      }
    }
    // A word one space after another, over no values, that makes one name
    // with it goes on that name ("RST sent" over "599").
    if (best_fit <= 0 && !cells.empty() && start == last_end + 1 &&
        HeadingNamed(std::string(cells.back().text) + " " + std::string(word))) {
      best = cells.back().slot;
    }
    last_end = end;
    if (best && !cells.empty() && cells.back().slot == best) {
      std::string& joined = storage.emplace_back(cells.back().text);
      joined += ' ';
      joined += word;
      cells.back().text = joined;
      continue;
    }
    cells.push_back({word, best});
  }
  return cells;
}

// The words of a header, two joined where together they are one name and
// the first alone is none or less ("RST sent", "Exch rcvd").
std::vector<std::string_view> HeaderWords(std::string_view line, std::deque<std::string>& storage) {
  const std::vector<std::string_view> words = WordsOf(line);
  std::vector<std::string_view> joined;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i + 1 < words.size()) {
      std::string& pair = storage.emplace_back(words[i]);
      pair += ' ';
      pair += words[i + 1];
      const std::optional<Heading> together = HeadingNamed(pair);
      if (together && together != HeadingNamed(words[i])) {
        joined.push_back(pair);
        ++i;
        continue;
      }
    }
    joined.push_back(words[i]);
  }
  return joined;
}

// Words over the slots, shifted where the most headings fit their values;
// two words make one heading only where the header has more words than the
// contacts have fields.
std::vector<Cell> WordCells(const std::vector<Slot>& slots, std::string_view line, std::deque<std::string>& storage) {
  // A word for every field names one field each ("SENT RCVD NR").
  std::vector<std::string_view> words = WordsOf(line);
  if (words.size() != slots.size()) words = HeaderWords(line, storage);
  std::vector<Cell> best;
  std::size_t best_fits = 0;
  for (std::ptrdiff_t shift = 0; shift <= kMostWordShift; ++shift) {
    for (const std::ptrdiff_t sign : {1, -1}) {
      if (shift == 0 && sign == -1) continue;
      std::vector<Cell> cells;
      std::size_t fits = 0;
      for (std::size_t i = 0; i < words.size(); ++i) {
        Cell cell{words[i], std::nullopt};
        const std::ptrdiff_t field = static_cast<std::ptrdiff_t>(i) + 1 - sign * shift;
        for (std::size_t s = 0; s < slots.size(); ++s) {
          if (static_cast<std::ptrdiff_t>(slots[s].field) != field) continue;
          cell.slot = s;
          const std::optional<Heading> heading = HeadingNamed(words[i]);
          if (heading && Fits(*heading, slots[s])) ++fits;
        }
        cells.push_back(cell);
      }
      if (best.empty() || fits > best_fits) {
        best = std::move(cells);
        best_fits = fits;
      }
    }
  }
  return best;
}

}  // namespace

std::optional<HeaderRow> FindHeaderRow(const std::vector<Slot>& slots, const SourceFormat& format,
                                       std::span<const std::string> above) {
  for (const std::string& line : above) {
    // "CATEGORY-POWER: LOW" is a tag line of a header block, no row of names.
    if (ShapeOfLine(line).firstWord == LineShape::FirstWord::kTag) continue;
    std::deque<std::string> storage;
    std::vector<Cell> cells;
    switch (format.type) {
      case SourceType::kCsv:
        cells = CsvCells(slots, line, format.separator, storage);
        break;
      case SourceType::kWords:
        cells = WordCells(slots, line, storage);
        break;
      case SourceType::kFixed:
        cells = FixedCells(slots, line, storage);
        break;
    }
    HeaderRow row;
    row.line = line;
    row.texts.resize(slots.size());
    row.headings.resize(slots.size());
    row.worded.resize(slots.size());
    std::size_t named = 0;
    std::size_t filled = 0;
    for (const Cell& cell : cells) {
      filled += HeadingKey(cell.text).empty() ? 0 : 1;
      if (cell.slot && !HeadingKey(cell.text).empty()) row.worded[*cell.slot] = true;
      const std::optional<Heading> heading = HeadingNamed(cell.text);
      if (!heading) continue;
      ++named;
      if (!cell.slot) continue;
      row.texts[*cell.slot] = std::string(cell.text);
      row.headings[*cell.slot] = heading;
    }
    if (named >= kLeastNamed && named * 2 >= filled) return row;
  }
  return std::nullopt;
}

}  // namespace quenlo::detect
