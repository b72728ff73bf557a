#include "engine/line_converter.h"

#include "engine/band_frequency_fields.h"
#include "engine/date_time_fields.h"
#include "engine/mode_call_report_fields.h"
#include "engine/text_fields.h"

namespace quenlo {

LineConverter::LineConverter(const ConversionSettings& settings)
    : choices_(settings.choices),
      cutter_(std::make_unique<FixedColumnCutter>(settings.columns)),
      state_(cutter_->texts()) {}

LineConverter::~LineConverter() = default;

const LineRecord& LineConverter::Convert(std::string_view line) {
  cutter_->Cut(line);
  state_.record.Clear();
  // In record order: the fixed reports read the mode back from the record.
  AppendQsoDate(choices_, state_);
  AppendTimeOn(choices_, state_);
  AppendMode(choices_, state_);
  AppendCall(state_);
  AppendReports(choices_, state_);
  AppendNameAndQth(state_);
  AppendBandAndFrequency(choices_, state_);
  AppendSrx(choices_, state_);
  AppendStx(choices_, state_);
  AppendComment(choices_, state_);
  AppendOperator(choices_, state_);
  return state_.record;
}

}  // namespace quenlo
