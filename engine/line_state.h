#ifndef QUENLO_ENGINE_LINE_STATE_H_
#define QUENLO_ENGINE_LINE_STATE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace quenlo {

// The working state of a run for the source line being converted. One value
// lives for a whole run, so its strings keep their capacity from line to line.
struct LineState {
  // The source line being converted.
  std::string_view line;
  // The ADIF record being built for the line.
  std::string RecordText;
  // The value of the field being worked.
  std::string FieldValue;
  // Cleared by any field rule that cannot use its value: the line goes to the
  // bad-lines file.
  bool recordValid = true;
  // Where the MODE value stands in RecordText, for the fixed reports.
  std::size_t modeBegin = 0;
  std::size_t modeLength = 0;

  void StartLine(std::string_view source_line) {
    line = source_line;
    RecordText.clear();
    FieldValue.clear();
    recordValid = true;
  }
  std::string_view Mode() const { return std::string_view(RecordText).substr(modeBegin, modeLength); }
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_STATE_H_
