#ifndef QUENLO_ENGINE_DATE_TIME_FIELDS_H_
#define QUENLO_ENGINE_DATE_TIME_FIELDS_H_

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// Starts the record with "<QSO_DATE:8>YYYYMMDD ", from the day, month and year
// columns or from the fixed date. Years of two digits get their century (50-99
// the 1900s, 00-49 the 2000s), months may be names ("Jan", "january"), and a
// date that does not exist on the calendar makes the line bad.
void AppendQsoDate(const ConversionSettings& settings, LineState& state);

// Appends "<TIME_ON:4>HHMM " from the time column, written "hhmm" or "hh:mm";
// an hour above 23 or a minute above 59 makes the line bad.
void AppendTimeOn(const ConversionSettings& settings, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DATE_TIME_FIELDS_H_
