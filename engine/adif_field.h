#ifndef QUENLO_ENGINE_ADIF_FIELD_H_
#define QUENLO_ENGINE_ADIF_FIELD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenlo {

// The ADIF fields a record may hold, in the order they stand in every record.
// QSO_DATE, TIME_ON, MODE, CALL and BAND are in every good record; the others
// only where a column or a typed text gives them a value. The classic records
// never hold SUBMODE, the _STRING exchanges, the own station's fields or the
// _INTL letters, which only ADIF 3 has; the _INTL fields stand only in ADX.
enum class AdifField : std::uint8_t {
  kQsoDate,
  kTimeOn,
  kMode,
  kSubmode,
  kCall,
  kRstSent,
  kRstRcvd,
  kName,
  kNameIntl,
  kQth,
  kQthIntl,
  kBand,
  kFreq,
  kSrx,
  kSrxString,
  kStx,
  kStxString,
  kComment,
  kCommentIntl,
  kOperator,
  kStationCallsign,
  kMyGridsquare,
  kContestId,
};

// The name of each field as ADIF writes it, in record order.
inline constexpr auto kAdifFieldNames = std::to_array<std::string_view>(
    {"QSO_DATE", "TIME_ON", "MODE", "SUBMODE", "CALL", "RST_SENT", "RST_RCVD", "NAME", "NAME_INTL", "QTH",
     "QTH_INTL", "BAND", "FREQ", "SRX", "SRX_STRING", "STX", "STX_STRING", "COMMENT", "COMMENT_INTL", "OPERATOR",
     "STATION_CALLSIGN", "MY_GRIDSQUARE", "CONTEST_ID"});
inline constexpr std::size_t kAdifFieldCount = kAdifFieldNames.size();
static_assert(static_cast<std::size_t>(AdifField::kContestId) + 1 == kAdifFieldCount,
              "every ADIF field has its name, in record order");

constexpr std::string_view AdifName(AdifField field) { return kAdifFieldNames[static_cast<std::size_t>(field)]; }

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_FIELD_H_
