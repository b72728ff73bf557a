#ifndef QUENLO_ENGINE_ADIF_FIELD_H_
#define QUENLO_ENGINE_ADIF_FIELD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quenlo {

// The ADIF fields a record may hold, in the order they stand in every record.
// QSO_DATE, TIME_ON, MODE, CALL and BAND are in every good record; the others
// only where a column or a typed text gives them a value.
enum class AdifField : std::uint8_t {
  kQsoDate,
  kTimeOn,
  kMode,
  kCall,
  kRstSent,
  kRstRcvd,
  kName,
  kQth,
  kBand,
  kFreq,
  kSrx,
  kStx,
  kComment,
  kOperator,
};

// The name of each field as ADIF writes it, in record order.
inline constexpr auto kAdifFieldNames = std::to_array<std::string_view>(
    {"QSO_DATE", "TIME_ON", "MODE", "CALL", "RST_SENT", "RST_RCVD", "NAME", "QTH", "BAND", "FREQ", "SRX", "STX",
     "COMMENT", "OPERATOR"});
inline constexpr std::size_t kAdifFieldCount = kAdifFieldNames.size();
static_assert(static_cast<std::size_t>(AdifField::kOperator) + 1 == kAdifFieldCount,
              "every ADIF field has its name, in record order");

constexpr std::string_view AdifName(AdifField field) { return kAdifFieldNames[static_cast<std::size_t>(field)]; }

}  // namespace quenlo

#endif  // QUENLO_ENGINE_ADIF_FIELD_H_
