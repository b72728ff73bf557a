#ifndef QUENLO_ENGINE_DATE_PATTERN_H_
#define QUENLO_ENGINE_DATE_PATTERN_H_

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quenlo {

// How a log writes a whole date in one column: "YYYY-MM-DD", "DD/MM/YY",
// "DD-MON-YY", "MON DD". YYYY and YY are the year, MM the month in digits,
// MON its English name (three letters or whole, any case), DD the day; every
// other character stands for itself. Where a separator stands beside a day
// or a month, one digit will do ("1/5/2023").
class DatePattern {
 public:
  enum class Part : std::uint8_t { kYear4, kYear2, kMonth, kMonthName, kDay, kSeparator };
  struct Piece {
    Part part;
    char separator = 0;  // for kSeparator
  };

  // "YYYY-MM-DD".
  DatePattern();
  // The pattern text describes, or none when it is not one: a part is
  // missing or given twice, or a letter is none of the parts.
  [[nodiscard]] static std::optional<DatePattern> Parse(std::string_view text);

  [[nodiscard]] std::string_view text() const { return text_; }
  [[nodiscard]] std::span<const Piece> pieces() const { return {pieces_.data(), count_}; }
  [[nodiscard]] bool hasYear() const;

  friend bool operator==(const DatePattern& a, const DatePattern& b) { return a.text_ == b.text_; }

 private:
  static constexpr std::size_t kMostPieces = 16;
  std::string text_;
  std::array<Piece, kMostPieces> pieces_{};
  std::size_t count_ = 0;
};

// What reading a date by its pattern found.
enum class DateReading : std::uint8_t {
  kRead,
  kNotThePattern,  // the text is not written as the pattern says
  kNoSuchMonth,    // a month above 12, or 0
  kNoSuchDay,      // a day its month does not have
};

// Reads text (without spaces at its ends) by pattern; a pattern without a
// year takes year. Two-digit years 50-99 are the 1900s, 00-49 the 2000s.
[[nodiscard]] DateReading ReadDate(const DatePattern& pattern, std::string_view text, int year,
                                   std::chrono::year_month_day& date);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DATE_PATTERN_H_
