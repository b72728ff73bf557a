#ifndef QUENLO_ENGINE_LINE_CONVERTER_H_
#define QUENLO_ENGINE_LINE_CONVERTER_H_

#include <memory>
#include <string>
#include <string_view>

#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// Turns lines into records: keeps out lines without the line prefix, cuts
// each line into the texts of its fields (by fixed columns, words or CSV),
// then applies the field rules in record order. Each rule sees only its
// texts and the choices, whatever the shape of the log. A run converts every
// line with one converter; the window asks one for the line the user looks at.
class LineConverter {
 public:
  explicit LineConverter(const ConversionSettings& settings);
  ~LineConverter();
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  // The record of line, or the reasons why it is bad. Valid while line lives
  // and until the next call.
  const LineRecord& Convert(std::string_view line);

 private:
  ConversionChoices choices_;
  std::string line_prefix_;
  std::unique_ptr<LineCutter> cutter_;
  LineState state_;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_CONVERTER_H_
