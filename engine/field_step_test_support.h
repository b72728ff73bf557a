#ifndef QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_
#define QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_

#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/adif_writer.h"
#include "engine/conversion_settings.h"
#include "engine/field_texts.h"
#include "engine/line_state.h"

namespace quenlo {

// What one field step made of one line: the tags it set, as the writer
// writes them, whether the line stays good, and why not: each problem as
// "FIELD:COLUMN: reason", the column counted from 1.
struct StepResult {
  std::string record;
  bool valid;
  std::string problems;
};

// The tags and validity alone, for tests of values.
struct StepOutput {
  std::string record;
  bool valid;
  friend bool operator==(const StepOutput&, const StepOutput&) = default;
  friend std::ostream& operator<<(std::ostream& out, const StepOutput& o) {
    return out << '"' << o.record << '"' << (o.valid ? " valid" : " invalid");
  }
};

// Runs step over line cut by the settings' columns, as a run does for each
// line. A step takes the choices and the state, or the state alone. A mode
// given is the record's MODE before the step, and is not written.
template <typename Step>
StepResult RunStepExplained(Step step, const ConversionSettings& settings, std::string_view line,
                            std::string_view mode_before = {}) {
  FixedColumnCutter cutter(settings.columns, settings.source.encoding.value_or(Encoding::kWindows1252));
  static_cast<void>(cutter.Cut(line));  // fixed columns cut every line
  LineState state(cutter.texts());
  state.record.Clear();
  if (!mode_before.empty()) state.record.Set(AdifField::kMode, mode_before, std::nullopt);
  if constexpr (std::is_invocable_v<Step, LineState&>) {
    step(state);
  } else {
    step(settings.choices, state);
  }
  StepResult result{{}, state.record.recordValid(), {}};
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const auto field = static_cast<AdifField>(i);
    if (state.record[field].present && !(field == AdifField::kMode && !mode_before.empty())) {
      AppendTag(result.record, kAdifFieldNames[i], state.record[field].value);
    }
  }
  for (const Problem& problem : state.record.problems()) {
    if (!result.problems.empty()) result.problems += '\n';
    result.problems += std::string(problem.field) + ":" + std::to_string(problem.span.begin + 1) + ": " + problem.reason;
  }
  return result;
}

template <typename Step>
StepOutput RunStep(Step step, const ConversionSettings& settings, std::string_view line,
                   std::string_view mode_before = {}) {
  StepResult result = RunStepExplained(step, settings, line, mode_before);
  return {std::move(result.record), result.valid};
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_
