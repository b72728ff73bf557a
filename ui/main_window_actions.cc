// The window's commands: its menus, the menu of the lines and the keys
// that reach them.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <functional>

#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/marker_fields.h"
#include "ui/marker_group.h"
#include "ui/more_choices_window.h"
#include "ui/settings_history.h"

namespace quenlo {
namespace {

// The menu bar stands at the left of the row of labels, between "Pointer
// position" and the count of good and bad lines.
constexpr int kMenuBarLeft = 96;
constexpr int kLabelRowHeight = 16;
constexpr int kGap = 8;

}  // namespace

void MainWindow::connectShortcuts() {
  const auto add = [this](const QKeySequence& keys, auto handler) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, handler] { guarded(handler); });
  };
  for (const MarkerGroup* group : markers_.items) {
    const Field field = group->marker().field;
    const auto key = static_cast<Qt::Key>(group->marker().key);
    add(QKeySequence(Qt::ALT | key), [this, field] { markBoundary(field, true); });
    add(QKeySequence(Qt::ALT | Qt::SHIFT | key), [this, field] { markBoundary(field, false); });
  }
  // Go! from the window of more choices too, once a choice there is made.
  auto* go = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), more_choices_);
  connect(go, &QShortcut::activated, this, [this] { guarded([this] { convert(); }); });
  add(QKeySequence(Qt::Key_F8), [this] { jumpToBadLine(true); });
  add(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { jumpToBadLine(false); });
}

void MainWindow::buildMenus() {
  // Each command once, with its keys, wherever a menu shows it.
  const auto command = [this](const char* text, const QKeySequence& keys, std::function<void()> handler,
                              const char* name = "") {
    // Owned by the lines, whose menu shows most of them.
    auto* action = new QAction(QString::fromLatin1(text), preview_);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] { guarded(handler); });
    addAction(action);
    return action;
  };
  const auto separator = [this] {
    auto* action = new QAction(preview_);
    action->setSeparator(true);
    return action;
  };
  QAction* open = command("Open log...", QKeySequence::Open, [this] { chooseSource(); }, "OpenLog");
  QAction* load_layout = command("Load layout...", QKeySequence(Qt::CTRL | Qt::Key_L), [this] { chooseLayoutToOpen(); });
  QAction* save_layout = command("Save layout...", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { chooseLayoutToSave(); });
  QAction* convert_again = command("Convert the bad lines again", {}, [this] { convertBadLinesAgain(); },
                                   "ConvertAgain");
  convert_again->setToolTip(QStringLiteral("Add the records of the loaded, corrected .bad file to its run's ADIF file"));
  QAction* quit = command("Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
  QAction* undo = command("Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { history_->undo(); }, "Undo");
  QAction* redo = command("Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { history_->redo(); }, "Redo");
  QAction* source_type = command("Source type...", QKeySequence(Qt::CTRL | Qt::Key_T), [this] { showSourceType(); });
  QAction* more_choices = command("More choices...", QKeySequence(Qt::CTRL | Qt::Key_M), [this] { showMoreChoices(); },
                                  "MoreChoicesAction");
  QAction* detect = command("Detect columns", QKeySequence(Qt::CTRL | Qt::Key_D), [this] { detectColumns(); },
                            "DetectColumns");
  QAction* clear = command("Clear all sets", {}, [this] { clearAllSets(); });
  QAction* detect_new = command("Detect the columns of a new log", {}, [] {}, "DetectNewLogs");
  detect_new->setCheckable(true);
  detect_new->setChecked(detectsNewLogs());
  connect(detect_new, &QAction::toggled, this, &MainWindow::setDetectsNewLogs);
  // F8 is a shortcut of the window already; the menu only names it.
  QAction* next_bad = command("Next bad line\tF8", {}, [this] { jumpToBadLine(true); });
  QAction* previous_bad = command("Previous bad line\tShift+F8", {}, [this] { jumpToBadLine(false); });

  QUndoStack* steps = history_->stack();
  const auto name_step = [steps, undo, redo] {
    undo->setText(steps->canUndo() ? QStringLiteral("Undo %1").arg(steps->undoText()) : QStringLiteral("Undo"));
    redo->setText(steps->canRedo() ? QStringLiteral("Redo %1").arg(steps->redoText()) : QStringLiteral("Redo"));
  };
  connect(steps, &QUndoStack::indexChanged, this, name_step);

  // No mnemonics: Alt and a letter mark the fields.
  menus_ = new QMenuBar(this);
  menus_->setObjectName(QStringLiteral("MenuBar"));
  menus_->setNativeMenuBar(false);
  QMenu* file = menus_->addMenu(QStringLiteral("File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  file->addActions({open});
  recent_menu_ = file->addMenu(QStringLiteral("Open recent"));
  recent_menu_->setObjectName(QStringLiteral("RecentMenu"));
  file->addActions({separator(), convert_again, separator(), load_layout, save_layout, separator(), quit});
  connect(file, &QMenu::aboutToShow, this,
          [this, convert_again] { convert_again->setEnabled(firstRunOutput(source_box_->text()).has_value()); });
  QMenu* edit = menus_->addMenu(QStringLiteral("Edit"));
  edit->setObjectName(QStringLiteral("EditMenu"));
  edit->addActions({undo, redo, separator(), source_type, more_choices, detect, clear, separator(), detect_new});
  menus_->setFont(font());
  // Its items fit the row of labels, as low as a label.
  menus_->setStyleSheet(QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 0px 4px; }"));
  menus_->setGeometry(kMenuBarLeft, 0, menus_->sizeHint().width(), kLabelRowHeight);
  const QRect count = count_label_->geometry();
  count_label_->setGeometry(QRect(QPoint(menus_->geometry().right() + 1 + kGap, count.top()), count.bottomRight()));

  // Each marked field, to unmark it.
  auto* remove_menu = new QMenu(QStringLiteral("Remove field"), this);
  remove_menu->setObjectName(QStringLiteral("RemoveFieldMenu"));
  connect(remove_menu, &QMenu::aboutToShow, this, [this, remove_menu] {
    remove_menu->clear();
    const ConversionSettings settings = conversionSettings();
    for (const MarkerField& marker : kMarkerFields) {
      if (!FieldIsSet(settings, marker.field)) continue;
      const Field field = marker.field;
      QAction* entry = remove_menu->addAction(QString::fromLatin1(marker.caption().data(),
                                                                  static_cast<qsizetype>(marker.caption().size())));
      connect(entry, &QAction::triggered, this, [this, field] { guarded([&] { removeField(field); }); });
    }
    if (remove_menu->isEmpty()) remove_menu->addAction(QStringLiteral("No field is marked"))->setEnabled(false);
  });

  // Undo and redo reach the changes made in the window of more choices.
  more_choices_->addActions({undo, redo});

  // The log's shape first: as chosen, or found from its lines.
  preview_->addActions({source_type, more_choices, detect, remove_menu->menuAction(), separator(), undo, redo, separator(),
                        load_layout, save_layout, separator(), next_bad, previous_bad});
  preview_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MainWindow::showMoreChoices() {
  if (!more_choices_->isVisible() && !more_choices_placed_) {
    // Beside the window where the screen has room, else over its right part:
    // the lines stay in view.
    const QRect frame = frameGeometry();
    const QSize size = more_choices_->frameGeometry().size();
    const QScreen* screen = this->screen();
    if (screen && frame.right() + kGap + size.width() <= screen->availableGeometry().right()) {
      more_choices_->move(frame.right() + kGap, frame.top());
    } else {
      more_choices_->move(frame.right() - size.width() - kGap, frame.top() + kGap);
    }
    more_choices_placed_ = true;
  }
  more_choices_->show();
  more_choices_->raise();
  more_choices_->activateWindow();
}

}  // namespace quenlo
