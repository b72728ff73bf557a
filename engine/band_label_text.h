#ifndef QUENLO_ENGINE_BAND_LABEL_TEXT_H_
#define QUENLO_ENGINE_BAND_LABEL_TEXT_H_

#include <optional>
#include <string>
#include <string_view>

#include "engine/bands.h"

namespace quenlo {

// "LABEL=BAND" as users type a band label ("70=70CM", "UHF=70cm"): the
// label, normalized as the table keeps it, and its band; or says what is
// wrong and which bands there are.
[[nodiscard]] std::optional<BandLabel> ParseBandLabel(std::string_view text, std::string& error);
// The label as ParseBandLabel reads it: "uhf=70CM".
[[nodiscard]] std::string FormatBandLabel(const BandLabel& label);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_BAND_LABEL_TEXT_H_
