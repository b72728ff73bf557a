#ifndef QUENLO_UI_SETTINGS_MODEL_H_
#define QUENLO_UI_SETTINGS_MODEL_H_

#include <QObject>
#include <optional>
#include <string>

#include "engine/conversion_settings.h"

namespace quenlo {

// What the window is set to: the settings a run takes, and what only the
// window keeps. Both source types' markers are kept, so switching between
// fixed columns and words or CSV loses neither.
struct WindowSettings {
  ConversionSettings settings;
  // Each field's reference box as typed; a text that is no reference stays
  // here (and shows as unusable) while settings.references holds none.
  FieldArray<std::string> referenceTexts;

  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// A new window's settings: the engine's defaults, with today as the fixed date.
[[nodiscard]] WindowSettings DefaultWindowSettings();

// The settings the window's controls show and write. Every control writes
// here, and every change, whoever made it, is reported once by
// settingsChanged, after which the controls are redrawn from the model.
// The rules that tie settings together live here, not in the controls: a
// start with a fixed width sets its end, a new time format sets the time's.
class SettingsModel final : public QObject {
  Q_OBJECT

 public:
  explicit SettingsModel(QObject* parent = nullptr);

  [[nodiscard]] const WindowSettings& state() const { return state_; }
  [[nodiscard]] const ConversionSettings& settings() const { return state_.settings; }
  // What a run or a layout file takes: the markers of the chosen source
  // type only.
  [[nodiscard]] ConversionSettings conversionSettings() const;
  [[nodiscard]] bool separatedSource() const { return settings().source.type != SourceType::kFixed; }

  // Replaces everything at once: a layout, a detection, "Clear all sets", undo.
  void replace(const WindowSettings& state);
  // Replaces the settings; each reference box shows its field's reference.
  void replaceSettings(const ConversionSettings& settings);

  // Whether a start's fixed width moves its end along with it.
  enum class Width { kFill, kKeep };
  // A marker set, typed or dragged; a start set to what it holds already
  // changes nothing, so an end moved since stays.
  void setBoundary(Field field, bool start, std::optional<std::size_t> boundary, Width width = Width::kFill);
  void setColumns(Field field, const ColumnRange& range);
  void setReferenceText(Field field, const std::string& text);
  void setReference(Field field, const std::optional<FieldReference>& reference);
  void setChoices(const ConversionChoices& choices);
  void setSourceFormat(const SourceFormat& format);
  void setSourcePath(const std::string& path);

  // Where a start of the field set now puts its end: 0 when it does not.
  [[nodiscard]] std::size_t fillWidth(Field field) const;

 signals:
  void settingsChanged();

 private:
  void update(const WindowSettings& next);

  WindowSettings state_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_SETTINGS_MODEL_H_
