/*
 * Records settings changes as undo steps that hold a snapshot from before and one from after. Each
 * change starts a zero-length timer; settle() runs when it fires, on the next press, or ahead of
 * an undo or redo, and pushes a step if the model differs from settled_. Steps write back through
 * apply(), whose applying_ flag keeps that change from being recorded again.
 */
#include "ui/settings_history.h"

#include <QCoreApplication>
#include <QEvent>
#include <QUndoCommand>

#include "engine/choices.h"

namespace quenlo {
namespace {

// A step that changes nothing but one typed text joins the one before when
// that typed the same text.
constexpr int kTypedTextKind = 1 << 20;

// Puts one old text at a time into a copy of the new choices; if the copy then equals the old
// choices, that text was the only change. The kind is the base plus the text's place in the list,
// so kinds given to noteTyping() must stay clear of these or unlike steps would merge.
std::optional<int> TypedTextChanged(const ConversionChoices& before, const ConversionChoices& after) {
  int kind = kTypedTextKind;
  for (const Choice choice : kTypedTextChoices) {
    ConversionChoices same = after;
    TypedText(same, choice) = TypedText(before, choice);
    if (same == before) return kind;
    ++kind;
  }
  return std::nullopt;
}

}  // namespace

class SettingsHistory::Step final : public QUndoCommand {
 public:
  Step(SettingsHistory* history, WindowSettings before, WindowSettings after, std::optional<int> kind)
      : history_(history), before_(std::move(before)), after_(std::move(after)), kind_(kind) {
    setText(QStringLiteral("change"));
  }

  // QUndoStack never merges commands whose id is -1.
  int id() const override { return kind_.value_or(-1); }
  bool mergeWith(const QUndoCommand* other) override {
    after_ = static_cast<const Step*>(other)->after_;
    // Typing back to the starting text leaves nothing to undo, and the stack drops an obsolete
    // step.
    setObsolete(after_ == before_);
    return true;
  }
  // Pushed once the change is made already.
  void redo() override {
    // QUndoStack::push() calls redo() at once, so the first call is skipped.
    if (!std::exchange(first_, false)) history_->apply(after_);
  }
  void undo() override { history_->apply(before_); }

 private:
  SettingsHistory* history_;
  WindowSettings before_;
  WindowSettings after_;
  std::optional<int> kind_;
  bool first_ = true;
};

SettingsHistory::SettingsHistory(SettingsModel* model, QObject* parent)
    : QObject(parent), model_(model), settled_(model->state()) {
  settling_.setSingleShot(true);
  settling_.setInterval(0);
  connect(&settling_, &QTimer::timeout, this, &SettingsHistory::settle);
  connect(model_, &SettingsModel::settingsChanged, this, &SettingsHistory::changed);
  QCoreApplication::instance()->installEventFilter(this);
}

bool SettingsHistory::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Drop:
      // Runs before the event reaches its widget, so the earlier changes don't mix with those it
      // causes.
      if (settling_.isActive()) settle();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SettingsHistory::changed() {
  if (applying_) return;
  // The changes of one action are all made before the next event.
  settling_.start();
}

void SettingsHistory::settle() {
  settling_.stop();
  WindowSettings now = model_->state();
  WindowSettings before = settled_;
  // With the path made equal, a change of the path alone gives no step.
  before.settings.sourcePath = now.settings.sourcePath;
  settled_ = now;
  if (before == now) {
    // Drops a noted kind that no change followed, so it can't label a later step.
    typing_.reset();
    return;
  }
  std::optional<int> kind = std::exchange(typing_, std::nullopt);
  WindowSettings without_texts = now;
  // With the old choices put back, equality means that nothing but the choices changed.
  without_texts.settings.choices = before.settings.choices;
  if (!kind && without_texts == before) kind = TypedTextChanged(before.settings.choices, now.settings.choices);
  stack_.push(new Step(this, before, now, kind));
}

void SettingsHistory::undo() {
  settle();
  stack_.undo();
}

void SettingsHistory::redo() {
  settle();
  stack_.redo();
}

void SettingsHistory::apply(const WindowSettings& state) {
  WindowSettings next = state;
  next.settings.sourcePath = model_->settings().sourcePath;
  applying_ = true;
  model_->replace(next);
  applying_ = false;
  // The next settle() compares against the applied state.
  settled_ = model_->state();
}

}  // namespace quenlo
