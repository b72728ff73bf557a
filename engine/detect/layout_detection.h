#ifndef QUENLO_ENGINE_DETECT_LAYOUT_DETECTION_H_
#define QUENLO_ENGINE_DETECT_LAYOUT_DETECTION_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/choices.h"
#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/field_reference.h"
#include "engine/fields.h"
#include "engine/line_source.h"

// Finds a log's layout for the user to confirm: which lines are contacts,
// where each field stands, and the choices its values ask for (time format,
// frequency unit, the station's own call as the operator).
//
// The log is read once, line by line: every contact line is counted column by
// column to find the gutters between fields and how cleanly a range cuts, and
// a sample of contact lines (all of a short log) shows what each column
// holds. A field is only marked where its column cuts nearly every contact
// line cleanly and its values are what the field's own rule reads; a field
// the detection is not sure of is left out, never guessed. Fixed columns are
// preferred; a log whose fields do not stand in columns but whose contact
// lines all have as many words is read as words, and one whose lines all
// have as many separated fields as CSV.
namespace quenlo {

// One field the detection marks.
struct DetectedField {
  // How sure the detection is that the column holds this field, from 0 to 1.
  double confidence = 0;
  // The share of contact lines its column range or field reference cuts
  // cleanly: without splitting a word, or with the usual number of fields.
  double cleanShare = 0;
  // The share of sampled contact lines whose value the field's rule reads.
  double readShare = 0;
  // What its column holds, in the user's words: "calls such as VE2FK, NG7M".
  std::string holds;
};

// A column the detection found, given a field or not.
struct DetectedColumn {
  // Where it stands: a column range in a log of fixed columns, a field
  // reference in a separated one.
  ColumnRange range;
  std::optional<FieldReference> reference;
  // The fields it is given (a date column gives day, month and year).
  std::vector<Field> fields;
  // The choice whose one value for every record the column gives instead:
  // the own call a log repeats on every line, or the one band label of a
  // single-band log.
  std::optional<Choice> choice;
  std::string holds;
  // The header row's name for it, where that names a field.
  std::string heading;
  // For a column given nothing, why not, where a rule says so.
  std::string unmarkedBecause;
};

struct DetectedLayout {
  // The source format, the fields' columns or references, and the choices.
  // The source path is left empty.
  ConversionSettings settings;
  FieldArray<std::optional<DetectedField>> fields;
  // The choices whose value comes from a column, as that column was found.
  ChoiceArray<std::optional<DetectedField>> choices;
  // Every column found, left to right.
  std::vector<DetectedColumn> columns;
  std::uint64_t lines = 0;
  std::uint64_t contactLines = 0;
  // How the contact lines were told from the others, for the user.
  std::string contactRule;
  // The line above the contacts that names their columns, if any.
  std::string headerRow;
  // Band labels the band column needs, label and band ("70", "70CM").
  std::vector<std::pair<std::string, std::string>> bandLabels;
};

struct DetectionLimits {
  // Contact lines sampled to see what the columns hold.
  std::size_t sampleLines = 20000;
  // Lines read first to tell contact lines from the others.
  std::size_t headLines = 2000;
};

// Detects the layout of the log lines gives, reading it to the end. Reading
// errors end the reading early; lines.status() says why. In a UTF-8 log
// columns count characters, as the converter counts them; its byte-order
// mark is no part of the first line.
[[nodiscard]] DetectedLayout DetectLayout(LineSource& lines, Encoding encoding = Encoding::kWindows1252,
                                          const DetectionLimits& limits = {});

}  // namespace quenlo

#endif  // QUENLO_ENGINE_DETECT_LAYOUT_DETECTION_H_
