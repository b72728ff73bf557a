/*
 * Turns a detection result into commented layout text. FormatDetectedLayout gathers its remarks in
 * a LayoutComments: general lines for the top, a remark for each detected field and choice, and
 * lines on columns left unmarked. It then hands them with the detected settings to FormatLayout,
 * which decides where each remark stands. The helpers above it build single phrases and keep no
 * state.
 */
#include "layout/detected_layout_file.h"

#include <cmath>
#include <cstdio>

#include "engine/detect/missing_fields.h"
#include "layout/layout_file.h"

namespace quenlo {
namespace {

// "100%", "99.5%": a share as people read it, never rounded up to 100%.
std::string Percent(double share) {
  // Flooring to a tenth of a percent keeps a near miss visible: 0.9996 gives floor(999.6) / 10 =
  // 99.9, where plain rounding to one decimal would print 100.0%.
  if (share >= 1) return "100%";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", std::floor(share * 1000) / 10);
  return text;
}

// A line of the log as a comment shows it: ASCII, cut short.
std::string Printable(std::string_view line) {
  constexpr std::size_t kMostShown = 100;
  std::string text;
  for (const char c : line.substr(0, kMostShown)) {
    const auto byte = static_cast<unsigned char>(c);
    // Each byte from 0x7F up becomes a '?' of its own, so a two-byte UTF-8 character shows as two.
    text += byte < 0x20 || byte >= 0x7F ? '?' : c;
  }
  if (line.size() > kMostShown) text += "...";
  return text;
}

std::string WhereItStands(const DetectedColumn& column) {
  if (column.reference) return "field " + FormatFieldReference(*column.reference);
  // Without a reference the column must have both ends of its range set: they are dereferenced
  // here.
  return "[" + std::to_string(*column.range.start) + ", " + std::to_string(*column.range.end) + "]";
}

std::string FieldComment(std::string_view name, const DetectedField& field, std::uint64_t contacts) {
  std::string text = std::string(name) + ": " + field.holds + "; confidence " + Percent(field.confidence) +
                     ", cuts " + Percent(field.cleanShare) + " of " + std::to_string(contacts) +
                     " contact lines cleanly";
  // 0.9942 adds "reads 99.4% of the values"; from 0.995 up the remark is left out.
  if (field.readShare < 0.995) text += "; the converter reads " + Percent(field.readShare) + " of the values";
  return text;
}

}  // namespace

std::string FormatDetectedLayout(const DetectedLayout& detected, std::string_view sourceName) {
  LayoutComments comments;
  comments.header.push_back("Detected in " + std::string(sourceName) + ": " + std::to_string(detected.contactLines) +
                            " of " + std::to_string(detected.lines) + " lines are contacts (" +
                            detected.contactRule + ").");
  if (!detected.headerRow.empty()) {
    comments.header.push_back("Columns named by the header row \"" + Printable(detected.headerRow) +
                              "\"; it is no contact.");
  }
  comments.header.push_back("Check each field before converting; fields the detection was not sure of are left out.");
  const ConversionSettings& settings = detected.settings;
  if (!detected.bandLabels.empty()) {
    std::string labels;
    for (const auto& [label, band] : detected.bandLabels) {
      // Joins the pairs in the form a layout gives them: 70 = "70CM", 23 = "23CM".
      labels += (labels.empty() ? "" : ", ") + label + " = \"" + band + "\"";
    }
    comments.header.push_back("The band column's bare numbers read as metres (2 is 2 m), but " +
                              detected.bandLabels.front().first +
                              " is no metre band: the band labels " + labels +
                              " under [band-labels] read it in centimetres.");
  }
  for (const MissingField& missing : MissingFields(detected)) {
    comments.header.push_back("Not found: " + missing.what + "; " + missing.advice + ".");
  }

  for (const FieldRow& row : kFields) {
    // A copy, so that readShare can be changed below while detected stays as it is.
    if (std::optional<DetectedField> field = detected.fields[row.field]) {
      // The rules of text fields read whatever is there: only a typed
      // field's share of values read says something.
      if (row.requirement == Requirement::kOptional && row.field != Field::kRstSent && row.field != Field::kRstRcvd) {
        // A share of 1 keeps FieldComment from adding its remark on values read.
        field->readShare = 1;
      }
      comments.columns[row.field] = FieldComment(row.key, *field, detected.contactLines);
    }
  }
  for (const ChoiceRow& row : kChoices) {
    if (const std::optional<DetectedField>& found = detected.choices[row.choice]) {
      comments.choices[row.choice] = FieldComment(row.key, *found, detected.contactLines);
    }
  }
  for (const DetectedColumn& column : detected.columns) {
    // A column that serves a field or a choice is left to the remarks above the entries.
    if (!column.fields.empty() || column.choice) continue;
    std::string line = "Not marked: " + WhereItStands(column);
    if (!column.heading.empty()) line += " (\"" + Printable(column.heading) + "\")";
    line += " holds " + column.holds;
    if (!column.unmarkedBecause.empty()) line += " (" + column.unmarkedBecause + ")";
    comments.afterColumns.push_back(line);
  }
  return FormatLayout(settings, comments);
}

}  // namespace quenlo
