#ifndef QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_
#define QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_

#include <array>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// Short forms a mode column may hold, and the mode each stands for.
struct ModeShortForm {
  std::string_view written;  // lower-cased
  std::string_view mode;
};
inline constexpr std::array<ModeShortForm, 4> kModeShortForms = {
    {{"ph", "SSB"}, {"ry", "RTTY"}, {"psk", "PSK31"}, {"psk3", "PSK31"}}};

// MODE, from the fixed choice or from the mode text, where "ph", "ry", "psk"
// and "psk3" are widened to SSB, RTTY and PSK31, upper-cased. A mode of fewer
// than two characters makes the line bad.
void AppendMode(const ConversionChoices& choices, LineState& state);

// CALL, upper-cased; a call of fewer than three characters makes the line bad
// (characters, not bytes, in a UTF-8 log).
void AppendCall(LineState& state);

// RST_SENT and RST_RCVD, each from its text or fixed by the record's mode,
// so MODE must be set first. Never makes the line bad. Classic keeps digits
// only and fixes 59 for SSB and SSTV; wide keeps signed decibels and CW's
// "5NN", "59+20", "599K" too, and fixes 59 for every phone mode; both fix
// 599 for the other modes.
void AppendReports(const ConversionChoices& choices, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_
