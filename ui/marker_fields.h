#ifndef QUENLO_UI_MARKER_FIELDS_H_
#define QUENLO_UI_MARKER_FIELDS_H_

#include <QColor>
#include <QRect>
#include <array>
#include <string_view>

#include "engine/fields.h"

namespace quenlo {

// Where the window shows one field's markers: its group, its ">" and "<"
// buttons and the start and end boxes they fill, by control number (3 is
// `Button3` or `Edit3`), the colour its columns are drawn in and the letter
// that marks it from the keyboard. What the field is (its caption, its fixed
// width, whether it is part of the date) comes from the field table.
struct MarkerField {
  Field field;
  // Caption of the group it stands in; empty for a group of the window itself.
  std::string_view outerGroup;
  QRect place;  // in window coordinates
  int startButton;
  int startBox;
  int endButton;
  int endBox;
  // Alt+key marks the start (or a dragged range), Alt+Shift+key the end.
  char key;
  // Its marker lines, its shaded columns and its name on the ruler. No
  // field is pure red, the pointer's colour.
  QRgb colour;
  // Wider buttons and boxes, for a group that also holds a wide list.
  bool wide = false;

  std::string_view caption() const { return RowOf(field).caption; }
  // Marking selects the date from the file again.
  bool selectsDateFromFile() const { return RowOf(field).requirement == Requirement::kUnlessFixedDate; }
};

// In painting order: a later line covers an earlier one at the same place.
// The date column has no marker in the window yet.
inline constexpr std::array<MarkerField, kFieldCount - 1> kMarkerFields = {{
    {Field::kDay, "Date", {136, 296, 89, 60}, 3, 3, 4, 4, 'D', qRgb(31, 119, 180)},
    {Field::kMonth, "Date", {136, 356, 89, 60}, 18, 18, 17, 17, 'M', qRgb(255, 127, 14)},
    {Field::kYear, "Date", {136, 416, 89, 60}, 20, 20, 19, 19, 'Y', qRgb(44, 160, 44)},
    {Field::kBand, "Band/Freq", {16, 296, 89, 65}, 7, 7, 8, 8, 'B', qRgb(227, 119, 194)},
    {Field::kFrequency, "Band/Freq", {16, 368, 89, 121}, 21, 21, 22, 22, 'F', qRgb(188, 189, 34)},
    {Field::kTime, "", {248, 360, 89, 113}, 5, 5, 6, 6, 'T', qRgb(148, 103, 189)},
    {Field::kCall, "", {248, 280, 89, 73}, 9, 9, 10, 10, 'C', qRgb(140, 86, 75)},
    {Field::kMode, "", {680, 280, 129, 97}, 15, 15, 16, 16, 'O', qRgb(23, 190, 207), true},
    {Field::kRstRcvd, "Reports", {456, 376, 89, 65}, 11, 11, 12, 12, 'R', qRgb(0, 128, 128)},
    {Field::kRstSent, "Reports", {360, 376, 89, 65}, 13, 13, 14, 14, 'S', qRgb(57, 59, 121)},
    {Field::kName, "", {352, 280, 89, 73}, 23, 23, 24, 24, 'N', qRgb(127, 127, 127)},
    {Field::kQth, "", {464, 280, 89, 73}, 25, 25, 26, 26, 'Q', qRgb(140, 109, 49)},
    {Field::kComment, "", {568, 280, 89, 73}, 29, 29, 30, 30, 'K', qRgb(165, 81, 148)},
    {Field::kSrx, "", {472, 472, 113, 81}, 33, 32, 34, 31, 'X', qRgb(107, 110, 207)},
    {Field::kStx, "", {248, 472, 217, 81}, 35, 33, 36, 34, 'E', qRgb(99, 121, 57)},
}};

// The window's row of a field.
constexpr const MarkerField& MarkerOf(Field field) {
  for (const MarkerField& marker : kMarkerFields) {
    if (marker.field == field) return marker;
  }
  return kMarkerFields[0];  // unreachable: only the date column has no row, and it is never marked
}

static_assert(
    [] {
      for (const FieldRow& row : kFields) {
        int rows = 0;
        for (const MarkerField& marker : kMarkerFields) rows += marker.field == row.field ? 1 : 0;
        if (rows != (row.field == Field::kDate ? 0 : 1)) return false;
      }
      return true;
    }(),
    "kMarkerFields holds every field but the date column once");

}  // namespace quenlo

#endif  // QUENLO_UI_MARKER_FIELDS_H_
