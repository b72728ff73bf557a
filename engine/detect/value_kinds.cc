#include "engine/detect/value_kinds.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

#include "engine/band_frequency_fields.h"
#include "engine/band_reading.h"
#include "engine/conversion_settings.h"
#include "engine/date_time_fields.h"
#include "engine/field_text.h"
#include "engine/mode_call_report_fields.h"

namespace quenlo::detect {
namespace {

// A share of values this large is "nearly all".
constexpr double kSureShare = 0.95;

constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
// ASCII letters, and the letters of Latin-1 that names are written with.
constexpr bool IsLetter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return IsUpper(c) || IsLower(c) || (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
}
constexpr bool IsAsciiLetter(char c) { return IsUpper(ToUpperAscii(c)); }
constexpr bool IsAlnum(char c) { return IsDigit(c) || IsAsciiLetter(c); }

bool AllOf(std::string_view value, bool (*test)(char)) {
  return !value.empty() && std::all_of(value.begin(), value.end(), test);
}

unsigned NumberOf(std::string_view digits) {
  unsigned number = 0;
  for (const char c : digits) number = number * 10 + static_cast<unsigned>(c - '0');
  return number;
}

// Modes that are neither among the fixed mode choices nor short forms, as
// logs and contest logs write them. The mode rule takes any of them as it
// stands.
constexpr std::array<std::string_view, 34> kOtherModes = {
    "AM",   "FM",    "USB",   "LSB",   "DATA",  "DIGI",  "DIG",   "DG",   "PKT",  "PACKET", "FT8",   "FT4",
    "JT65", "JT9",   "JS8",   "Q65",   "MSK144", "FSK441", "MFSK", "OLIVIA", "CONTESTI", "HELL", "THOR",
    "DOMINO", "MT63", "PSK63", "PSK125", "BPSK31", "QPSK31", "ATV", "FAX", "ROS", "WSPR", "T10"};

// Band labels of VHF and up in contest logs: MHz below a gigahertz, then
// gigahertz, then light.
constexpr std::array<std::string_view, 18> kBandLabels = {"50",   "70",   "144",  "222", "432", "902",
                                                          "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G",
                                                          "47G",  "76G",  "119G", "142G", "241G", "LIGHT"};

template <std::size_t N>
bool InListIgnoringCase(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::any_of(list.begin(), list.end(), [value](std::string_view entry) { return EqualIgnoringCase(entry, value); });
}

bool IsModeName(std::string_view value) {
  for (const auto& [name, mode] : kModeChoices) {
    if (mode && EqualIgnoringCase(name, value)) return true;
  }
  for (const ModeShortForm& form : kModeShortForms) {
    if (EqualIgnoringCase(form.written, value)) return true;
  }
  return InListIgnoringCase(kOtherModes, value);
}

// The part of a call that holds its number: a prefix of one to three
// characters with a letter in it (not a lone digit), digits, and one to five
// letters: K3DNE, 9A4MN, 3DA0RU, OL26WRTC.
bool IsCallCore(std::string_view part) {
  std::size_t end = part.size();
  std::size_t letters = 0;
  while (end > 0 && IsAsciiLetter(part[end - 1])) {
    --end;
    ++letters;
  }
  if (letters == 0 || letters > 5) return false;
  std::size_t digits = 0;
  while (end > 0 && IsDigit(part[end - 1])) {
    --end;
    ++digits;
  }
  if (digits == 0 || end == 0 || end > 3) return false;
  const std::string_view prefix = part.substr(0, end);
  if (!std::all_of(prefix.begin(), prefix.end(), IsAlnum)) return false;
  if (!std::any_of(prefix.begin(), prefix.end(), IsAsciiLetter)) return false;
  return !(prefix.size() == 1 && IsDigit(prefix[0]));
}

// A call, maybe with a prefix or suffix after a slash: KH7X/W7, VY1/VE9SZ.
bool IsCall(std::string_view value) {
  if (value.size() < 3 || value.size() > 15) return false;
  std::size_t cores = 0;
  std::size_t parts = 0;
  while (!value.empty()) {
    const std::size_t slash = value.find('/');
    const std::string_view part = value.substr(0, slash);
    if (part.empty() || part.size() > 8 || !std::all_of(part.begin(), part.end(), IsAlnum)) return false;
    if (IsCallCore(part)) {
      ++cores;
    } else if (part.size() > 4) {
      return false;
    }
    ++parts;
    if (slash == std::string_view::npos) break;
    value.remove_prefix(slash + 1);
    if (value.empty()) return false;
  }
  return cores >= 1 && parts <= 3;
}

bool IsGrid(std::string_view value) {
  if (value.size() != 4 && value.size() != 6) return false;
  const auto in = [](char c, char first, char last) {
    const char upper = ToUpperAscii(c);
    return upper >= first && upper <= last;
  };
  if (!in(value[0], 'A', 'R') || !in(value[1], 'A', 'R') || !IsDigit(value[2]) || !IsDigit(value[3])) return false;
  return value.size() == 4 || (in(value[4], 'A', 'X') && in(value[5], 'A', 'X'));
}

bool IsReport(std::string_view value) {
  // Decibels as WSJT-X writes them: "-05", "+03".
  if ((value.size() == 2 || value.size() == 3) && (value[0] == '-' || value[0] == '+')) {
    return AllDigits(value.substr(1));
  }
  if ((value.size() != 2 && value.size() != 3) || !AllDigits(value)) return false;
  if (value[0] < '1' || value[0] > '5' || value[1] < '1') return false;
  return value.size() == 2 || value[2] >= '1';
}

bool IsHhmm(std::string_view value) {
  if ((value.size() != 4 && value.size() != 6) || !AllDigits(value)) return false;
  return NumberOf(value.substr(0, 2)) <= 23 && NumberOf(value.substr(2, 2)) <= 59 &&
         (value.size() == 4 || NumberOf(value.substr(4)) <= 59);
}

bool IsColonTime(std::string_view value) {
  const std::size_t colon = value.find(':');
  if (colon != 1 && colon != 2) return false;
  const std::string_view hours = value.substr(0, colon);
  std::string_view rest = value.substr(colon + 1);
  if (rest.size() == 5 && rest[2] == ':' && AllDigits(rest.substr(3)) && NumberOf(rest.substr(3)) <= 59) {
    rest = rest.substr(0, 2);
  }
  return AllDigits(hours) && rest.size() == 2 && AllDigits(rest) && NumberOf(hours) <= 23 && NumberOf(rest) <= 59;
}

bool IsKhz(std::string_view value) {
  const std::size_t point = value.find('.');
  if (point != std::string_view::npos) {
    const std::string_view decimals = value.substr(point + 1);
    if (decimals.empty() || decimals.size() > 3 || !AllDigits(decimals)) return false;
  }
  const std::string_view digits = value.substr(0, point);
  if (!AllDigits(digits) || digits.empty()) return false;
  const std::string_view whole = WholeKhz(value);
  if (whole.size() >= 4 && whole.size() <= 6 && BandOfKhz(whole) != nullptr) return true;
  // Any band of ADIF's table, as the wide rules read a frequency ("50105",
  // "1296200"); shorter numbers are the band designators of contest logs.
  constexpr std::size_t kFewestDigits = 4;
  constexpr std::size_t kMostDigits = 8;
  if (digits.size() < kFewestDigits || digits.size() > kMostDigits) return false;
  const std::optional<WrittenNumber> number = ReadNumber(value);
  const std::optional<std::uint64_t> hertz = number ? HertzOf(*number, kKhz) : std::nullopt;
  return hertz && BandAtHz(*hertz).has_value();
}

bool IsMhz(std::string_view value) {
  const std::size_t separator = value.find_first_of(".,");
  if (separator == std::string_view::npos || separator == 0 || separator > 3 || value.size() > 12) return false;
  if (!AllDigits(value.substr(0, separator)) || !AllDigits(value.substr(separator + 1))) return false;
  std::string normalized(value);
  bool no_point = false;
  NormalizeMhzValue(normalized, no_point);
  if (BandOfMhz(normalized) != nullptr) return true;
  // Any band of ADIF's table, as the wide rules read a frequency ("430.61").
  const std::optional<WrittenNumber> number = ReadNumber(value);
  const std::optional<std::uint64_t> hertz = number ? HertzOf(*number, kMhz) : std::nullopt;
  return hertz && BandAtHz(*hertz).has_value();
}

// A band as the classic rules read it ("20M", "160"), or named with its unit
// as the wide rules read it ("70cm", "1.25m", "2M", "14MHz").
bool IsBand(std::string_view value) {
  constexpr std::size_t kLongestLabel = 12;  // "18.068MHz", "1.2GHz", "10.368GHz"
  if (value.size() > kLongestLabel || !std::any_of(value.begin(), value.end(), IsDigit)) return false;
  if (BandOfBandText(value) != nullptr || BandNamed(value).has_value()) return true;
  // A frequency with its unit names the band that holds it ("14MHz").
  const std::optional<WrittenNumber> number = ReadNumber(value);
  const bool unit = number && (number->unit == WrittenUnit::kKhz || number->unit == WrittenUnit::kMhz ||
                               number->unit == WrittenUnit::kGhz);
  return unit && BandOfLabel(value, {}).has_value();
}

bool IsMonthName(std::string_view value) {
  if (value.size() < 3 || value.size() > 9 || !AllOf(value, IsAsciiLetter)) return false;
  const char lower[3] = {ToLowerAscii(value[0]), ToLowerAscii(value[1]), ToLowerAscii(value[2])};
  return std::find(kMonthNames.begin(), kMonthNames.end(), std::string_view(lower, 3)) != kMonthNames.end();
}

bool IsSmallNumber(std::string_view value, unsigned least, unsigned most) {
  if (value.empty() || value.size() > 2 || !AllDigits(value)) return false;
  const unsigned number = NumberOf(value);
  return number >= least && number <= most;
}

bool IsYear(std::string_view value) {
  if (!AllDigits(value)) return false;
  if (value.size() == 2) return true;
  return value.size() == 4 && NumberOf(value) >= 1900 && NumberOf(value) <= 2099;
}

bool IsPlaceholder(std::string_view value) {
  return !value.empty() && value.find_first_not_of("-.") == std::string_view::npos;
}

}  // namespace

std::string_view WholeKhz(std::string_view value) {
  std::string_view digits = value.substr(0, value.find('.'));
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  return digits;
}

bool IsOfKind(Kind kind, std::string_view value) {
  switch (kind) {
    case Kind::kTime:
      return IsHhmm(value);
    case Kind::kColonTime:
      return IsColonTime(value);
    case Kind::kKhz:
      return IsKhz(value);
    case Kind::kMhz:
      return IsMhz(value);
    case Kind::kBand:
      return IsBand(value);
    case Kind::kBandLabel:
      return InListIgnoringCase(kBandLabels, value);
    case Kind::kMode:
      return IsModeName(value);
    case Kind::kCall:
      return IsCall(value);
    case Kind::kGrid:
      return IsGrid(value);
    case Kind::kReport:
      return IsReport(value);
    case Kind::kNumber:
      return AllDigits(value) && !value.empty();
    case Kind::kDay:
      return IsSmallNumber(value, 1, 31);
    case Kind::kMonthNumber:
      return IsSmallNumber(value, 1, 12);
    case Kind::kMonthName:
      return IsMonthName(value);
    case Kind::kYear:
      return IsYear(value);
    case Kind::kWord:
      return AllOf(value, IsLetter);
    case Kind::kPlaceholder:
      return IsPlaceholder(value);
  }
  return false;
}

ValueProfile DescribeValues(std::span<const std::string_view> values) {
  ValueProfile profile;
  profile.lines = values.size();
  // Each value is judged once, however often it stands in the column.
  std::unordered_map<std::string_view, std::size_t> counts;
  const auto add_kinds = [&profile](std::string_view value, std::size_t count) {
    for (std::size_t kind = 0; kind < kKindCount; ++kind) {
      if (IsOfKind(static_cast<Kind>(kind), value)) profile.kinds[kind] += count;
    }
  };
  std::size_t total_length = 0;
  std::optional<unsigned long long> last_number;
  for (const std::string_view value : values) {
    if (value.empty()) continue;
    ++profile.filled;
    if (counts.size() < ValueProfile::kMostDistinct || counts.contains(value)) {
      const std::size_t count = ++counts[value];
      if (count > profile.commonestCount) {
        profile.commonestCount = count;
        profile.commonest = value;
      }
      if (count == 1 && profile.examples.size() < 3) profile.examples.push_back(value);
    } else {
      add_kinds(value, 1);
    }
    if (value.find(' ') != std::string_view::npos) ++profile.multiword;
    if (std::any_of(value.begin(), value.end(), IsLower)) ++profile.lowercase;
    profile.minLength = profile.filled == 1 ? value.size() : std::min(profile.minLength, value.size());
    profile.maxLength = std::max(profile.maxLength, value.size());
    total_length += value.size();
    if (AllDigits(value) && value.size() <= 18) {
      unsigned long long number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      if (last_number) {
        ++profile.numberPairs;
        if (number >= *last_number) ++profile.risingPairs;
        if (number == *last_number + 1) ++profile.stepPairs;
      }
      last_number = number;
    }
  }
  for (const auto& [value, count] : counts) add_kinds(value, count);
  profile.distinct = counts.size();
  profile.meanLength = profile.filled ? double(total_length) / profile.filled : 0;
  return profile;
}

std::string ShapeOf(std::string_view value) {
  std::string shape(value);
  for (char& c : shape) {
    if (IsDigit(c)) {
      c = '9';
    } else if (IsAsciiLetter(c)) {
      c = 'a';
    }
  }
  return shape;
}

namespace {

enum class Role { kNone, kDay, kMonth, kYear };

// The runs of digits or letters of a date's shape, each a part of the date.
std::vector<ValuePart> RunsOf(std::string_view shape) {
  std::vector<ValuePart> runs;
  if (shape == "99999999") return {{0, 4}, {4, 2}, {6, 2}};  // told apart from day first below
  if (shape == "999999") return {{0, 2}, {2, 2}, {4, 2}};
  std::size_t at = 0;
  while (at < shape.size()) {
    const char kind = shape[at];
    if (kind != '9' && kind != 'a') {
      // One separator between parts; anything else is no date.
      if (at == 0 || at + 1 == shape.size() || shape[at + 1] == kind || (shape[at + 1] != '9' && shape[at + 1] != 'a')) {
        return {};
      }
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < shape.size() && shape[at] == kind) ++at;
    runs.push_back({begin, at - begin});
  }
  return runs;
}

struct PartValues {
  ValuePart part;
  bool letters = false;
  unsigned most = 0;  // the highest number written in it
  std::size_t distinct = 0;
};

// Which run is the day, the month and the year; kNone everywhere when the
// values do not say.
std::array<Role, 3> Roles(const std::array<PartValues, 3>& parts) {
  std::array<Role, 3> roles{Role::kNone, Role::kNone, Role::kNone};
  int month = -1;
  int year = -1;
  for (int i = 0; i < 3; ++i) {
    if (parts[i].letters) month = i;
    if (!parts[i].letters && parts[i].part.length == 4) year = i;
  }
  std::vector<int> numbers;
  for (int i = 0; i < 3; ++i) {
    if (i != month && i != year) numbers.push_back(i);
  }
  const auto set = [&roles](int day, int month_at, int year_at) {
    roles[day] = Role::kDay;
    roles[month_at] = Role::kMonth;
    roles[year_at] = Role::kYear;
    return roles;
  };
  if (month >= 0 && year >= 0) return set(numbers[0], month, year);
  if (month >= 0) {
    // Two numbers beside a month name: the one above 31 is the year, else the
    // day comes first (14-Jan-23, Jan-14-23).
    const int first = numbers[0];
    const int second = numbers[1];
    if (parts[first].most > 31 && parts[second].most <= 31) return set(second, month, first);
    return set(first, month, second);
  }
  if (year < 0) {
    // Three short numbers: a year above 31 at either end places it; else
    // the end that changes least, as a log's years do (24 in 14/03/24), the
    // last where both change alike.
    if (parts[0].most > 31) {
      year = 0;
    } else if (parts[2].most > 31) {
      year = 2;
    } else {
      year = parts[0].distinct < parts[2].distinct ? 0 : 2;
    }
    numbers.clear();
    for (int i = 0; i < 3; ++i) {
      if (i != year) numbers.push_back(i);
    }
  }
  if (year == 1) return roles;
  const int first = numbers[0];
  const int second = numbers[1];
  if (parts[first].most > 31 || parts[second].most > 31) return roles;
  if (year == 0) {
    // Year first: year, month, day, unless only the day can be the middle.
    if (parts[first].most > 12 && parts[second].most <= 12) return set(first, second, year);
    return set(second, first, year);
  }
  // Year last: a number above 12 is the day; without one, the part that
  // changes more often is.
  if (parts[first].most > 12 && parts[second].most <= 12) return set(first, second, year);
  if (parts[second].most > 12 && parts[first].most <= 12) return set(second, first, year);
  if (parts[first].most > 12 || parts[second].most > 12) return roles;
  if (parts[first].distinct > parts[second].distinct) return set(first, second, year);
  if (parts[second].distinct > parts[first].distinct) return set(second, first, year);
  return roles;
}

// Dates with points between their parts are written day first, the year
// last (02.03.2024), where nothing else tells the day from the month.
bool DottedDayFirst(std::string_view separators, const std::array<PartValues, 3>& parts) {
  constexpr unsigned kMonths = 12;
  constexpr unsigned kDays = 31;
  return separators == ".." && !parts[0].letters && !parts[1].letters && !parts[2].letters &&
         parts[0].most >= 1 && parts[0].most <= kDays && parts[1].most >= 1 && parts[1].most <= kMonths;
}

}  // namespace

std::optional<DateParts> FindDateParts(std::span<const std::string_view> values) {
  std::map<std::string, std::size_t> shapes;
  std::size_t filled = 0;
  for (const std::string_view value : values) {
    if (value.empty() || value.size() > 12) continue;
    ++filled;
    ++shapes[ShapeOf(value)];
  }
  if (filled == 0) return std::nullopt;
  const auto commonest = std::max_element(shapes.begin(), shapes.end(),
                                          [](const auto& a, const auto& b) { return a.second < b.second; });
  const std::string& shape = commonest->first;
  std::vector<ValuePart> runs = RunsOf(shape);
  if (runs.size() != 3) return std::nullopt;

  // An eight-digit date is year first unless its last four digits are the year.
  const auto values_of = [&](const ValuePart& part) {
    std::vector<std::string_view> texts;
    for (const std::string_view value : values) {
      if (!value.empty() && value.size() == shape.size() && ShapeOf(value) == shape) {
        texts.push_back(value.substr(part.offset, part.length));
      }
    }
    return texts;
  };
  if (shape == "99999999") {
    const auto years_first = values_of(runs[0]);
    if (!std::all_of(years_first.begin(), years_first.end(), [](std::string_view y) { return IsYear(y); })) {
      runs = {{0, 2}, {2, 2}, {4, 4}};
    }
  }

  std::array<PartValues, 3> parts;
  for (std::size_t i = 0; i < 3; ++i) {
    parts[i].part = runs[i];
    parts[i].letters = shape[runs[i].offset] == 'a';
    if (!parts[i].letters && runs[i].length > 4) return std::nullopt;
    std::map<std::string_view, int> seen;
    for (const std::string_view text : values_of(runs[i])) {
      seen[text] = 1;
      if (!parts[i].letters) parts[i].most = std::max(parts[i].most, NumberOf(text));
    }
    parts[i].distinct = seen.size();
  }
  std::array<Role, 3> roles = Roles(parts);
  // Six digits that nothing else places are written as exports write them:
  // year, month, day ("221227").
  if (shape == "999999" && roles[0] == Role::kNone && parts[1].most <= 12) {
    // Unless the first two digits change more often than the last: days.
    roles = parts[0].distinct > parts[2].distinct ? std::array{Role::kDay, Role::kMonth, Role::kYear}
                                                  : std::array{Role::kYear, Role::kMonth, Role::kDay};
  }
  const std::string separators =
      shape.substr(runs[0].offset + runs[0].length, 1) + shape.substr(runs[2].offset - 1, 1);
  if (roles[0] == Role::kNone && DottedDayFirst(separators, parts)) {
    roles = {Role::kDay, Role::kMonth, Role::kYear};
  }
  DateParts date;
  for (std::size_t i = 0; i < 3; ++i) {
    switch (roles[i]) {
      case Role::kDay:
        date.day = runs[i];
        break;
      case Role::kMonth:
        date.month = runs[i];
        break;
      case Role::kYear:
        date.year = runs[i];
        break;
      case Role::kNone:
        return std::nullopt;
    }
  }
  std::size_t dates = 0;
  for (const std::string_view value : values) {
    if (value.empty() || value.size() != shape.size() || ShapeOf(value) != shape) continue;
    const std::string_view month = value.substr(date.month.offset, date.month.length);
    if (IsSmallNumber(value.substr(date.day.offset, date.day.length), 1, 31) &&
        (IsSmallNumber(month, 1, 12) || IsMonthName(month)) &&
        IsYear(value.substr(date.year.offset, date.year.length))) {
      ++dates;
    }
  }
  date.share = double(dates) / filled;
  return date;
}

namespace {

// The runs of digits or of letters of a value, and the separators between
// them ("2024/10/5": 2024, 10, 5 and "//").
struct DateRuns {
  std::vector<std::string_view> runs;
  std::string separators;
};

DateRuns RunsOfValue(std::string_view value) {
  DateRuns found;
  std::size_t at = 0;
  while (at < value.size()) {
    const bool digit = IsDigit(value[at]);
    if (!digit && !IsAsciiLetter(value[at])) {
      found.separators += value[at++];
      continue;
    }
    const std::size_t begin = at;
    while (at < value.size() && (IsDigit(value[at]) == digit) && (digit || IsAsciiLetter(value[at]))) ++at;
    found.runs.push_back(value.substr(begin, at - begin));
  }
  return found;
}

}  // namespace

std::optional<std::string> UndecidedDateFormats(std::span<const std::string_view> values) {
  constexpr unsigned kMonths = 12;
  std::optional<std::string> separators;
  std::array<unsigned, 3> most{};
  std::array<std::size_t, 3> longest{};
  std::size_t filled = 0;
  for (const std::string_view value : values) {
    if (value.empty()) continue;
    ++filled;
    const DateRuns runs = RunsOfValue(value);
    if (runs.runs.size() != 3 || runs.separators.size() != 2 || (separators && runs.separators != *separators)) {
      return std::nullopt;
    }
    separators = runs.separators;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string_view run = runs.runs[i];
      if (!AllDigits(run) || run.size() > 4) return std::nullopt;
      most[i] = std::max(most[i], NumberOf(run));
      longest[i] = std::max(longest[i], run.size());
    }
  }
  // The year last, as dates with the day and month in either order write it.
  if (filled < 2 || longest[0] > 2 || longest[1] > 2 || most[0] > kMonths || most[1] > kMonths ||
      most[0] == 0 || most[1] == 0) {
    return std::nullopt;
  }
  const std::string year = longest[2] == 4 ? "YYYY" : "YY";
  const std::string day_first = "DD" + separators->substr(0, 1) + "MM" + separators->substr(1) + year;
  const std::string month_first = "MM" + separators->substr(0, 1) + "DD" + separators->substr(1) + year;
  return "'" + day_first + "' or '" + month_first + "'";
}

std::optional<std::string> DateFormatOf(std::span<const std::string_view> values) {
  std::optional<std::string> separators;
  std::vector<std::vector<std::string_view>> all;
  std::size_t filled = 0;
  for (const std::string_view value : values) {
    if (value.empty()) continue;
    ++filled;
    DateRuns runs = RunsOfValue(value);
    if (runs.runs.size() < 2 || runs.runs.size() > 3) continue;
    if (!separators) separators = runs.separators;
    if (runs.separators != *separators || (!all.empty() && runs.runs.size() != all.front().size())) continue;
    all.push_back(std::move(runs.runs));
  }
  if (all.empty() || double(all.size()) < kSureShare * double(filled)) return std::nullopt;
  const std::size_t count = all.front().size();
  std::vector<PartValues> parts(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::map<std::string_view, int> seen;
    std::size_t longest = 0;
    for (const auto& runs : all) {
      const std::string_view run = runs[i];
      const bool letters = !IsDigit(run[0]);
      if (letters && !IsMonthName(run)) return std::nullopt;
      if (!letters && run.size() > 4) return std::nullopt;
      parts[i].letters = letters;
      if (!letters) parts[i].most = std::max(parts[i].most, NumberOf(run));
      longest = std::max(longest, run.size());
      seen[run] = 1;
    }
    parts[i].part = {0, longest};
    parts[i].distinct = seen.size();
  }
  std::vector<std::string_view> names(count);
  if (count == 2) {
    // A month name and a day, the year left to the user: "November 23".
    const int month = parts[0].letters ? 0 : parts[1].letters ? 1 : -1;
    if (month < 0 || parts[1 - month].letters || parts[1 - month].most > 31) return std::nullopt;
    names[month] = "MON";
    names[1 - month] = "DD";
  } else {
    std::array<Role, 3> roles = Roles({parts[0], parts[1], parts[2]});
    if (roles[0] == Role::kNone && DottedDayFirst(*separators, {parts[0], parts[1], parts[2]})) {
      roles = {Role::kDay, Role::kMonth, Role::kYear};
    }
    for (std::size_t i = 0; i < 3; ++i) {
      switch (roles[i]) {
        case Role::kDay:
          names[i] = "DD";
          break;
        case Role::kMonth:
          names[i] = parts[i].letters ? "MON" : "MM";
          break;
        case Role::kYear:
          names[i] = parts[i].part.length == 4 ? "YYYY" : "YY";
          break;
        case Role::kNone:
          return std::nullopt;
      }
    }
  }
  std::string pattern;
  for (std::size_t i = 0; i < count; ++i) {
    pattern += names[i];
    if (i < separators->size()) pattern += (*separators)[i];
  }
  return pattern;
}

}  // namespace quenlo::detect
