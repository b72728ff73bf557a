#include "layout/detected_layout_file.h"

#include <cmath>
#include <cstdio>

#include "layout/layout_file.h"

namespace quenlo {
namespace {

// "100%", "99.5%": a share as people read it, never rounded up to 100%.
std::string Percent(double share) {
  if (share >= 1) return "100%";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", std::floor(share * 1000) / 10);
  return text;
}

std::string WhereItStands(const DetectedColumn& column) {
  if (column.reference) return "field " + FormatFieldReference(*column.reference);
  return "[" + std::to_string(*column.range.start) + ", " + std::to_string(*column.range.end) + "]";
}

std::string FieldComment(std::string_view name, const DetectedField& field, std::uint64_t contacts) {
  std::string text = std::string(name) + ": " + field.holds + "; confidence " + Percent(field.confidence) +
                     ", cuts " + Percent(field.cleanShare) + " of " + std::to_string(contacts) +
                     " contact lines cleanly";
  if (field.readShare < 0.995) text += "; the converter reads " + Percent(field.readShare) + " of the values";
  return text;
}

}  // namespace

std::string FormatDetectedLayout(const DetectedLayout& detected, std::string_view sourceName) {
  LayoutComments comments;
  comments.header.push_back("Detected in " + std::string(sourceName) + ": " + std::to_string(detected.contactLines) +
                            " of " + std::to_string(detected.lines) + " lines are contacts (" +
                            detected.contactRule + ").");
  comments.header.push_back("Check each field before converting; fields the detection was not sure of are left out.");
  std::string missing;
  const auto note_missing = [&missing](std::string_view what) {
    missing += missing.empty() ? "" : ", ";
    missing += what;
  };
  const ConversionSettings& settings = detected.settings;
  if (!FieldIsSet(settings, Field::kDay)) note_missing("the date");
  if (!FieldIsSet(settings, Field::kTime)) note_missing("the time");
  if (!FieldIsSet(settings, Field::kCall)) note_missing("the call");
  if (!FieldIsSet(settings, Field::kBand) && !FieldIsSet(settings, Field::kFrequency) &&
      !settings.choices.bandChoice) {
    note_missing("the band or frequency");
  }
  if (!FieldIsSet(settings, Field::kMode)) note_missing("the mode");
  if (!missing.empty()) comments.header.push_back("Not found, to be marked or chosen by hand: " + missing + ".");

  for (const FieldRow& row : kFields) {
    if (std::optional<DetectedField> field = detected.fields[row.field]) {
      // The rules of text fields read whatever is there: only a typed
      // field's share of values read says something.
      if (row.requirement == Requirement::kOptional && row.field != Field::kRstSent && row.field != Field::kRstRcvd) {
        field->readShare = 1;
      }
      comments.columns[row.field] = FieldComment(row.key, *field, detected.contactLines);
    }
  }
  if (detected.fixedBand) comments.choices[Choice::kBand] = FieldComment("band", *detected.fixedBand, detected.contactLines);
  if (detected.operatorCall) {
    comments.choices[Choice::kOperator] = FieldComment("operator", *detected.operatorCall, detected.contactLines);
  }
  for (const DetectedColumn& column : detected.columns) {
    if (!column.fields.empty() || column.operatorCall || column.fixedBand) continue;
    std::string line = "Not marked: " + WhereItStands(column) + " holds " + column.holds;
    if (!column.unmarkedBecause.empty()) line += " (" + column.unmarkedBecause + ")";
    comments.afterColumns.push_back(line);
  }
  return FormatLayout(settings, comments);
}

}  // namespace quenlo
