/*
 * Holds the window's one settings state and lets it change only through update(). A setter copies
 * state_, edits the copy with everything that depends on the edit, and hands it over, so listeners
 * get one signal and never see a half-made change. Each reference is kept both as text and parsed,
 * and the setters for it write the two together.
 */
#include "ui/settings_model.h"

#include <QDate>

namespace quenlo {

WindowSettings DefaultWindowSettings() {
  WindowSettings state;
  const QDate today = QDate::currentDate();
  state.settings.choices.fixedDate =
      std::chrono::year_month_day{std::chrono::year(today.year()), std::chrono::month(static_cast<unsigned>(today.month())),
                                  std::chrono::day(static_cast<unsigned>(today.day()))};
  return state;
}

SettingsModel::SettingsModel(QObject* parent) : QObject(parent), state_(DefaultWindowSettings()) {}

ConversionSettings SettingsModel::conversionSettings() const {
  ConversionSettings settings = state_.settings;
  // Clears the other source type's markers in the copy only; state_ keeps both.
  if (separatedSource()) {
    settings.columns = {};
  } else {
    settings.references = {};
  }
  return settings;
}

void SettingsModel::update(const WindowSettings& next) {
  // A control that writes back the value it was just redrawn with ends here, so no signal follows
  // another in a loop.
  if (next == state_) return;
  state_ = next;
  emit settingsChanged();
}

void SettingsModel::replace(const WindowSettings& state) { update(state); }

void SettingsModel::replaceSettings(const ConversionSettings& settings) {
  // The reference texts start out empty and are rebuilt from the parsed references, so a typed
  // text that was no reference is lost here.
  WindowSettings next{settings, {}};
  for (const FieldRow& row : kFields) {
    if (const std::optional<FieldReference>& reference = settings.references[row.field]) {
      next.referenceTexts[row.field] = FormatFieldReference(*reference);
    }
  }
  update(next);
}

std::size_t SettingsModel::fillWidth(Field field) const { return MarkerWidth(field, settings().choices.timeFormat); }

void SettingsModel::setBoundary(Field field, bool start, std::optional<std::size_t> boundary, Width width) {
  WindowSettings next = state_;
  ColumnRange& range = next.settings.columns[field];
  std::optional<std::size_t>& marker = start ? range.start : range.end;
  if (marker == boundary) return;
  marker = boundary;
  // With a fill width of 4, a start set to 10 puts the end at 14. Clearing the start, or a width
  // of 0, leaves the end alone.
  if (start && boundary && width == Width::kFill && fillWidth(field) > 0) range.end = *boundary + fillWidth(field);
  update(next);
}

void SettingsModel::setColumns(Field field, const ColumnRange& range) {
  WindowSettings next = state_;
  next.settings.columns[field] = range;
  update(next);
}

void SettingsModel::setReferenceText(Field field, const std::string& text) {
  WindowSettings next = state_;
  next.referenceTexts[field] = text;
  next.settings.references[field] = ParseFieldReference(text);
  update(next);
}

void SettingsModel::setReference(Field field, const std::optional<FieldReference>& reference) {
  // Goes through the text, so box and reference agree; no reference empties the box.
  setReferenceText(field, reference ? FormatFieldReference(*reference) : std::string());
}

void SettingsModel::setChoices(const ConversionChoices& choices) {
  WindowSettings next = state_;
  next.settings.choices = choices;
  // settings() still gives the old choices, as update() has not run yet. An end the user moved is
  // replaced too: start 20 with a new width of 4 gives end 24.
  if (choices.timeFormat != settings().choices.timeFormat) {
    // The time's end follows its start in the new format; with no start
    // there is no end either.
    ColumnRange& time = next.settings.columns[Field::kTime];
    time.end = time.start ? std::optional<std::size_t>(*time.start + MarkerWidth(Field::kTime, choices.timeFormat))
                          : std::nullopt;
  }
  update(next);
}

void SettingsModel::setSourceFormat(const SourceFormat& format) {
  WindowSettings next = state_;
  next.settings.source = format;
  update(next);
}

void SettingsModel::setSourcePath(const std::string& path) {
  WindowSettings next = state_;
  // Reported by settingsChanged like the other settings; it is SettingsHistory that keeps the path
  // out of its steps.
  next.settings.sourcePath = path;
  update(next);
}

}  // namespace quenlo
