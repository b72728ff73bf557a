#ifndef QUENLO_UI_MARKER_FIELDS_H_
#define QUENLO_UI_MARKER_FIELDS_H_

#include <QRect>
#include <array>
#include <string_view>

#include "engine/fields.h"

namespace quenlo {

// Where the window shows one field's markers: its group, its ">" and "<"
// buttons and the start and end boxes they fill, by control number (3 is
// `Button3` or `Edit3`). What the field is (its caption, its fixed width,
// whether it is part of the date) comes from the field table.
struct MarkerField {
  Field field;
  // Caption of the group it stands in; empty for a group of the window itself.
  std::string_view outerGroup;
  QRect place;  // in window coordinates
  int startButton;
  int startBox;
  int endButton;
  int endBox;
  // Wider buttons and boxes, for a group that also holds a wide list.
  bool wide = false;

  std::string_view caption() const { return RowOf(field).caption; }
  // Marking selects the date from the file again.
  bool selectsDateFromFile() const { return RowOf(field).requirement == Requirement::kUnlessFixedDate; }
};

// In painting order: a later line covers an earlier one at the same place.
inline constexpr std::array<MarkerField, kFieldCount> kMarkerFields = {{
    {Field::kDay, "Date", {136, 296, 89, 60}, 3, 3, 4, 4},
    {Field::kMonth, "Date", {136, 356, 89, 60}, 18, 18, 17, 17},
    {Field::kYear, "Date", {136, 416, 89, 60}, 20, 20, 19, 19},
    {Field::kBand, "Band/Freq", {16, 296, 89, 65}, 7, 7, 8, 8},
    {Field::kFrequency, "Band/Freq", {16, 368, 89, 121}, 21, 21, 22, 22},
    {Field::kTime, "", {248, 360, 89, 113}, 5, 5, 6, 6},
    {Field::kCall, "", {248, 280, 89, 73}, 9, 9, 10, 10},
    {Field::kMode, "", {680, 280, 129, 97}, 15, 15, 16, 16, true},
    {Field::kRstRcvd, "Reports", {456, 376, 89, 65}, 11, 11, 12, 12},
    {Field::kRstSent, "Reports", {360, 376, 89, 65}, 13, 13, 14, 14},
    {Field::kName, "", {352, 280, 89, 73}, 23, 23, 24, 24},
    {Field::kQth, "", {464, 280, 89, 73}, 25, 25, 26, 26},
    {Field::kComment, "", {568, 280, 89, 73}, 29, 29, 30, 30},
    {Field::kSrx, "", {472, 472, 113, 81}, 33, 32, 34, 31},
    {Field::kStx, "", {248, 472, 217, 81}, 35, 33, 36, 34},
}};

}  // namespace quenlo

#endif  // QUENLO_UI_MARKER_FIELDS_H_
