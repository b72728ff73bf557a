#include "engine/line_converter.h"

#include "engine/band_frequency_fields.h"
#include "engine/date_time_fields.h"
#include "engine/mode_call_report_fields.h"
#include "engine/separated_cutter.h"
#include "engine/text_fields.h"

namespace quenlo {

namespace {

constexpr std::string_view kLine = "LINE";

std::unique_ptr<LineCutter> MakeCutter(const ConversionSettings& settings) {
  if (settings.source.type == SourceType::kFixed) return std::make_unique<FixedColumnCutter>(settings.columns);
  return std::make_unique<SeparatedCutter>(settings.source, settings.references);
}

}  // namespace

LineConverter::LineConverter(const ConversionSettings& settings)
    : choices_(settings.choices),
      line_prefix_(settings.source.linePrefix),
      cutter_(MakeCutter(settings)),
      state_(cutter_->texts()) {}

LineConverter::~LineConverter() = default;

const LineRecord& LineConverter::Convert(std::string_view line) {
  state_.record.Clear();
  if (!line.starts_with(line_prefix_)) {
    std::string& reason = state_.record.AddProblem(kLine, "line prefix", {0, 0});
    reason = "does not begin with ";
    AppendQuoted(reason, line_prefix_);
    return state_.record;
  }
  if (!cutter_->Cut(line)) {
    state_.record.AddProblem(kLine, "line", cutter_->failureSpan()) = cutter_->failureReason();
    return state_.record;
  }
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
