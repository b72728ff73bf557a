#ifndef QUENLO_UI_MARKER_FIELDS_H_
#define QUENLO_UI_MARKER_FIELDS_H_

#include <QColor>
#include <QRect>
#include <array>
#include <string_view>

#include "engine/fields.h"

namespace quenlo {

// Where the window shows one field's markers: its group, the names its ">"
// and "<" buttons and the start and end boxes they fill are known by, the
// colour its columns are drawn in and the letter that marks it from the
// keyboard. The names are given to the controls when they are built; the
// window's code reaches a field's controls through its marker group. What the field is (its caption, its fixed
// width, whether it is part of the date) comes from the field table.
struct MarkerField {
  Field field;
  // Caption of the group it stands in; empty for a group of the window itself.
  std::string_view outerGroup;
  QRect place;  // in the coordinates of the window it stands in
  std::string_view startButton;
  std::string_view startBox;
  std::string_view endButton;
  std::string_view endBox;
  // Alt+key marks the start (or a dragged range), Alt+Shift+key the end.
  char key;
  // Its marker lines, its shaded columns and its name on the ruler. No
  // field is pure red, the pointer's colour.
  QRgb colour;
  // Wider buttons and boxes, for a group that also holds a wide list.
  bool wide = false;
  // The group's name, where its caption names another group already.
  std::string_view groupName = {};

  std::string_view caption() const { return RowOf(field).caption; }
  // Marking selects the date from the file again.
  bool selectsDateFromFile() const {
    return field == Field::kDate || RowOf(field).requirement == Requirement::kUnlessFixedDate;
  }
};

// In painting order: a later line covers an earlier one at the same place.
// The date column's group stands in the window of more choices.
inline constexpr std::array<MarkerField, kFieldCount> kMarkerFields = {{
    {Field::kDay, "Date", {136, 296, 89, 60}, "Button3", "Edit3", "Button4", "Edit4", 'D', qRgb(31, 119, 180)},
    {Field::kMonth, "Date", {136, 356, 89, 60}, "Button18", "Edit18", "Button17", "Edit17", 'M', qRgb(255, 127, 14)},
    {Field::kYear, "Date", {136, 416, 89, 60}, "Button20", "Edit20", "Button19", "Edit19", 'Y', qRgb(44, 160, 44)},
    {Field::kBand, "Band/Freq", {16, 296, 89, 65}, "Button7", "Edit7", "Button8", "Edit8", 'B', qRgb(227, 119, 194)},
    {Field::kFrequency, "Band/Freq", {16, 368, 89, 121}, "Button21", "Edit21", "Button22", "Edit22", 'F', qRgb(188, 189, 34)},
    {Field::kTime, "", {248, 360, 89, 113}, "Button5", "Edit5", "Button6", "Edit6", 'T', qRgb(148, 103, 189)},
    {Field::kCall, "", {248, 280, 89, 73}, "Button9", "Edit9", "Button10", "Edit10", 'C', qRgb(140, 86, 75)},
    {Field::kMode, "", {680, 280, 129, 97}, "Button15", "Edit15", "Button16", "Edit16", 'O', qRgb(23, 190, 207), true},
    {Field::kRstRcvd, "Reports", {456, 376, 89, 65}, "Button11", "Edit11", "Button12", "Edit12", 'R', qRgb(0, 128, 128)},
    {Field::kRstSent, "Reports", {360, 376, 89, 65}, "Button13", "Edit13", "Button14", "Edit14", 'S', qRgb(57, 59, 121)},
    {Field::kName, "", {352, 280, 89, 73}, "Button23", "Edit23", "Button24", "Edit24", 'N', qRgb(127, 127, 127)},
    {Field::kQth, "", {464, 280, 89, 73}, "Button25", "Edit25", "Button26", "Edit26", 'Q', qRgb(140, 109, 49)},
    {Field::kComment, "", {568, 280, 89, 73}, "Button29", "Edit29", "Button30", "Edit30", 'K', qRgb(165, 81, 148)},
    {Field::kSrx, "", {472, 472, 113, 81}, "Button33", "Edit32", "Button34", "Edit31", 'X', qRgb(107, 110, 207)},
    {Field::kStx, "", {248, 472, 217, 81}, "Button35", "Edit33", "Button36", "Edit34", 'E', qRgb(99, 121, 57)},
    {Field::kDate, "Date and time", {16, 220, 89, 60}, "DateStartButton", "DateStartBox", "DateEndButton",
     "DateEndBox", 'A', qRgb(31, 90, 60), false, "DateColumn"},
}};

// The window's row of a field.
constexpr const MarkerField& MarkerOf(Field field) {
  for (const MarkerField& marker : kMarkerFields) {
    if (marker.field == field) return marker;
  }
  return kMarkerFields[0];  // unreachable: every field has its row
}

static_assert(
    [] {
      for (const FieldRow& row : kFields) {
        int rows = 0;
        for (const MarkerField& marker : kMarkerFields) rows += marker.field == row.field ? 1 : 0;
        if (rows != 1) return false;
      }
      return true;
    }(),
    "kMarkerFields holds every field once");

}  // namespace quenlo

#endif  // QUENLO_UI_MARKER_FIELDS_H_
