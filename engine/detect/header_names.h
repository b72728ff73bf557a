#ifndef QUENLO_ENGINE_DETECT_HEADER_NAMES_H_
#define QUENLO_ENGINE_DETECT_HEADER_NAMES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names logs give their columns in a header row: ADIF's field names in
// any case, and the headings of logbook programs and spreadsheets in the
// languages operators log in. A heading says what a column holds more surely
// than its values do.
namespace quenlo::detect {

enum class Heading : std::uint8_t {
  kDate,      // the whole date in one column
  kTime,      // the time the contact began
  kCall,
  kBand,
  kFrequency,
  kMode,
  kReport,    // a report, sent or received: the first such column is the one sent
  kRstSent,
  kRstRcvd,
  kName,
  kQth,
  kSrx,
  kStx,
  kComment,
  kOperator,  // the station's own call
  kOther,     // a field the converter has no column for: TIME_OFF, TX_PWR, CONTEST_ID
};

// What a heading names, or nothing when it is no name of the table. Case,
// spaces, underscores, punctuation and letters outside Latin-1 do not count,
// and accents are dropped, so "QSO_DATE", "qso date", "日期DATE" and
// "Fréquence" are read as "qsodate", "date" and "frequence".
[[nodiscard]] std::optional<Heading> HeadingNamed(std::string_view text);

// Whether a heading names free text, which may hold several words: a
// remark, a name, a place, an exchange.
[[nodiscard]] constexpr bool NamesText(Heading heading) {
  return heading == Heading::kComment || heading == Heading::kName || heading == Heading::kQth ||
         heading == Heading::kSrx;
}

// The heading's text as it is read: ASCII letters (accented ones without
// their accents) and digits, in lower case.
[[nodiscard]] std::string HeadingKey(std::string_view text);

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_HEADER_NAMES_H_
