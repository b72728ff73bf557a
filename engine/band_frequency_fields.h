#ifndef QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
#define QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_

#include <string>
#include <string_view>

#include "engine/bands.h"
#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// BAND (fixed, from the band text, or inferred from the frequency) and, where
// the frequency text gives a usable value, FREQ in MHz. A line left without a
// band is bad; a frequency that cannot be used, or that contradicts the band
// text, is only left out.
void AppendBandAndFrequency(const ConversionChoices& choices, LineState& state);
// The same under the wide rules, for a line without a fixed band.
void AppendWideBandAndFrequency(const ConversionChoices& choices, LineState& state);

// Sets BAND and FREQ as the band and kHz columns' texts (without their outer
// spaces) were read on a line before, if they were; true if so.
bool SetRememberedBandAndFrequency(LineState& state, std::string_view band_written, std::string_view khz_written);
// Remembers that those texts were read as band and freq.
void RememberBandAndFrequency(LineState& state, std::string_view band_written, std::string_view khz_written,
                              std::string_view band, std::string_view freq);

// Cuts a MHz value to a point and at most three decimals where its separator
// ("." or ",") stands at the 2nd, 3rd or 4th character, and reads a comma as
// a point. A value without any separator gets ".000" and noDecimalPoint.
void NormalizeMhzValue(std::string& value, bool& noDecimalPoint);

// The band the rules find for a frequency or band text, or nullptr. These are
// the band rules themselves, so what recognises a column and what converts
// it always agree.
// A MHz value as NormalizeMhzValue leaves it ("14.025").
[[nodiscard]] const BandEntry* BandOfMhz(std::string_view value);
// A kHz value of digits only ("14025").
[[nodiscard]] const BandEntry* BandOfKhz(std::string_view digits);
// A band column's text: "20", "20m", "M20" and "20 M" all give 20M. Its
// number is every digit of the text, beside which only spaces and one "m"
// may stand.
[[nodiscard]] const BandEntry* BandOfBandText(std::string_view text);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
