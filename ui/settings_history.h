#ifndef QUENLO_UI_SETTINGS_HISTORY_H_
#define QUENLO_UI_SETTINGS_HISTORY_H_

#include <QObject>
#include <QTimer>
#include <QUndoStack>
#include <optional>

#include "ui/settings_model.h"

namespace quenlo {

// Undo and redo for every change of the settings model, as whole snapshots
// of it. What one action changes (a click that marks a column and selects
// the date from the file) is one step; so is typing into one box, or
// dragging one marker, until something else changes. A step ends when the
// user next presses a key or a mouse button, or when the event loop is idle. The source path is no
// setting to undo: a step leaves it as it is.
class SettingsHistory final : public QObject {
  Q_OBJECT

 public:
  SettingsHistory(SettingsModel* model, QObject* parent);

  [[nodiscard]] QUndoStack* stack() { return &stack_; }
  // The change that follows is typing (or dragging) of one kind, which
  // joins the step before it if that was the same.
  void noteTyping(int kind) { typing_ = kind; }
  void undo();
  void redo();
  // Makes the changes since the last step a step of their own, so what
  // follows is undone alone.
  void settle();

 protected:
  // The user's next press of a key or a button begins a step of its own.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Step;
  void changed();
  void apply(const WindowSettings& state);

  SettingsModel* model_;
  QUndoStack stack_;
  QTimer settling_;
  WindowSettings settled_;
  std::optional<int> typing_;
  bool applying_ = false;
};

}  // namespace quenlo

#endif  // QUENLO_UI_SETTINGS_HISTORY_H_
