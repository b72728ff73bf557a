#ifndef QUENLO_ENGINE_LINE_STATE_H_
#define QUENLO_ENGINE_LINE_STATE_H_

#include <string>

#include "engine/field_texts.h"
#include "engine/line_record.h"
#include "engine/remembered_readings.h"

namespace quenlo {

// The working state of the line being converted: its field texts, the record
// the field rules make of them, and their working value. One state serves a
// whole run, so its buffers keep their capacity from line to line.
struct LineState {
  explicit LineState(const FieldTexts& line_texts) : texts(line_texts) {}

  // The line cut into the texts of its fields.
  const FieldTexts& texts;
  LineRecord record;
  // The value of the field being worked.
  std::string FieldValue;
  // What the line's date columns, its mode column, and its band and kHz
  // columns have read as so far.
  RememberedDates dates;
  RememberedModes modes;
  RememberedFrequencies frequencies;
};

}  // namespace quenlo

#endif  // QUENLO_ENGINE_LINE_STATE_H_
