#ifndef QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
#define QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_

#include <array>
#include <string>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// What the band and frequency rules know of one band. Frequencies are only
// ever compared as text: prefixes and digit counts, never parsed as numbers.
struct BandEntry {
  std::string_view name;  // "160M"
  std::string_view tag;   // "<BAND:4>160M "
  // A MHz value beginning with one of these (compared over their full length)
  // belongs to the band.
  std::array<std::string_view, 2> mhzPrefixes;
  // A kHz value beginning with one of these, with khzDigits digits (0: any
  // count), belongs to the band.
  std::array<std::string_view, 2> khzPrefixes;
  std::size_t khzDigits;
  // How many leading digits of a kHz value stand before the point in MHz
  // (at most three).
  std::size_t mhzDigits;
};

// One entry per band, in the order of the band list.
inline constexpr std::array<BandEntry, 11> BandPrefixTable = {{
    {"160M", "<BAND:4>160M ", {"1."}, {"18"}, 4, 1},
    {"80M", "<BAND:3>80M ", {"3."}, {"3"}, 0, 1},
    {"40M", "<BAND:3>40M ", {"7."}, {"7"}, 0, 1},
    {"30M", "<BAND:3>30M ", {"10."}, {"10"}, 0, 2},
    {"20M", "<BAND:3>20M ", {"14."}, {"14"}, 5, 2},
    {"17M", "<BAND:3>17M ", {"18."}, {"18"}, 5, 2},
    {"15M", "<BAND:3>15M ", {"21."}, {"21"}, 0, 2},
    {"12M", "<BAND:3>12M ", {"24."}, {"24"}, 0, 2},
    {"10M", "<BAND:3>10M ", {"28.", "29."}, {"28", "29"}, 0, 2},
    {"6M", "<BAND:2>6M ", {"50."}, {"50"}, 0, 2},
    {"2M", "<BAND:2>2M ", {"144.", "145."}, {"14"}, 6, 3},
}};

// Appends the BAND tag (fixed, from the band column, or inferred from the
// frequency) and, where the frequency column gives a usable value, the FREQ
// tag in MHz. A line left without a band is bad; a frequency that cannot be
// used, or that contradicts the band column, is only left out.
void AppendBandAndFrequency(const ConversionSettings& settings, LineState& state);

// Cuts a MHz value to a point and at most three decimals where its separator
// ("." or ",") stands at the 2nd, 3rd or 4th character, and reads a comma as
// a point. A value without any separator gets ".000" and noDecimalPoint.
void NormalizeMhzValue(std::string& value, bool& noDecimalPoint);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BAND_FREQUENCY_FIELDS_H_
