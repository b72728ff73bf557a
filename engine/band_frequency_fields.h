#ifndef QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
#define QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_

#include <string>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// BAND (fixed, from the band text, or inferred from the frequency) and, where
// the frequency text gives a usable value, FREQ in MHz. A line left without a
// band is bad; a frequency that cannot be used, or that contradicts the band
// text, is only left out.
void AppendBandAndFrequency(const ConversionChoices& choices, LineState& state);

// Cuts a MHz value to a point and at most three decimals where its separator
// ("." or ",") stands at the 2nd, 3rd or 4th character, and reads a comma as
// a point. A value without any separator gets ".000" and noDecimalPoint.
void NormalizeMhzValue(std::string& value, bool& noDecimalPoint);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
