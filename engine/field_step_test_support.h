#ifndef QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_
#define QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_

#include <string>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// What one field step made of one line.
struct StepOutput {
  std::string record;
  bool valid;
  friend bool operator==(const StepOutput&, const StepOutput&) = default;
  friend std::ostream& operator<<(std::ostream& out, const StepOutput& o) {
    return out << '"' << o.record << '"' << (o.valid ? " valid" : " invalid");
  }
};

// Runs step over line with a fresh line state, as a run does for each line.
template <typename Step>
StepOutput RunStep(Step step, const ConversionSettings& settings, std::string_view line,
                   std::string_view record_before = "") {
  LineState state;
  state.StartLine(line);
  state.RecordText = record_before;
  step(settings, state);
  EXPECT_EQ("", state.FieldValue) << "a step leaves the field value empty";
  return {state.RecordText, state.recordValid};
}

}  // namespace quenlo

#endif  // QUENLO_ENGINE_FIELD_STEP_TEST_SUPPORT_H_
