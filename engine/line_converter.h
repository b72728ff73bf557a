#ifndef QUENLO_ENGINE_LINE_CONVERTER_H_
#define QUENLO_ENGINE_LINE_CONVERTER_H_

#include <memory>
#include <string>
#include <string_view>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_settings.h"
#include "engine/line_state.h"

namespace quenlo {

// Turns lines into records: keeps out lines without the line prefix, cuts
// each line into the texts of its fields (by fixed columns, words or CSV),
// then applies the field rules in record order. Each rule sees only its
// texts and the choices, whatever the shape of the log. A run converts every
// line with one converter; the window asks one for the line the user looks at.
//
// The log's encoding must be known (a run finds it when it is "auto"); a
// converter given none reads one byte per character. Typed texts are
// written in that encoding. With the choice of ASCII letters, every value
// of a good record is written in ASCII by a copy of ascii, and noted.
class LineConverter {
 public:
  explicit LineConverter(const ConversionSettings& settings, const AsciiTransliterator* ascii = nullptr);
  ~LineConverter();
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  // The record of line, or the reasons why it is bad. Valid while line lives
  // and until the next call.
  const LineRecord& Convert(std::string_view line);

 private:
  void WriteInAscii();

  ConversionChoices choices_;
  Encoding encoding_;
  std::string line_prefix_;
  std::unique_ptr<LineCutter> cutter_;
  std::unique_ptr<AsciiTransliterator> ascii_;
  LineState state_;
  std::string utf8_;  // a value on its way to ASCII
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_CONVERTER_H_
