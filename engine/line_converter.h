#ifndef QUENLO_ENGINE_LINE_CONVERTER_H_
#define QUENLO_ENGINE_LINE_CONVERTER_H_

#include <memory>
#include <string>
#include <string_view>

#include "engine/adif_writer.h"
#include "engine/ascii_transliterator.h"
#include "engine/conversion_settings.h"
#include "engine/line_state.h"
#include "engine/record_format.h"

namespace quenlo {

// Turns lines into records: keeps out lines without the line prefix, cuts
// each line into the texts of its fields (by fixed columns, words or CSV),
// then applies the field rules in record order. Each rule sees only its
// texts and the choices, whatever the shape of the log. A run converts every
// line with one converter; the window asks one for the line the user looks at.
//
// The log's encoding must be known (a run finds it when it is "auto"); a
// converter given none reads one byte per character. Typed texts are
// written in that encoding. With the choice of ASCII letters, and always in
// ADIF 3, every value of a good record is written in ASCII by a copy of
// ascii (in ADIF 3 without one, each other letter as "?"), and noted.
class LineConverter {
 public:
  // Records are written as ADIF's tagged text, or by a copy of format.
  explicit LineConverter(const ConversionSettings& settings, const AsciiTransliterator* ascii = nullptr,
                         const RecordFormat* format = nullptr);
  ~LineConverter();
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  // The record of line, or the reasons why it is bad. Valid while line lives
  // and until the next call. A caller that knows the line is plain ASCII
  // (its block was found so) says so, and the line is not looked at again.
  const LineRecord& Convert(std::string_view line, bool known_ascii = false);

  // Appends a good record as the run writes it, and its line end; readable
  // as for AppendAdifRecordLine.
  void AppendRecord(const LineRecord& record, BlockBytes& text, std::string_view readable = {}) {
    if (!format_) return AppendAdifRecordLine(record, text, readable);
    formatted_.clear();
    format_->AppendRecord(record, formatted_);
    text.append(formatted_);
  }

 private:
  // MODE and, in ADIF 3, SUBMODE: a mode column's text read before is
  // found again instead of read again.
  void AppendModes();
  void WriteInAscii();

  ConversionChoices choices_;
  Encoding encoding_;
  bool adif3_;
  std::string line_prefix_;
  std::unique_ptr<LineCutter> cutter_;
  std::unique_ptr<AsciiTransliterator> ascii_;
  std::unique_ptr<RecordFormat> format_;
  // Every value of a record is a part of its line, a typed text, a text of
  // the program's own (all ASCII), or built from these: a line of ASCII with
  // typed texts of ASCII has nothing to write in ASCII, without a look at
  // each value.
  bool typed_texts_ascii_;
  bool own_station_typed_;  // a station callsign, grid or contest to write in ADIF 3
  bool looks_for_ascii_;    // a UTF-8 log's cutter or the ASCII letters ask whether a line is ASCII
  LineState state_;
  std::string utf8_;  // a value on its way to ASCII
  std::string formatted_;  // a record in the format's own form
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_CONVERTER_H_
