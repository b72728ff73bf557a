/*
 * Splits "LABEL=BAND" into a normalized label and a band, and joins them again; on failure error
 * lists the accepted band names.
 */
#include "engine/band_label_text.h"

#include "engine/band_reading.h"

namespace quenlo {

std::optional<BandLabel> ParseBandLabel(std::string_view text, std::string& error) {
  // The last "=" splits, so a label may itself contain one: "a=b=70cm" gives "a=b".
  const std::size_t equals = text.rfind('=');
  const std::optional<Band> band = equals == std::string_view::npos ? std::nullopt : BandNamed(text.substr(equals + 1));
  // Without "=", equals is npos and min takes the whole text; band is already empty, so it is
  // refused.
  const std::string label = NormalizedLabel(text.substr(0, std::min(equals, text.size())));
  if (!band || label.empty()) {
    std::string bands;
    for (const BandEdges& edges : kBandEdges) bands += (bands.empty() ? "" : ", ") + std::string(edges.name);
    error = "\"" + std::string(text) + "\" is not LABEL=BAND, such as 70=70CM; BAND is one of " + bands;
    return std::nullopt;
  }
  return BandLabel{label, *band};
}

std::string FormatBandLabel(const BandLabel& label) { return label.label + "=" + std::string(BandName(label.band)); }

}  // namespace quenlo
