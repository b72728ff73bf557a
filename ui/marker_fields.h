#ifndef QUENLO_UI_MARKER_FIELDS_H_
#define QUENLO_UI_MARKER_FIELDS_H_

#include <QRect>
#include <array>
#include <string_view>

#include "engine/conversion_settings.h"

namespace quenlo {

// One field the user marks on the preview: its group, its ">" and "<"
// buttons and the start and end boxes they fill (by control number: 3 is
// `Button3` or `Edit3`), and what setting the start does.
struct MarkerField {
  std::string_view caption;
  // Caption of the group it stands in; empty for a group of the window itself.
  std::string_view outerGroup;
  QRect place;  // in window coordinates
  int startButton;
  int startBox;
  int endButton;
  int endBox;
  // Setting the start fills the end this many characters further; 0: no fill.
  int fixedWidth = 0;
  // The width is that of the chosen time format instead (4 or 5).
  bool widthFollowsTimeFormat = false;
  // Marking selects the date from the file again.
  bool selectsDateFromFile = false;
  // Wider buttons and boxes, for a group that also holds a wide list.
  bool wide = false;
  ColumnRange ConversionSettings::*range;
};

inline constexpr int kHhmmWidth = 4;
inline constexpr int kHhColonMmWidth = 5;

// In painting order: a later line covers an earlier one at the same place.
inline constexpr std::array<MarkerField, 15> kMarkerFields = {{
    {"Day", "Date", {136, 296, 89, 60}, 3, 3, 4, 4, 2, false, true, false, &ConversionSettings::dayRange},
    {"Month", "Date", {136, 356, 89, 60}, 18, 18, 17, 17, 2, false, true, false, &ConversionSettings::monthRange},
    {"Year", "Date", {136, 416, 89, 60}, 20, 20, 19, 19, 2, false, true, false, &ConversionSettings::yearRange},
    {"Band", "Band/Freq", {16, 296, 89, 65}, 7, 7, 8, 8, 3, false, false, false, &ConversionSettings::bandRange},
    {"Frequency", "Band/Freq", {16, 368, 89, 121}, 21, 21, 22, 22, 6, false, false, false,
     &ConversionSettings::frequencyRange},
    {"Time", "", {248, 360, 89, 113}, 5, 5, 6, 6, kHhmmWidth, true, false, false, &ConversionSettings::timeRange},
    {"Call", "", {248, 280, 89, 73}, 9, 9, 10, 10, 0, false, false, false, &ConversionSettings::callRange},
    {"Mode", "", {680, 280, 129, 97}, 15, 15, 16, 16, 0, false, false, true, &ConversionSettings::modeRange},
    {"Received", "Reports", {456, 376, 89, 65}, 11, 11, 12, 12, 3, false, false, false,
     &ConversionSettings::rstRcvdRange},
    {"Sent", "Reports", {360, 376, 89, 65}, 13, 13, 14, 14, 3, false, false, false, &ConversionSettings::rstSentRange},
    {"Name", "", {352, 280, 89, 73}, 23, 23, 24, 24, 0, false, false, false, &ConversionSettings::nameRange},
    {"QTH", "", {464, 280, 89, 73}, 25, 25, 26, 26, 0, false, false, false, &ConversionSettings::qthRange},
    {"Comment", "", {568, 280, 89, 73}, 29, 29, 30, 30, 0, false, false, false, &ConversionSettings::commentRange},
    {"SRX", "", {472, 472, 113, 81}, 33, 32, 34, 31, 0, false, false, false, &ConversionSettings::srxRange},
    {"STX", "", {248, 472, 217, 81}, 35, 33, 36, 34, 0, false, false, false, &ConversionSettings::stxRange},
}};

}  // namespace quenlo

#endif  // QUENLO_UI_MARKER_FIELDS_H_
