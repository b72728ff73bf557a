#include "ui/main_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDropEvent>
#include <QSettings>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <new>
#include <optional>

#include "engine/choices.h"
#include "engine/line_reader.h"
#include "transliteration/icu_transliterator.h"
#include "ui/background_count.h"
#include "ui/background_run.h"
#include "ui/busy_cursor.h"
#include "ui/choice_controls.h"
#include "ui/desktop_launcher.h"
#include "ui/file_chooser.h"
#include "ui/help_window.h"
#include "ui/line_preview.h"
#include "ui/marker_group.h"
#include "ui/message_presenter.h"
#include "ui/offer_bar.h"
#include "ui/pointer_slider.h"
#include "ui/record_panel.h"
#include "ui/record_text.h"
#include "ui/settings_history.h"
#include "ui/settings_model.h"
#include "ui/source_type_window.h"
#include "ui/typed_text_validator.h"
#include "ui/unusable_tint.h"
#include "ui/unused_columns.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

constexpr QSize kWindowSize(821, 563);
// The pointer reaches at least this far, and the longest line of a log.
constexpr int kPointerMinimumRange = 100;
// How long the settings rest before the whole log is counted again.
constexpr int kCountDelayMs = 150;

// Typing into one box, or dragging one marker, is one step to undo.
enum class Typing { kBoundary, kReference, kDrag, kChoice };
// item: a field's start or end, or a choice's row.
int TypingKind(Typing typing, std::size_t item) {
  constexpr std::size_t kItems = std::max(kFieldCount * 2, std::tuple_size_v<decltype(kChoiceControls)>);
  return static_cast<int>(static_cast<std::size_t>(typing) * kItems + item);
}
int TypingKind(Typing typing, Field field, bool start) {
  return TypingKind(typing, static_cast<std::size_t>(field) * 2 + (start ? 1 : 0));
}
bool IsTyped(ChoiceKind kind) {
  return kind == ChoiceKind::kTypedText || kind == ChoiceKind::kCheckedText || kind == ChoiceKind::kTextTable;
}
// The row of labels above the source box, and room for "Source file" in it.
constexpr int kLabelRowHeight = 16;
constexpr int kSourceLabelWidth = 64;
constexpr int kGap = 8;
// Where the window stood and how large it was, for the next start.
const QString kGeometry = QStringLiteral("geometry");

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      presenter_(std::make_unique<MessageBoxPresenter>(this)),
      chooser_(std::make_unique<FileDialogChooser>(this)),
      launcher_(std::make_unique<SystemLauncher>()) {
  model_ = new SettingsModel(this);
  history_ = new SettingsHistory(model_, this);
  count_ = new BackgroundCount(this);
  count_delay_ = new QTimer(this);
  count_delay_->setSingleShot(true);
  count_delay_->setInterval(kCountDelayMs);
  run_ = new BackgroundRun(this);
  buildControls();
  pointer_->setRange(0, kPointerMinimumRange);
  preview_->setPointerLimit(kPointerMinimumRange);
  pointer_box_->setText(QStringLiteral("0"));
  progress_->hide();
  connectHandlers();
  setMinimumSize(kWindowSize);
  resize(kWindowSize);
  layOut();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  restoreGeometry(QSettings().value(kGeometry).toByteArray());
  preview_->setLiveCheck(&live_);
  showSettings();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
  presenter_ = std::move(presenter);
}

void MainWindow::setFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

void MainWindow::setDesktopLauncher(std::unique_ptr<DesktopLauncher> launcher) { launcher_ = std::move(launcher); }

void MainWindow::connectHandlers() {
  const auto on_click = [this](QAbstractButton* control, auto handler) {
    connect(control, &QAbstractButton::clicked, this, [this, handler] { guarded(handler); });
  };
  on_click(source_button_, [this] { chooseSource(); });
  on_click(source_type_button_, [this] { showSourceType(); });
  connect(source_type_, &SourceTypeWindow::sourceFileWanted, this, [this] { guarded([this] { chooseSource(); }); });
  connect(source_type_, &SourceTypeWindow::detectWanted, this, [this] { guarded([this] { detectColumns(); }); });
  on_click(go_button_, [this] { convert(); });
  on_click(clear_button_, [this] { clearAllSets(); });
  on_click(exit_button_, [this] { close(); });
  on_click(help_button_, [this] { showHelp(); });
  on_click(more_button_, [this] { showMoreChoices(); });

  connect(pointer_, &QSlider::valueChanged, this, [this](int position) {
    guarded([this, position] { pointerMoved(position); });
  });
  connect(preview_, &LinePreview::pointerPlaced, pointer_, &QSlider::setValue);
  connect(preview_, &LinePreview::markerDragged, this, [this](Field field, bool start, int boundary) {
    guarded([&] { moveMarker(field, start, boundary); });
  });
  connect(preview_, &LinePreview::fieldRemoveWanted, this, [this](Field field) { guarded([&] { removeField(field); }); });
  connect(preview_, &LinePreview::currentLineChanged, this, [this] { guarded([this] { showCurrentLine(); }); });
  connect(preview_, &LinePreview::columnsScrolled, this, &MainWindow::alignPointerScale);
  connect(preview_, &LinePreview::layoutChanged, this, &MainWindow::linesLaidOut);
  connect(count_, &BackgroundCount::counted, this, &MainWindow::showCount);
  connect(count_delay_, &QTimer::timeout, this, [this] { count_->start(preview_->sharedLines(), live_.settings()); });
  connect(run_, &BackgroundRun::progressed, this, &MainWindow::showRunProgress);
  connect(run_, &BackgroundRun::finished, this,
          [this](RunOutcome outcome, const QStringList& errors, const QStringList& information) {
            guarded([&] { finishRun(outcome, errors, information); });
          });
  connect(model_, &SettingsModel::settingsChanged, this, [this] { guarded([this] { showSettings(); }); });
  // An offer stands for the step it was made after; any other step ends it.
  connect(history_->stack(), &QUndoStack::indexChanged, offer_, &OfferBar::withdraw);

  QCalendarWidget* calendar = choices_->datePicker()->calendarWidget();
  for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
    connect(calendar, signal, this, [this] { date_picked_ = true; });
  }
  calendar->window()->installEventFilter(this);
  setAcceptDrops(true);
  for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);

  connectControls();
  connectShortcuts();
  buildMenus();
  showRecentFiles();
}

// Every control writes what the user changes into the settings model; a
// change the model makes while the controls are redrawn is its own.
void MainWindow::connectControls() {
  const auto write = [this](auto change) {
    return [this, change](auto&&... arguments) {
      if (redrawing_) return;
      guarded([&] { change(arguments...); });
    };
  };
  for (MarkerGroup* group : markers_.items) {
    connect(group, &MarkerGroup::markWanted, this, write([this](Field field, bool start) { markBoundary(field, start); }));
    connect(group, &MarkerGroup::boundaryTyped, this,
            write([this](Field field, bool start, std::optional<std::size_t> boundary) {
              history_->noteTyping(TypingKind(Typing::kBoundary, field, start));
              model_->setBoundary(field, start, boundary);
            }));
    connect(group, &MarkerGroup::referenceTyped, this, write([this](Field field, const QString& text) {
              history_->noteTyping(TypingKind(Typing::kReference, field, true));
              model_->setReferenceText(field, text.toStdString());
            }));
  }
  connect(choices_, &ChoiceControls::edited, this, write([this](int row) {
            if (IsTyped(kChoiceControls[static_cast<std::size_t>(row)].kind)) {
              history_->noteTyping(TypingKind(Typing::kChoice, static_cast<std::size_t>(row)));
            }
            model_->setChoices(choices_->read(model_->settings().choices));
          }));
  connect(choices_, &ChoiceControls::dateEdited, this, write([this] { dateEdited(); }));
  connect(source_type_, &SourceTypeWindow::formatChanged, this,
          write([this] { model_->setSourceFormat(source_type_->format()); }));
  connect(source_box_, &QLineEdit::textChanged, this,
          write([this](const QString& text) { model_->setSourcePath(FileName(text)); }));
  connect(source_box_, &QLineEdit::returnPressed, this, [this] { openSource(source_box_->text()); });
  for (QLineEdit* box : choices_->typedBoxes()) {
    connect(box, &QLineEdit::inputRejected, this, [this, box] { typedTextRefused(box); });
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // A file dropped on a text box is opened as on the rest of the window,
  // never written into the box's text.
  if (qobject_cast<QLineEdit*>(watched)) {
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (DroppedFile(drag->mimeData())) {
        drag->acceptProposedAction();
        return true;
      }
    } else if (event->type() == QEvent::Drop) {
      auto* drop = static_cast<QDropEvent*>(event);
      if (DroppedFile(drop->mimeData())) {
        dropEvent(drop);
        return true;
      }
    }
  }
  const QDateEdit* picker = choices_->datePicker();
  if (watched == picker->calendarWidget()->window()) {
    if (event->type() == QEvent::Show) {
      date_before_calendar_ = picker->date();
      date_picked_ = false;
    } else if (event->type() == QEvent::Hide) {
      // After the calendar's own handling of the click that closed it.
      QMetaObject::invokeMethod(this, [this] { guarded([this] { datePickerClosed(); }); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// A date becomes the date of every record only when one is picked: typed
// or stepped in the box, or clicked in the calendar. Opening the calendar
// and closing it again changes nothing.
void MainWindow::dateEdited() {
  ConversionChoices choices = choices_->read(model_->settings().choices);
  if (!choices_->datePicker()->calendarWidget()->isVisible()) choices.dateFromFile = false;
  model_->setChoices(choices);
}

void MainWindow::datePickerClosed() {
  ConversionChoices choices = model_->settings().choices;
  if (date_picked_) {
    choices.dateFromFile = false;
  } else {
    // Closed without a pick (Escape, a click elsewhere): a date reached with
    // the arrow keys on the way is not a choice either.
    choices.fixedDate = DayOf(date_before_calendar_);
  }
  model_->setChoices(choices);
}

void MainWindow::guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    presenter_->showError(QStringLiteral("There is not enough memory for this. Close other programs, then try again."));
  } catch (const std::exception& error) {
    presenter_->showError(QStringLiteral("Something went wrong: %1").arg(QString::fromLocal8Bit(error.what())));
  } catch (...) {
    presenter_->showError(QStringLiteral("An unexpected error stopped this action."));
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A run stops first, leaving earlier outputs as they were; the window
  // closes as soon as it has.
  if (run_->running()) {
    close_after_run_ = true;
    run_->requestStop();
    if (run_dialog_) run_dialog_->setLabelText(QStringLiteral("Stopping..."));
    event->ignore();
    return;
  }
  if (help_) help_->close();
  QSettings().setValue(kGeometry, saveGeometry());
  event->accept();
}

bool MainWindow::openLayout(const QString& path) {
  bool opened = false;
  guarded([this, &path, &opened] {
    opened = readLayout(path);
    if (opened) rememberLayout(path);
  });
  return opened;
}

ConversionSettings MainWindow::conversionSettings() const { return model_->conversionSettings(); }

ConversionSettings MainWindow::settingsForLog() const {
  ConversionSettings settings = conversionSettings();
  settings.source.encoding = preview_->sourceFormat().encoding;
  return settings;
}

std::optional<Encoding> MainWindow::logEncoding() const {
  if (const std::optional<Encoding> chosen = model_->settings().source.encoding) return chosen;
  if (preview_->lines().empty()) return std::nullopt;
  return preview_->foundEncoding();
}

const AsciiTransliterator& MainWindow::asciiLetters() {
  if (!ascii_) ascii_ = MakeIcuTransliterator();
  return *ascii_;
}

void MainWindow::selectDateFromFile(Field field) {
  if (!MarkerOf(field).selectsDateFromFile()) return;
  ConversionChoices choices = model_->settings().choices;
  choices.dateFromFile = true;
  model_->setChoices(choices);
}

void MainWindow::markBoundary(Field field, bool start) {
  selectDateFromFile(field);
  const std::optional<ColumnRange> dragged = preview_->selection();
  if (model_->separatedSource()) {
    if (dragged) {
      // The columns (or characters) selected, as one reference.
      model_->setReference(field, preview_->layout().referenceOf(*dragged));
    } else {
      markReference(field, start, static_cast<std::size_t>(pointer_->value()), start ? model_->fillWidth(field) : 0);
    }
  } else if (dragged) {
    // A range dragged over the lines marks the whole column at once.
    model_->setColumns(field, *dragged);
  } else {
    // Setting the same start again does not undo an end moved since.
    model_->setBoundary(field, start, static_cast<std::size_t>(pointer_->value()));
  }
  if (dragged) preview_->clearSelection();
  // The arrow keys go on moving the pointer.
  if (!pointer_->hasFocus()) preview_->setFocus();
}

void MainWindow::moveMarker(Field field, bool start, int boundary) {
  // A marker's whole drag is one step.
  history_->noteTyping(TypingKind(Typing::kDrag, field, start));
  selectDateFromFile(field);
  if (model_->separatedSource()) {
    markReference(field, start, static_cast<std::size_t>(std::max(0, boundary)), 0);
    return;
  }
  const ColumnRange& range = model_->settings().columns[field];
  // A marker stops one character short of its partner.
  if (start && range.end && *range.end > 0) boundary = std::min(boundary, static_cast<int>(*range.end) - 1);
  if (!start && range.start) boundary = std::max(boundary, static_cast<int>(*range.start) + 1);
  // A dragged start moves alone: a fixed width does not move the end along.
  model_->setBoundary(field, start, static_cast<std::size_t>(std::max(0, boundary)), SettingsModel::Width::kKeep);
}

void MainWindow::markReference(Field field, bool start, std::size_t boundary, std::size_t width) {
  const LineLayout& layout = preview_->layout();
  if (layout.columns().empty()) return;  // no line to find a field in
  const std::optional<FieldReference>& reference = model_->settings().references[field];
  model_->setReference(field, start ? layout.withStart(reference, boundary, width) : layout.withEnd(reference, boundary));
}

void MainWindow::removeField(Field field) {
  WindowSettings removed = model_->state();
  removed.settings.columns[field] = {};
  removed.settings.references[field].reset();
  removed.referenceTexts[field].clear();
  model_->replace(removed);
}

void MainWindow::clearAllSets() {
  WindowSettings cleared = model_->state();
  cleared.settings.columns = {};
  cleared.settings.references = {};
  cleared.referenceTexts = {};
  for (const ChoiceControl& row : kChoiceControls) {
    if (row.text) cleared.settings.choices.*row.text = std::string();
  }
  model_->replace(cleared);
  pointer_box_->setText(QStringLiteral("0"));
  pointer_->setValue(0);
  preview_->clearSelection();
}

void MainWindow::pointerMoved(int position) {
  pointer_box_->setText(QString::number(position));
  preview_->setPointer(position);
}

void MainWindow::showSettings(bool linesChanged) {
  const ConversionSettings& model = model_->settings();
  {
    const QScopedValueRollback<bool> redrawing(redrawing_, true);
    SetText(source_box_, FromFileName(model.sourcePath));
    source_type_->setFormat(model.source);
    choices_->show(model.choices);
    // The lines next: a new source type or encoding lays them out anew.
    preview_->setSourceFormat(model.source);
    showMarks(settingsForLog());
    showSourceFormat();
  }
  const ConversionSettings settings = settingsForLog();
  // The source path names the outputs only; typing it converts nothing anew.
  ConversionSettings compared = settings;
  compared.sourcePath = live_.settings().sourcePath;
  if (linesChanged || compared != live_.settings()) {
    live_.setSettings(settings, settings.choices.ascii ? &asciiLetters() : nullptr);
    preview_->refreshCheck();
    // While a marker is dragged the settings change at every step: the
    // count of the whole log waits until they rest, so it never takes the
    // processor time the painting needs.
    count_->cancel();
    count_delay_->start();
  }
  showCount();
  showCurrentLine();
}

void MainWindow::showMarks(const ConversionSettings& settings) {
  const WindowSettings& state = model_->state();
  const bool separated = settings.source.type != SourceType::kFixed;
  FieldArray<ColumnRange> marks;
  FieldArray<QString> descriptions;
  for (MarkerGroup* group : markers_.items) {
    const Field field = group->marker().field;
    const bool read = ColumnIsRead(field, settings.choices);
    const ColumnRange& range = state.settings.columns[field];
    const std::string& text = state.referenceTexts[field];
    const std::optional<FieldReference>& reference = state.settings.references[field];
    QString column_why;
    QString reference_why;
    if (separated) {
      if (reference) {
        const std::optional<ColumnRange> cells = preview_->layout().cellsOf(*reference);
        marks[field] = cells.value_or(ColumnRange{});
        descriptions[field] = ReferenceText(field, *reference);
        if (!cells && !preview_->lines().empty()) descriptions[field] += QStringLiteral(" (no line has it)");
      } else if (read && !text.empty()) {
        reference_why = UnusableReferenceText(field, QString::fromStdString(text));
      }
    } else {
      marks[field] = range;
      descriptions[field] = ColumnText(field, range);
      if (read && ColumnIsUnusable(range)) column_why = ColumnText(field, range);
    }
    group->showColumns(range, column_why);
    group->showReference(text, reference_why, reference ? descriptions[field] : QString());
    // A log of words or CSV marks its fields by number, in one box each.
    group->setSeparated(separated);
  }
  preview_->setMarks(marks, descriptions);
}

void MainWindow::showSourceFormat() {
  const std::optional<Encoding> encoding = logEncoding();
  for (TypedTextValidator* validator : choices_->typedValidators()) validator->setEncoding(encoding);
  source_type_->setFoundEncoding(preview_->lines().empty() ? std::nullopt
                                                           : std::optional<Encoding>(preview_->foundEncoding()));
  const QString summary = SourceTypeWindow::Summary(model_->settings().source, encoding);
  if (source_type_button_->text() != summary) {
    source_type_button_->setText(summary);
    placeSourceTypeButton();
  }
  const QString typed = encoding ? FromUtf8(TypedTextsMessage(model_->settings().choices, *encoding)) : QString();
  for (QLineEdit* box : choices_->typedBoxes()) {
    ShowUnusable(box, !encoding || CanHold(*encoding, box->text()) ? QString() : typed);
  }
}

void MainWindow::placeSourceTypeButton() {
  // Right of the source label, its right edge where the source button's is.
  const int right = source_button_->geometry().right();
  const int left_most = source_box_->geometry().left() + kSourceLabelWidth;
  const int width = std::min(source_type_button_->sizeHint().width(), right + 1 - left_most);
  source_type_button_->setGeometry(right + 1 - width, 0, width, kLabelRowHeight);
}

void MainWindow::typedTextRefused(QLineEdit* box) {
  const std::optional<Encoding> encoding = logEncoding();
  if (!encoding) return;
  QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())),
                     QStringLiteral("The loaded log is %1: it cannot hold that character, so a run could not write "
                                    "it.")
                         .arg(EncodingName(*encoding)),
                     box);
}

void MainWindow::linesLaidOut() {
  const LineLayout& layout = preview_->layout();
  const int limit = std::max<int>(kPointerMinimumRange, static_cast<int>(std::min<std::size_t>(layout.width(), 1 << 20)));
  preview_->setPointerLimit(limit);
  pointer_->setMaximum(limit);
  pointer_->setColumns(layout.columns());
}

void MainWindow::showSourceType() {
  if (!source_type_->isVisible() && !source_type_placed_) {
    // The first time beside the window where the screen has room, else over
    // the field groups: the lines it changes stay in view.
    source_type_->adjustSize();
    const QRect frame = frameGeometry();
    const QSize size = source_type_->frameGeometry().size();
    const QScreen* screen = this->screen();
    if (screen && frame.right() + kGap + size.width() <= screen->availableGeometry().right()) {
      source_type_->move(frame.right() + kGap, frame.top());
    } else {
      // Its top on the top of the field groups, so it covers none of the lines.
      const QPoint groups = lower_->mapToGlobal(QPoint(0, 0));
      source_type_->move(frame.right() - size.width() - kGap, groups.y());
    }
    source_type_placed_ = true;
  }
  source_type_->show();
  source_type_->raise();
  source_type_->activateWindow();
}

void MainWindow::alignPointerScale() {
  const int lines_left = preview_->viewport()->mapTo(this, QPoint(0, 0)).x() - pointer_->mapTo(this, QPoint(0, 0)).x();
  pointer_->setScale(lines_left + static_cast<int>(preview_->boundaryX(0)), preview_->charWidth());
}

void MainWindow::showHelp() {
  if (!help_) help_ = new HelpWindow(this);
  help_->show();
  help_->raise();
  help_->activateWindow();
}

}  // namespace quenlo
