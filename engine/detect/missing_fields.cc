/*
 * Walks a fixed table of needed fields and, for each one the settings neither map nor fix, looks
 * for an unassigned column whose texts mention it and builds the advice from that. A missing year
 * is checked last and on its own, because it depends on how a mapped date is written rather than
 * on a column. The result follows the table's order and is empty when nothing is lacking.
 */
#include "engine/detect/missing_fields.h"

#include <algorithm>
#include <array>

namespace quenlo {
namespace {

struct Need {
  Field field;  // the field whose column is missing; the date stands for day, month and year
  std::string_view what;
  std::string_view fixedChoice;  // the layout choice that makes the column unneeded, if any
};

constexpr std::array<Need, 5> kNeeds = {{
    {Field::kDay, "the date", "date = 2024-03-09 under [choices] (one date for every record)"},
    {Field::kTime, "the time", ""},
    {Field::kCall, "the call", ""},
    {Field::kBand, "the band or frequency", "band = \"20M\" under [choices] (one band for every record)"},
    {Field::kMode, "the mode", "mode = \"CW\" under [choices] (one mode for every record)"},
}};

// A field counts as found when a column is mapped to it or, for the date, band and mode, when a
// choice supplies it.
bool Found(const DetectedLayout& detected, Field field) {
  const ConversionSettings& settings = detected.settings;
  switch (field) {
    case Field::kDay:
      return !settings.choices.dateFromFile || FieldIsSet(settings, Field::kDay) || FieldIsSet(settings, Field::kDate);
    case Field::kBand:
      // A frequency column is enough here, so a log without a band column is not reported when it
      // has one.
      return settings.choices.bandChoice || FieldIsSet(settings, Field::kBand) ||
             FieldIsSet(settings, Field::kFrequency);
    case Field::kMode:
      return settings.choices.modeChoice || FieldIsSet(settings, Field::kMode);
    default:
      return FieldIsSet(settings, field);
  }
}

// Words of a column's heading or holdings that point to the field.
bool PointsTo(const DetectedColumn& column, Field field) {
  // The reason a column was left unmarked is searched too, so a column can match through that text
  // alone. The words are looked for as lowercase substrings, hence the folding first.
  std::string text = column.heading + " " + column.holds + " " + column.unmarkedBecause;
  std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; });
  const auto has = [&text](std::string_view word) { return text.find(word) != std::string::npos; };
  switch (field) {
    case Field::kDay:
      return has("date");
    case Field::kTime:
      return has("time");
    case Field::kCall:
      return has("call");
    case Field::kBand:
      return has("band") || has("khz") || has("mhz") || has("freq");
    case Field::kMode:
      return has("mode");
    default:
      return false;
  }
}

// Without a reference both ends of the range must be set, since they are read unchecked.
std::string WhereItStands(const DetectedColumn& column) {
  if (column.reference) return "field " + std::to_string(column.reference->first);
  return "columns " + std::to_string(*column.range.start) + " to " + std::to_string(*column.range.end);
}

}  // namespace

std::vector<MissingField> MissingFields(const DetectedLayout& detected) {
  std::vector<MissingField> missing;
  for (const Need& need : kNeeds) {
    if (Found(detected, need.field)) continue;
    std::string advice;
    std::optional<std::size_t> column;
    // The first match in column order wins; there is no ranking. Columns that already carry a
    // field or a choice are passed over.
    const auto likeliest = std::find_if(detected.columns.begin(), detected.columns.end(), [&](const DetectedColumn& c) {
      return c.fields.empty() && !c.choice && PointsTo(c, need.field);
    });
    if (likeliest != detected.columns.end()) {
      column = static_cast<std::size_t>(likeliest - detected.columns.begin());
      advice = "the likeliest column is " + WhereItStands(*likeliest) + ", which holds " + likeliest->holds;
      if (!likeliest->unmarkedBecause.empty()) {
        advice += ", left out because " + likeliest->unmarkedBecause;
      } else {
        advice += "; mark it under [columns]";
      }
    } else {
      advice = "no column holds it; mark its column under [columns]";
    }
    // This is added whether or not a column was found. For the mode in field 4 without a reason
    // for leaving it out, the advice ends: mark it under [columns], or give mode = "CW" and so on.
    if (!need.fixedChoice.empty()) advice += ", or give " + std::string(need.fixedChoice);
    missing.push_back({std::string(need.what), advice, column, !need.fixedChoice.empty()});
  }
  const ConversionChoices& choices = detected.settings.choices;
  // A fixedYear of 0 means none was given. A log with no date column mapped gets no entry for the
  // year.
  if (FieldIsSet(detected.settings, Field::kDate) && !choices.dateFormat.hasYear() && choices.fixedYear == 0) {
    missing.push_back({"the year", "the dates are written as " + std::string(choices.dateFormat.text()) +
                                       ", without one; give the year the log was kept in as fixed-year = \"2024\" "
                                       "under [choices]",
                       std::nullopt, true});
  }
  return missing;
}

}  // namespace quenlo
