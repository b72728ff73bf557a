#ifndef QUENLO_ENGINE_DETECT_FIELD_ASSIGNMENT_H_
#define QUENLO_ENGINE_DETECT_FIELD_ASSIGNMENT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/column_range.h"
#include "engine/conversion_settings.h"
#include "engine/detect/header_names.h"
#include "engine/detect/slots.h"
#include "engine/fields.h"

// Which slot holds which field, by the log's header row where it names them,
// and else by what the slots hold and where they stand:
//  - date, time, frequency, band and mode take the slots whose values are
//    such, a time preferably right after the date, a band only where it
//    agrees with the frequency; a band label the band rule does not read
//    but that names one band ("50") becomes the band chosen for all records;
//  - a call that never changes is the station's own call (the operator), the
//    most varied call is CALL;
//  - the first report is the report sent, the next the report received;
//  - between the own call and CALL stand the fields sent, after CALL those
//    received, each received field answering the sent field in its place; a
//    received field with no sent one to answer is left out;
//  - a word column of names is NAME and its neighbour the QTH; of what else
//    was received, a lone locator, or a location code beside one other
//    field, is the QTH, and the rest is the received exchange, whose sent
//    counterparts are the sent exchange;
//  - without sent fields, a number after CALL that counts up is the sent
//    exchange (a received one varies with whoever is worked);
//  - sparse or lower-case text is the comment.
// Anything not sure enough is left out.
namespace quenlo::detect {

// Where a field stands among the slots.
struct Place {
  std::size_t first = 0;
  std::size_t last = 0;  // several slots: an exchange of several parts
  // Only a part of the slot: columns of the line (fixed) or characters of the
  // field (separated). With partFromSlotStart, the part begins where the
  // slot's widened range does.
  std::optional<ColumnRange> part;
  bool partFromSlotStart = false;
};

struct Assignment {
  FieldArray<std::optional<Place>> places;
  // How sure each placed field is, from 0 to 1.
  FieldArray<double> confidence{};
  std::optional<std::size_t> operatorSlot;
  double operatorConfidence = 0;
  // A column of one band label the band rule does not read ("50") but that
  // names a band: that band is chosen for every record.
  std::optional<Band> fixedBand;
  std::optional<std::size_t> fixedBandSlot;
  // Band labels the log's band column needs, label and band ("70", "70CM"):
  // its bare numbers read as metres, and these are no metre band.
  std::vector<std::pair<std::string, std::string>> bandLabels;
  // How the date column writes its dates ("YYYY/MM/DD", "MON DD"), when the
  // date stands in one column whose parts no column range cuts.
  std::string dateFormat;
  TimeFormat timeFormat = TimeFormat::kHhmm;
  FrequencyUnit frequencyUnit = FrequencyUnit::kKhz;
  // For each slot: what it holds, in the user's words ("calls such as VE2FK,
  // NG7M"), and for a slot given no field, why not.
  std::vector<std::string> holds;
  std::vector<std::string> unmarkedBecause;
};

// fixed: the slots are columns of the line (a part of one must then begin at
// the same column on nearly every line). headings: what the log's header row
// names each slot, if it has one; a heading outweighs the values, and the
// rules above place only what no heading placed.
[[nodiscard]] Assignment AssignFields(const std::vector<Slot>& slots, bool fixed,
                                      const std::vector<std::optional<Heading>>& headings = {});

}  // namespace quenlo::detect

#endif  // QUENLO_ENGINE_DETECT_FIELD_ASSIGNMENT_H_
