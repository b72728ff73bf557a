/*
 * Turns the description of a date layout into a list of pieces, and reads dates by walking that
 * list along the text. Parse accepts only layouts that can yield one date, so ReadDate can rely on
 * finding a day and a month among the pieces. ReadDate first matches the shape of the text and
 * only then asks whether the calendar has such a day.
 */
#include "engine/date_pattern.h"

#include <algorithm>

#include "engine/date_time_fields.h"
#include "engine/field_text.h"
#include "engine/named_choice.h"

namespace quenlo {
namespace {

// Stands in the same order as kMonthNames, since MonthOfName looks up both lists with one index.
constexpr std::array<std::string_view, 12> kWholeMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

struct PartName {
  std::string_view name;
  DatePattern::Part part;
};
// Longer names first, so "YYYY" is not read as "YY" twice and "MON" not as "MM".
constexpr std::array<PartName, 5> kPartNames = {{{"YYYY", DatePattern::Part::kYear4},
                                                 {"MON", DatePattern::Part::kMonthName},
                                                 {"YY", DatePattern::Part::kYear2},
                                                 {"MM", DatePattern::Part::kMonth},
                                                 {"DD", DatePattern::Part::kDay}}};

constexpr bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The month a name gives (1 to 12), or 0.
unsigned MonthOfName(std::string_view name) {
  std::array<char, 9> lower{};
  // The buffer holds nine characters, the length of "september"; a longer name is turned away
  // before the copy could run past it.
  if (name.size() < 3 || name.size() > lower.size()) return 0;
  std::transform(name.begin(), name.end(), lower.begin(), ToLowerAscii);
  const std::string_view written(lower.data(), name.size());
  for (std::size_t month = 0; month < 12; ++month) {
    if (written == kMonthNames[month] || written == kWholeMonthNames[month]) return static_cast<unsigned>(month + 1);
  }
  return 0;
}

}  // namespace

// These pieces must stay what Parse gives for the same text, because equality compares the text
// alone.
DatePattern::DatePattern()
    : text_("YYYY-MM-DD"),
      pieces_{{{Part::kYear4}, {Part::kSeparator, '-'}, {Part::kMonth}, {Part::kSeparator, '-'}, {Part::kDay}}},
      count_(5) {}

std::optional<DatePattern> DatePattern::Parse(std::string_view text) {
  DatePattern pattern;
  pattern.text_.assign(text);
  // Drops the default pieces; any left beyond the new count stay out of what pieces() returns.
  pattern.count_ = 0;
  // One counter for each Part, indexed by its enum value, so another Part needs a larger array.
  std::array<int, 6> uses{};
  std::size_t at = 0;
  while (at < text.size()) {
    // Checked before a piece is taken: sixteen fit, and a seventeenth makes the whole pattern
    // fail.
    if (pattern.count_ == kMostPieces) return std::nullopt;
    Piece& piece = pattern.pieces_[pattern.count_++];
    const auto name = std::find_if(kPartNames.begin(), kPartNames.end(), [&](const PartName& part) {
      return EqualIgnoringCase(text.substr(at, part.name.size()), part.name);
    });
    if (name != kPartNames.end()) {
      piece = {name->part, 0};
      at += name->name.size();
    } else if (IsLetter(text[at]) || IsDigit(text[at])) {
      return std::nullopt;
    } else {
      piece = {Part::kSeparator, text[at++]};
    }
    ++uses[static_cast<std::size_t>(piece.part)];
  }
  const auto used = [&uses](Part part) { return uses[static_cast<std::size_t>(part)]; };
  // At most one year, exactly one month in either form, and exactly one day. "MON DD" passes
  // without a year, while "MM MON DD" names the month twice and fails.
  if (used(Part::kYear4) + used(Part::kYear2) > 1 || used(Part::kMonth) + used(Part::kMonthName) != 1 ||
      used(Part::kDay) != 1) {
    return std::nullopt;
  }
  return pattern;
}

bool DatePattern::hasYear() const {
  return std::any_of(pieces().begin(), pieces().end(),
                     [](const Piece& piece) { return piece.part == Part::kYear4 || piece.part == Part::kYear2; });
}

// The year argument serves as the default, which a year piece overwrites. The date is set once the
// whole text fits the pattern, even for a month or day that does not exist, so the caller can name
// the wrong number.
DateReading ReadDate(const DatePattern& pattern, std::string_view text, int year,
                     std::chrono::year_month_day& date) {
  using Part = DatePattern::Part;
  const std::span<const DatePattern::Piece> pieces = pattern.pieces();
  unsigned month = 0;
  unsigned day = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Part part = pieces[i].part;
    if (part == Part::kSeparator) {
      if (at == text.size() || text[at] != pieces[i].separator) return DateReading::kNotThePattern;
      ++at;
      continue;
    }
    if (part == Part::kMonthName) {
      const std::size_t begin = at;
      while (at < text.size() && IsLetter(text[at])) ++at;
      // The whole run of letters must be a name: "Mar" and "March" give 3, "Marc" fails.
      month = MonthOfName(text.substr(begin, at - begin));
      if (month == 0) return DateReading::kNotThePattern;
      continue;
    }
    const std::size_t width = part == Part::kYear4 ? 4 : 2;
    // A day or month between separators (or the ends) may have one digit.
    const bool apart = (part == Part::kDay || part == Part::kMonth) &&
                       (i == 0 || pieces[i - 1].part == Part::kSeparator) &&
                       (i + 1 == pieces.size() || pieces[i + 1].part == Part::kSeparator);
    std::size_t digits = 0;
    unsigned number = 0;
    // Stopping at the width lets parts stand without separators: by "YYYYMMDD", "20230105" splits
    // into 2023, 01 and 05.
    while (digits < width && at < text.size() && IsDigit(text[at])) {
      number = number * 10 + static_cast<unsigned>(text[at++] - '0');
      ++digits;
    }
    // By "DD/MM/YYYY", "1/5/2023" is read, but by "DDMMYYYY" a one-digit day is refused.
    if (digits != width && !(apart && digits == 1)) return DateReading::kNotThePattern;
    switch (part) {
      case Part::kYear4:
        year = static_cast<int>(number);
        break;
      case Part::kYear2:
        year = static_cast<int>(number + (number >= 50 ? 1900 : 2000));
        break;
      case Part::kMonth:
        month = number;
        break;
      default:
        day = number;
        break;
    }
  }
  // Leftover text is an error: in "2023-01-055" the day takes "05" and a "5" remains.
  if (at != text.size()) return DateReading::kNotThePattern;
  date = std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
  // The month is tested first because ok() on the whole date also fails for a bad month, which
  // would then be reported as a bad day.
  if (!date.month().ok()) return DateReading::kNoSuchMonth;
  if (!date.ok()) return DateReading::kNoSuchDay;
  return DateReading::kRead;
}

}  // namespace quenlo
