#ifndef QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_
#define QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_

#include <string_view>

#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// Appends the MODE tag, from the fixed choice or from the column, where "ph",
// "ry", "psk" and "psk3" are widened to SSB, RTTY and PSK31. A mode of fewer
// than two characters makes the line bad.
void AppendMode(const ConversionSettings& settings, LineState& state);

// Appends the CALL tag, upper-cased; a call of fewer than three characters
// makes the line bad.
void AppendCall(const ConversionSettings& settings, LineState& state);

// One signal report: its ADIF field and the fixed tags chosen by the mode.
struct ReportUse {
  std::string_view field;
  std::string_view fixedForPhone;  // for SSB and SSTV: 59
  std::string_view fixedOtherwise;  // 599
};
inline constexpr ReportUse kReportSent{"RST_SENT", "<RST_SENT:2>59 ", "<RST_SENT:3>599 "};
inline constexpr ReportUse kReportReceived{"RST_RCVD", "<RST_RCVD:2>59 ", "<RST_RCVD:3>599 "};

// Appends a report from its column (digits only; anything else leaves it out)
// or, with the fixed choice, 59 or 599 by the record's mode. Never makes the
// line bad.
void AppendReport(const ReportUse& use, int choice, const ColumnRange& range, LineState& state);

}  // namespace quenlo

#endif  // QUENLO_ENGINE_MODE_CALL_REPORT_FIELDS_H_
