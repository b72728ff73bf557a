#ifndef QUENLO_ENGINE_ADIF3_FIELDS_H_
#define QUENLO_ENGINE_ADIF3_FIELDS_H_

#include <optional>
#include <string>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_record.h"

// What an ADIF 3 record holds beyond the classic one, made from a record the
// field rules have filled.
namespace quenlo {

// MODE as ADIF 3 has it: a mode label's mode and submode (noted); a submode
// as its mode with SUBMODE (USB as SSB and USB); a mode as it is. A value in
// neither table is kept as read and noted as kUnknownMode, with a label to
// map it by.
void WriteAdif3Mode(const ConversionChoices& choices, LineRecord& record);

// SRX and STX stay where they are whole numbers (contest serials); any other
// exchange ("4A", "ROD AZ") moves to SRX_STRING or STX_STRING.
void WriteAdif3Exchanges(LineRecord& record);

// STATION_CALLSIGN, MY_GRIDSQUARE and CONTEST_ID, where the choices give them.
void AppendOwnStation(const ConversionChoices& choices, LineRecord& record);

// "LABEL=MODE" or "LABEL=MODE/SUBMODE", where MODE may also be a submode
// ("DG=FT4" is MFSK with FT4). Gives the label, or says what is wrong.
[[nodiscard]] std::optional<ModeLabel> ParseModeLabel(std::string_view text, std::string& error);
// The label as ParseModeLabel reads it.
[[nodiscard]] std::string FormatModeLabel(const ModeLabel& label);

// The label a user may give a mode ADIF does not know: "DG=FT8", or
// "XX=MODE" when no mode can be guessed.
[[nodiscard]] std::string SuggestedModeLabel(std::string_view mode);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF3_FIELDS_H_
