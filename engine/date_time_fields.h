#ifndef QUENLO_ENGINE_DATE_TIME_FIELDS_H_
#define QUENLO_ENGINE_DATE_TIME_FIELDS_H_

#include <array>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// The months by the first three letters of their English names, in order: a
// month column may hold a name in any letter case, of which only the first
// three letters count.
inline constexpr std::array<std::string_view, 12> kMonthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                  "jul", "aug", "sep", "oct", "nov", "dec"};

// QSO_DATE as YYYYMMDD, from the date text read by the date format, from
// the day, month and year texts, or from the fixed date. Years of two digits get their century (50-99 the 1900s, 00-49 the
// 2000s), months may be names ("Jan", "january"), and a date that does not
// exist on the calendar makes the line bad, named by its first wrong part.
void AppendQsoDate(const ConversionChoices& choices, LineState& state);

// Moves QSO_DATE and TIME_ON from the log's local time to UTC, the date
// rolling over with the time; a record whose date or time is bad is left.
void ApplyUtcOffset(const ConversionChoices& choices, LineState& state);

// TIME_ON as HHMM from the time text, written "hhmm" or "hh:mm" (the wide
// rules also take "hh:mm:ss" and drop the seconds); an hour above 23 or a
// minute above 59 makes the line bad.
void AppendTimeOn(const ConversionChoices& choices, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DATE_TIME_FIELDS_H_
