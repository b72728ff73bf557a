#ifndef QUENLO_ENGINE_DETECT_VALUE_KINDS_H_
#define QUENLO_ENGINE_DETECT_VALUE_KINDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the values of a log's column are, judged one value at a time. Modes,
// bands and months are recognised by the tables and rules that convert them,
// so a column is only taken for a field whose rule reads its values.
namespace quenlo::detect {

enum class Kind : std::uint8_t {
  kTime,         // hhmm or hhmmss: hours up to 23, minutes and seconds up to 59
  kColonTime,    // hh:mm or h:mm, maybe followed by :ss
  kKhz,          // kHz inside a band: 4 to 6 digits, maybe with leading zeros or decimals
  kMhz,          // MHz inside a band, with a point or a comma
  kBand,         // a band the band rule reads: "20M", "160", "6m"
  kBandLabel,    // a band label of VHF and up contest logs: "144", "10G"
  kMode,         // a mode name or short form: "CW", "ph", "FT8"
  kCall,         // a call sign: "K3DNE", "VY1/VE9SZ"
  kGrid,         // a Maidenhead locator: "FN20", "JN76TO"
  kReport,       // RS or RST: "59", "599", "579"; or decibels: "-05", "+03"
  kNumber,       // digits only
  kDay,          // 1 to 31, in 1 or 2 digits
  kMonthNumber,  // 1 to 12, in 1 or 2 digits
  kMonthName,    // a month's English name or its first three letters
  kYear,         // 2 digits, or 4 from 1900 to 2099
  kWord,         // letters only
  kPlaceholder,  // dashes or points only: "---"
};
inline constexpr std::size_t kKindCount = 17;

// Whether value, trimmed and not empty, is of kind.
[[nodiscard]] bool IsOfKind(Kind kind, std::string_view value);

// The kHz digits of a value IsOfKind(kKhz) accepts: without leading zeros
// and decimals ("07023.5" gives "7023").
[[nodiscard]] std::string_view WholeKhz(std::string_view value);

// What the values of one column are, one value per line looked at, in line
// order ("" where the column is empty).
struct ValueProfile {
  std::size_t lines = 0;
  std::size_t filled = 0;
  std::array<std::size_t, kKindCount> kinds{};  // filled values of each kind
  // Filled values that differ (counted up to kMostDistinct), and the commonest.
  std::size_t distinct = 0;
  std::string_view commonest;
  std::size_t commonestCount = 0;
  // Up to three different values, as the column's examples.
  std::vector<std::string_view> examples;
  std::size_t multiword = 0;   // filled values with a space inside
  std::size_t lowercase = 0;   // filled values with a lower-case letter
  std::size_t minLength = 0;
  std::size_t maxLength = 0;
  double meanLength = 0;
  // Of the numbers that follow one another in line order, how many pairs do
  // not fall: a serial number counts up.
  std::size_t numberPairs = 0;
  std::size_t risingPairs = 0;
  // Of those pairs, how many go up by exactly one, as serial numbers do and
  // times seldom do.
  std::size_t stepPairs = 0;

  static constexpr std::size_t kMostDistinct = 4096;

  [[nodiscard]] double Share(Kind kind) const { return filled ? double(kinds[std::size_t(kind)]) / filled : 0; }
  [[nodiscard]] double Fill() const { return lines ? double(filled) / lines : 0; }
  // The same value on every line that has one (at least two lines).
  [[nodiscard]] bool Constant() const { return filled >= 2 && distinct == 1; }
  [[nodiscard]] double Rising() const { return numberPairs ? double(risingPairs) / numberPairs : 0; }
  [[nodiscard]] double Stepping() const { return numberPairs ? double(stepPairs) / numberPairs : 0; }
};

[[nodiscard]] ValueProfile DescribeValues(std::span<const std::string_view> values);

// Where one part of a value stands: characters offset+1..offset+length.
struct ValuePart {
  std::size_t offset = 0;
  std::size_t length = 0;
  friend bool operator==(const ValuePart&, const ValuePart&) = default;
};

// A date written in one column ("2025-01-11", "14-Jan-23", "20250111"):
// where its day, month and year stand in every value, and the share of
// filled values that are such dates.
struct DateParts {
  ValuePart day;
  ValuePart month;
  ValuePart year;
  double share = 0;
};

// The parts of the dates among values, all written alike; none when they are
// not dates, are written in several ways, or when nothing tells the day from
// the month.
[[nodiscard]] std::optional<DateParts> FindDateParts(std::span<const std::string_view> values);

// How dates are written when no day, month and year stand at the same places
// in every value ("2024/10/5", "5/1/2023", "November 23"): a pattern of
// YYYY, YY, MM, DD and MON with the separators between them
// ("YYYY/MM/DD", "MON DD"), or none when nearly all values are not dates
// written alike.
[[nodiscard]] std::optional<std::string> DateFormatOf(std::span<const std::string_view> values);

// For dates written alike whose day and month nothing tells apart
// ("02/03/24" on every line), the two patterns they may be written in, for
// the user to choose from ("'DD/MM/YY' or 'MM/DD/YY'"); none for other values.
[[nodiscard]] std::optional<std::string> UndecidedDateFormats(std::span<const std::string_view> values);

// The shape of a value: every digit "9", every letter "a", other characters
// as they are.
[[nodiscard]] std::string ShapeOf(std::string_view value);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_VALUE_KINDS_H_
