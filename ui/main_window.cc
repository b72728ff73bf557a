#include "ui/main_window.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <new>
#include <optional>

#include "engine/line_reader.h"
#include "layout/layout_file.h"
#include "transliteration/icu_transliterator.h"
#include "ui/background_count.h"
#include "ui/background_run.h"
#include "ui/busy_cursor.h"
#include "ui/file_chooser.h"
#include "ui/help_window.h"
#include "ui/line_preview.h"
#include "ui/message_presenter.h"
#include "ui/pointer_slider.h"
#include "ui/radio_group.h"
#include "ui/record_panel.h"
#include "ui/record_text.h"
#include "ui/source_type_window.h"
#include "ui/typed_text_validator.h"
#include "ui/unused_columns.h"

namespace quenlo {
namespace {

constexpr QSize kWindowSize(821, 563);
// The pointer reaches at least this far, and the longest line of a log.
constexpr int kPointerMinimumRange = 100;
constexpr int kFirstClearedBox = 3;
constexpr int kLastBox = 35;
// The bar counts in steps of its own, so any total fits its int range.
constexpr int kProgressSteps = 1000;
// A run shorter than this shows no progress dialog.
constexpr int kRunDialogDelayMs = 400;
constexpr int kRunDialogWidth = 360;
// How long the settings rest before the whole log is counted again.
constexpr int kCountDelayMs = 150;

const QString kAllFiles = QStringLiteral("All files (*)");
const QString kLayoutFiles = QStringLiteral("Layout files (*.toml);;All files (*)");
const QString kLayoutSuffix = QStringLiteral("toml");
const QColor kBadText(192, 0, 0);
// The row of labels above the source box, and room for "Source file" in it.
constexpr int kLabelRowHeight = 16;
constexpr int kSourceLabelWidth = 64;
constexpr int kGap = 8;

std::string FileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FromEngine(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Typed texts travel as UTF-8; a run writes them in the log's encoding.
std::string Utf8(const QLineEdit* box) { return box->text().toUtf8().toStdString(); }

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<std::size_t> Boundary(const QLineEdit* box) {
  if (box->text().isEmpty()) return std::nullopt;
  bool ok = false;
  const qulonglong value = box->text().toULongLong(&ok);
  if (!ok) return std::nullopt;
  return static_cast<std::size_t>(value);
}

QString BoundaryText(const std::optional<std::size_t>& boundary) {
  return boundary ? QString::number(*boundary) : QString();
}

std::optional<FieldReference> Reference(const QLineEdit* box) {
  return ParseFieldReference(box->text().toStdString());
}

QString ReferenceBoxText(const std::optional<FieldReference>& reference) {
  return reference ? QString::fromStdString(FormatFieldReference(*reference)) : QString();
}

void SetText(QLineEdit* box, const QString& text) {
  if (box->text() != text) box->setText(text);
}

// A box whose text a run cannot use is tinted, with why as its tooltip;
// a usable one has its usual tooltip.
void ShowUnusable(QLineEdit* box, const QString& why, const QString& usual = QString()) {
  const bool unusable = !why.isEmpty();
  if (box->property("unusable").toBool() != unusable) {
    box->setProperty("unusable", unusable);
    QPalette colors;
    if (unusable) {
      colors = box->palette();
      colors.setColor(QPalette::Base, QColor(255, 200, 200));
    }
    box->setPalette(colors);
  }
  const QString tip = unusable ? why : usual;
  if (box->toolTip() != tip) box->setToolTip(tip);
}

// The value of the item chosen in a list that shows names's entries in order.
template <typename T, std::size_t N>
T ChosenValue(const QComboBox& list, const std::array<Named<T>, N>& names) {
  return names[static_cast<std::size_t>(std::max(0, list.currentIndex()))].value;
}

// Chooses the item of a list that shows names's entries in order.
template <typename T, std::size_t N>
void Choose(QComboBox& list, const std::array<Named<T>, N>& names, const T& value) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].value == value) list.setCurrentIndex(static_cast<int>(i));
  }
}

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

// Shows text in a label of fixed width: elided there, whole in its tooltip.
void ShowElided(QLabel* label, const QString& text, bool bad) {
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width() - 2));
  label->setToolTip(label->text() == text ? QString() : text);
  SetTextColor(label, bad ? kBadText : label->parentWidget()->palette().color(QPalette::WindowText));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      presenter_(std::make_unique<MessageBoxPresenter>(this)),
      chooser_(std::make_unique<FileDialogChooser>(this)) {
  count_ = new BackgroundCount(this);
  count_delay_ = new QTimer(this);
  count_delay_->setSingleShot(true);
  count_delay_->setInterval(kCountDelayMs);
  run_ = new BackgroundRun(this);
  buildControls();
  setDefaults();
  connectHandlers();
  setMinimumSize(kWindowSize);
  resize(kWindowSize);
  layOut();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  preview_->setLiveCheck(&live_);
  settingsChanged();
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
  presenter_ = std::move(presenter);
}

void MainWindow::setFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

// The state of a new window, in this order; nothing is carried over.
void MainWindow::setDefaults() {
  fixed_date_->setDate(QDate::currentDate());
  pointer_->setRange(0, kPointerMinimumRange);
  preview_->setPointerLimit(kPointerMinimumRange);
  preview_->clear();
  edit(1)->setText(QStringLiteral("0"));
  for (int number = 2; number <= kLastBox; ++number) edit(number)->clear();
  for (QComboBox* list : {mode_choice_, band_choice_, rst_rcvd_choice_, rst_sent_choice_}) list->setCurrentIndex(0);
  time_format_->setItemIndex(0);
  frequency_unit_->setItemIndex(1);
  progress_->hide();
  date_from_file_->setChecked(true);
  stx_source_[0]->setChecked(true);
  srx_delete_spaces_->setChecked(false);
  ascii_letters_->setChecked(false);
  pointer_->setValue(0);
}

void MainWindow::connectHandlers() {
  const auto on_click = [this](QPushButton* control, auto handler) {
    connect(control, &QPushButton::clicked, this, [this, handler] { guarded(handler); });
  };
  on_click(button(1), [this] { chooseSource(); });
  connect(source_type_button_, &QToolButton::clicked, this, [this] { guarded([this] { showSourceType(); }); });
  connect(source_type_, &SourceTypeWindow::sourceFileWanted, this, [this] { guarded([this] { chooseSource(); }); });
  connect(source_type_, &SourceTypeWindow::detectWanted, this, [this] { guarded([this] { detectColumns(); }); });
  on_click(button(2), [this] { convert(); });
  on_click(button(27), [this] { clearAllSets(); });
  on_click(button(28), [this] { close(); });
  on_click(button(31), [this] { showHelp(); });

  for (const MarkerField& field : kMarkerFields) {
    on_click(button(field.startButton), [this, &field] { markBoundary(field, true); });
    on_click(button(field.endButton), [this, &field] { markBoundary(field, false); });
    if (fillWidth(field) > 0) {
      connect(edit(field.startBox), &QLineEdit::textChanged, this, [this, &field] {
        guarded([this, &field] { fillFixedWidth(field); });
      });
    }
  }
  connect(pointer_, &QSlider::valueChanged, this, [this](int position) {
    guarded([this, position] { pointerMoved(position); });
  });
  connect(preview_, &LinePreview::pointerPlaced, pointer_, &QSlider::setValue);
  connect(preview_, &LinePreview::markerDragged, this, [this](Field field, bool start, int boundary) {
    guarded([&] { moveMarker(field, start, boundary); });
  });
  connect(preview_, &LinePreview::currentLineChanged, this, [this] { guarded([this] { showCurrentLine(); }); });
  connect(preview_, &LinePreview::columnsScrolled, this, &MainWindow::alignPointerScale);
  connect(preview_, &LinePreview::layoutChanged, this, &MainWindow::linesLaidOut);
  for (QLineEdit* box : {edit(35), edit(27), edit(28)}) {
    connect(box, &QLineEdit::inputRejected, this, [this, box] { typedTextRefused(box); });
  }
  connect(time_format_, &RadioGroup::itemChanged, this, [this] { guarded([this] { timeFormatChanged(); }); });
  connect(count_, &BackgroundCount::counted, this, &MainWindow::showCount);
  connect(count_delay_, &QTimer::timeout, this, [this] { count_->start(preview_->sharedLines(), live_.settings()); });
  connect(run_, &BackgroundRun::progressed, this, &MainWindow::showRunProgress);
  connect(run_, &BackgroundRun::finished, this,
          [this](RunOutcome outcome, const QStringList& errors, const QStringList& information) {
            guarded([&] { finishRun(outcome, errors, information); });
          });

  // A date becomes the date of every record only when one is picked: typed
  // or stepped in the box, or clicked in the calendar. Opening the calendar
  // and closing it again changes nothing.
  connect(fixed_date_, &QDateEdit::dateChanged, this, [this] {
    if (!fixed_date_->calendarWidget()->isVisible()) date_as_below_->setChecked(true);
  });
  QCalendarWidget* calendar = fixed_date_->calendarWidget();
  for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
    connect(calendar, signal, this, [this] { date_picked_ = true; });
  }
  calendar->window()->installEventFilter(this);

  connectSettings();
  connectShortcuts();
}

// Every control that changes the settings shows the change at once.
void MainWindow::connectSettings() {
  const auto changed = [this] { guarded([this] { settingsChanged(); }); };
  for (const MarkerField& field : kMarkerFields) {
    for (int box : {field.startBox, field.endBox}) connect(edit(box), &QLineEdit::textChanged, this, changed);
  }
  for (int box : {27, 28, 35}) connect(edit(box), &QLineEdit::textChanged, this, changed);
  for (const FieldRow& row : kFields) connect(referenceBox(row.field), &QLineEdit::textChanged, this, changed);
  connect(source_type_, &SourceTypeWindow::formatChanged, this, changed);
  connect(ascii_letters_, &QCheckBox::toggled, this, changed);
  connect(frequency_unit_, &RadioGroup::itemChanged, this, changed);
  for (QComboBox* list : {mode_choice_, band_choice_, rst_rcvd_choice_, rst_sent_choice_}) {
    connect(list, &QComboBox::currentIndexChanged, this, changed);
  }
  connect(date_from_file_, &QRadioButton::toggled, this, changed);
  connect(fixed_date_, &QDateEdit::dateChanged, this, changed);
  for (QRadioButton* source : stx_source_) connect(source, &QRadioButton::toggled, this, changed);
  connect(srx_delete_spaces_, &QCheckBox::toggled, this, changed);
}

void MainWindow::connectShortcuts() {
  const auto add = [this](const QKeySequence& keys, auto handler) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this, handler] { guarded(handler); });
  };
  for (const MarkerField& field : kMarkerFields) {
    const auto key = static_cast<Qt::Key>(field.key);
    add(QKeySequence(Qt::ALT | key), [this, &field] { markBoundary(field, true); });
    add(QKeySequence(Qt::ALT | Qt::SHIFT | key), [this, &field] { markBoundary(field, false); });
  }
  add(QKeySequence(Qt::Key_F8), [this] { jumpToBadLine(true); });
  add(QKeySequence(Qt::SHIFT | Qt::Key_F8), [this] { jumpToBadLine(false); });

  // The log's shape first: as chosen, or found from its lines.
  auto* source_type = new QAction(QStringLiteral("Source type..."), preview_);
  source_type->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  source_type->setShortcutContext(Qt::WindowShortcut);
  connect(source_type, &QAction::triggered, this, [this] { guarded([this] { showSourceType(); }); });
  auto* detect = new QAction(QStringLiteral("Detect columns"), preview_);
  detect->setObjectName(QStringLiteral("DetectColumns"));
  detect->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  detect->setShortcutContext(Qt::WindowShortcut);
  connect(detect, &QAction::triggered, this, [this] { guarded([this] { detectColumns(); }); });
  auto* log_shape_end = new QAction(preview_);
  log_shape_end->setSeparator(true);
  auto* open_layout = new QAction(QStringLiteral("Load layout..."), preview_);
  open_layout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  open_layout->setShortcutContext(Qt::WindowShortcut);
  connect(open_layout, &QAction::triggered, this, [this] { guarded([this] { chooseLayoutToOpen(); }); });
  auto* save_layout = new QAction(QStringLiteral("Save layout..."), preview_);
  save_layout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save_layout->setShortcutContext(Qt::WindowShortcut);
  connect(save_layout, &QAction::triggered, this, [this] { guarded([this] { chooseLayoutToSave(); }); });
  auto* next_bad = new QAction(QStringLiteral("Next bad line\tF8"), preview_);
  connect(next_bad, &QAction::triggered, this, [this] { guarded([this] { jumpToBadLine(true); }); });
  auto* previous_bad = new QAction(QStringLiteral("Previous bad line\tShift+F8"), preview_);
  connect(previous_bad, &QAction::triggered, this, [this] { guarded([this] { jumpToBadLine(false); }); });
  auto* layouts_end = new QAction(preview_);
  layouts_end->setSeparator(true);
  preview_->addActions({source_type, detect, log_shape_end, open_layout, save_layout, layouts_end, next_bad, previous_bad});
  preview_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fixed_date_->calendarWidget()->window()) {
    if (event->type() == QEvent::Show) {
      date_before_calendar_ = fixed_date_->date();
      date_picked_ = false;
    } else if (event->type() == QEvent::Hide) {
      // After the calendar's own handling of the click that closed it.
      QMetaObject::invokeMethod(this, [this] { guarded([this] { datePickerClosed(); }); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::datePickerClosed() {
  if (date_picked_) {
    date_as_below_->setChecked(true);
    return;
  }
  // Closed without a pick (Escape, a click elsewhere): a date reached with
  // the arrow keys on the way is not a choice either.
  if (fixed_date_->date() != date_before_calendar_) {
    const QSignalBlocker quiet(fixed_date_);
    fixed_date_->setDate(date_before_calendar_);
  }
  settingsChanged();
}

template <typename Handler>
void MainWindow::guarded(Handler&& handler) {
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
  event->accept();
}

void MainWindow::chooseSource() {
  if (const std::optional<QString> chosen = chooser_->chooseFileToOpen(last_chosen_, kAllFiles)) {
    last_chosen_ = *chosen;
  }
  // A cancelled dialog loads the file chosen last time again.
  loadSource(last_chosen_);
}

void MainWindow::openSource(const QString& path) {
  guarded([this, &path] {
    last_chosen_ = path;
    loadSource(path);
  });
}

bool MainWindow::loadSource(const QString& name) {
  edit(2)->setText(name);
  if (name.isEmpty()) return false;
  // Let go of the log before, so it is not held beside the new one.
  count_->cancel();
  loaded_ = SourceStamp();
  preview_->clear();
  Status status = Status::Ok();
  if (!QFileInfo::exists(name)) {
    status = Status::Error(MissingFileMessage(FileName(name)));
  } else {
    const BusyCursor busy;
    loaded_ = SourceStamp::Of(name);
    status = preview_->load(FileName(name));
  }
  settingsChanged(true);
  preview_->setFocus();
  if (!status.ok()) presenter_->showError(FromEngine(status.message()));
  return status.ok();
}

bool MainWindow::reloadChangedSource() {
  reload_note_.clear();
  const QString name = edit(2)->text();
  if (name.isEmpty()) return true;  // the run says what is missing
  const SourceStamp now = SourceStamp::Of(name);
  if (now == loaded_) return true;
  if (!now.exists()) {
    // A log deleted since it was loaded: what the preview shows is converted.
    if (loaded_.exists() && QFileInfo(name).absoluteFilePath() == loaded_.path) return true;
    // A mistyped name leaves the log in the preview as it is.
    presenter_->showError(FromEngine(MissingFileMessage(FileName(name))));
    return false;
  }
  const bool same_file = now.path == loaded_.path;
  if (!loadSource(name)) return false;
  reload_note_ = same_file
                     ? QStringLiteral("\"%1\" had changed since it was loaded, so it was loaded again.").arg(name)
                     : QStringLiteral("\"%1\" was loaded, as the source file box names it.").arg(name);
  return true;
}

ConversionSettings MainWindow::conversionSettings() const {
  ConversionSettings settings;
  settings.sourcePath = FileName(edit(2)->text());
  settings.choices.dateFromFile = date_from_file_->isChecked();
  const QDate date = fixed_date_->date();
  settings.choices.fixedDate = std::chrono::year_month_day{std::chrono::year(date.year()),
                                                           std::chrono::month(static_cast<unsigned>(date.month())),
                                                           std::chrono::day(static_cast<unsigned>(date.day()))};
  settings.choices.timeFormat = time_format_->itemIndex() == 1 ? TimeFormat::kHhColonMm : TimeFormat::kHhmm;
  settings.choices.frequencyUnit = frequency_unit_->itemIndex() == 0 ? FrequencyUnit::kMhz : FrequencyUnit::kKhz;
  settings.choices.bandChoice = ChosenValue(*band_choice_, kBandChoices);
  settings.choices.modeChoice = ChosenValue(*mode_choice_, kModeChoices);
  settings.choices.rstSentChoice = ChosenValue(*rst_sent_choice_, kReportChoices);
  settings.choices.rstRcvdChoice = ChosenValue(*rst_rcvd_choice_, kReportChoices);
  settings.choices.srxDeleteAllSpaces = srx_delete_spaces_->isChecked();
  settings.choices.stxSource = stx_source_[1]->isChecked()   ? StxSource::kAsTyped
                               : stx_source_[2]->isChecked() ? StxSource::kFromFileAndTyped
                                                             : StxSource::kFromFile;
  settings.choices.stxTyped = Utf8(edit(35));
  settings.choices.additionalComment = Utf8(edit(27));
  settings.choices.operatorCall = Utf8(edit(28));
  settings.choices.ascii = ascii_letters_->isChecked();
  settings.source = source_type_->format();
  // Each source type reads its own markers; the others stay in their boxes.
  if (settings.source.type == SourceType::kFixed) {
    settings.columns = markedColumns();
  } else {
    settings.references = markedReferences();
  }
  return settings;
}

ConversionSettings MainWindow::settingsForLog() const {
  ConversionSettings settings = conversionSettings();
  settings.source.encoding = preview_->sourceFormat().encoding;
  return settings;
}

std::optional<Encoding> MainWindow::logEncoding() const {
  if (const std::optional<Encoding> chosen = source_type_->format().encoding) return chosen;
  if (preview_->lines().empty()) return std::nullopt;
  return preview_->foundEncoding();
}

bool MainWindow::separatedSource() const { return source_type_->format().type != SourceType::kFixed; }

FieldArray<ColumnRange> MainWindow::markedColumns() const {
  FieldArray<ColumnRange> columns;
  for (const MarkerField& field : kMarkerFields) {
    columns[field.field] = ColumnRange{Boundary(edit(field.startBox)), Boundary(edit(field.endBox))};
  }
  return columns;
}

FieldArray<std::optional<FieldReference>> MainWindow::markedReferences() const {
  FieldArray<std::optional<FieldReference>> references;
  for (const FieldRow& row : kFields) references[row.field] = Reference(referenceBox(row.field));
  return references;
}

std::optional<MainWindow::UnusableMarking> MainWindow::firstUnusableMarking(
    const ConversionSettings& settings) const {
  for (const FieldRow& row : kFields) {
    if (!ColumnIsRead(row.field, settings.choices)) continue;
    if (settings.source.type == SourceType::kFixed) {
      const ColumnRange& range = settings.columns[row.field];
      if (ColumnIsUnusable(range)) {
        return UnusableMarking{ColumnText(row.field, range), UnusableColumnMessage(row.field, range)};
      }
      continue;
    }
    const QString text = referenceBox(row.field)->text();
    if (!text.isEmpty() && !settings.references[row.field]) {
      return UnusableMarking{UnusableReferenceText(row.field, text), UnusableReferenceMessage(row.field, text)};
    }
  }
  return std::nullopt;
}

const AsciiTransliterator& MainWindow::asciiLetters() {
  if (!ascii_) ascii_ = MakeIcuTransliterator();
  return *ascii_;
}

void MainWindow::convert() {
  if (run_->running()) return;
  if (!reloadChangedSource()) {
    emit runEnded(RunOutcome::kRefused);
    return;
  }
  const ConversionSettings settings = settingsForLog();
  // The run checks the source and the required columns itself; a column it
  // would silently leave out is the window's to point at.
  if (!settings.sourcePath.empty() && !MissingRangeMessage(settings)) {
    if (const std::optional<UnusableMarking> unusable = firstUnusableMarking(settings)) {
      presenter_->showError(unusable->message);
      emit runEnded(RunOutcome::kRefused);
      return;
    }
  }
  button(2)->setEnabled(false);
  close_after_run_ = false;
  run_dialog_ = new QProgressDialog(
      QStringLiteral("Converting %1...").arg(QFileInfo(edit(2)->text()).fileName()), QStringLiteral("Cancel"), 0,
      kProgressSteps, this);
  run_dialog_->setObjectName(QStringLiteral("RunProgress"));
  run_dialog_->setWindowTitle(windowTitle());
  run_dialog_->setWindowModality(Qt::NonModal);
  run_dialog_->setAutoClose(false);
  run_dialog_->setAutoReset(false);
  run_dialog_->setMinimumDuration(kRunDialogDelayMs);
  run_dialog_->setMinimumWidth(kRunDialogWidth);
  connect(run_dialog_, &QProgressDialog::canceled, run_, &BackgroundRun::requestStop);
  run_dialog_->setValue(0);
  // The run converts every line anyway: a count still working waits for
  // it instead of taking the run's processor time.
  count_paused_ = count_->working() || count_delay_->isActive();
  if (count_paused_) {
    count_delay_->stop();
    count_->cancel();
  }
  run_->start(settings, preview_->sharedLines(), settings.choices.ascii ? asciiLetters().Clone() : nullptr);
}

void MainWindow::showRunProgress(std::uint64_t done, std::uint64_t total) {
  if (!run_->running()) return;
  const int steps = total == 0 ? 0 : static_cast<int>(std::min(done, total) * kProgressSteps / total);
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(steps);
  progress_->setVisible(true);
  progress_->raise();
  if (run_dialog_ && !run_dialog_->wasCanceled()) run_dialog_->setValue(steps);
}

void MainWindow::finishRun(RunOutcome outcome, const QStringList& errors, const QStringList& information) {
  progress_->hide();
  if (run_dialog_) {
    // Gone at once: left to be deleted later, it would live on while a
    // message waits, and its timer would show it over the message.
    delete run_dialog_;
    run_dialog_ = nullptr;
  }
  button(2)->setEnabled(true);
  if (std::exchange(count_paused_, false)) count_->start(preview_->sharedLines(), live_.settings());
  const QString note = std::exchange(reload_note_, QString());
  if (close_after_run_) {
    close();
    emit runEnded(outcome);
    return;
  }
  bool noted = note.isEmpty();
  for (const QString& error : errors) {
    presenter_->showError(noted ? error : note + QStringLiteral("\n\n") + error);
    noted = true;
  }
  for (const QString& message : information) {
    presenter_->showInformation(noted ? message : note + QStringLiteral("\n\n") + message);
    noted = true;
  }
  if (outcome == RunOutcome::kStopped) {
    ShowElided(line_label_, QStringLiteral("Stopped: the files of the run before are as they were."), false);
  }
  emit runEnded(outcome);
}

std::size_t MainWindow::fillWidth(const MarkerField& field) const {
  return MarkerWidth(field.field, time_format_->itemIndex() == 0 ? TimeFormat::kHhmm : TimeFormat::kHhColonMm);
}

void MainWindow::markBoundary(const MarkerField& field, bool start) {
  if (field.selectsDateFromFile()) date_from_file_->setChecked(true);
  if (separatedSource()) {
    if (const std::optional<ColumnRange> dragged = preview_->selection()) {
      // The columns (or characters) selected, as one reference.
      SetText(referenceBox(field.field), ReferenceBoxText(preview_->layout().referenceOf(*dragged)));
      preview_->clearSelection();
    } else {
      markReference(field, start, static_cast<std::size_t>(pointer_->value()), start ? fillWidth(field) : 0);
    }
  } else if (const std::optional<ColumnRange> dragged = preview_->selection()) {
    // A range dragged over the lines marks the whole column at once; the end
    // after the start, so a fixed width does not overwrite it.
    edit(field.startBox)->setText(QString::number(*dragged->start));
    edit(field.endBox)->setText(QString::number(*dragged->end));
    preview_->clearSelection();
  } else {
    QLineEdit* box = edit(start ? field.startBox : field.endBox);
    const QString position = QString::number(pointer_->value());
    // Setting the same start again must not undo an end moved since.
    if (box->text() != position) box->setText(position);
  }
  // The arrow keys go on moving the pointer.
  if (!pointer_->hasFocus()) preview_->setFocus();
}

void MainWindow::moveMarker(Field field, bool start, int boundary) {
  const MarkerField& marker = MarkerOf(field);
  if (separatedSource()) {
    if (marker.selectsDateFromFile()) date_from_file_->setChecked(true);
    markReference(marker, start, static_cast<std::size_t>(std::max(0, boundary)), 0);
    return;
  }
  const ColumnRange range = markedColumns()[field];
  // A marker stops one character short of its partner.
  if (start && range.end && *range.end > 0) boundary = std::min(boundary, static_cast<int>(*range.end) - 1);
  if (!start && range.start) boundary = std::max(boundary, static_cast<int>(*range.start) + 1);
  if (marker.selectsDateFromFile()) date_from_file_->setChecked(true);
  moving_marker_ = true;
  edit(start ? marker.startBox : marker.endBox)->setText(QString::number(boundary));
  moving_marker_ = false;
}

void MainWindow::markReference(const MarkerField& field, bool start, std::size_t boundary, std::size_t width) {
  const LineLayout& layout = preview_->layout();
  if (layout.columns().empty()) return;  // no line to find a field in
  QLineEdit* box = referenceBox(field.field);
  const std::optional<FieldReference> reference =
      start ? layout.withStart(Reference(box), boundary, width) : layout.withEnd(Reference(box), boundary);
  SetText(box, ReferenceBoxText(reference));
}

void MainWindow::fillFixedWidth(const MarkerField& field) {
  if (moving_marker_) return;
  const std::optional<std::size_t> start = Boundary(edit(field.startBox));
  if (!start) return;
  edit(field.endBox)->setText(QString::number(*start + fillWidth(field)));
}

void MainWindow::timeFormatChanged() {
  const MarkerField& time = MarkerOf(Field::kTime);
  if (edit(time.startBox)->text().isEmpty()) {
    edit(time.endBox)->clear();
  } else {
    fillFixedWidth(time);
  }
  settingsChanged();
}

void MainWindow::clearAllSets() {
  edit(1)->setText(QStringLiteral("0"));
  for (int number = kFirstClearedBox; number <= kLastBox; ++number) edit(number)->clear();
  for (const FieldRow& row : kFields) referenceBox(row.field)->clear();
  pointer_->setValue(0);
  preview_->clearSelection();
}

void MainWindow::pointerMoved(int position) {
  edit(1)->setText(QString::number(position));
  preview_->setPointer(position);
}

void MainWindow::settingsChanged(bool linesChanged) {
  // The lines first: a new source type or encoding lays them out anew.
  preview_->setSourceFormat(source_type_->format());
  const ConversionSettings settings = settingsForLog();
  showMarks(settings);
  showSourceFormat();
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
  const bool separated = settings.source.type != SourceType::kFixed;
  FieldArray<ColumnRange> marks;
  FieldArray<QString> descriptions;
  for (const MarkerField& field : kMarkerFields) {
    const bool read = ColumnIsRead(field.field, settings.choices);
    if (separated) {
      QLineEdit* box = referenceBox(field.field);
      const std::optional<FieldReference>& reference = settings.references[field.field];
      if (reference) {
        const std::optional<ColumnRange> cells = preview_->layout().cellsOf(*reference);
        marks[field.field] = cells.value_or(ColumnRange{});
        descriptions[field.field] = ReferenceText(field.field, *reference);
        if (!cells && !preview_->lines().empty()) descriptions[field.field] += QStringLiteral(" (no line has it)");
      }
      ShowUnusable(box,
                   read && !box->text().isEmpty() && !reference ? UnusableReferenceText(field.field, box->text())
                                                                : QString(),
                   reference ? descriptions[field.field] : ReferenceHint(field.field));
    } else {
      const ColumnRange& range = settings.columns[field.field];
      marks[field.field] = range;
      descriptions[field.field] = ColumnText(field.field, range);
      const QString why = read && ColumnIsUnusable(range) ? ColumnText(field.field, range) : QString();
      for (int number : {field.startBox, field.endBox}) ShowUnusable(edit(number), why);
    }
    // A log of words or CSV marks its fields by number, in one box each.
    edit(field.startBox)->setVisible(!separated);
    edit(field.endBox)->setVisible(!separated);
    referenceBox(field.field)->setVisible(separated);
  }
  preview_->setMarks(marks, descriptions);
}

void MainWindow::showSourceFormat() {
  const std::optional<Encoding> encoding = logEncoding();
  for (TypedTextValidator* validator : typed_validators_) validator->setEncoding(encoding);
  source_type_->setFoundEncoding(preview_->lines().empty() ? std::nullopt
                                                           : std::optional<Encoding>(preview_->foundEncoding()));
  const QString summary = SourceTypeWindow::Summary(source_type_->format(), encoding);
  if (source_type_button_->text() != summary) {
    source_type_button_->setText(summary);
    placeSourceTypeButton();
  }
  const QString typed = encoding ? FromUtf8(TypedTextsMessage(conversionSettings().choices, *encoding)) : QString();
  for (QLineEdit* box : {edit(35), edit(27), edit(28)}) {
    ShowUnusable(box, !encoding || CanHold(*encoding, box->text()) ? QString() : typed);
  }
}

void MainWindow::placeSourceTypeButton() {
  // Right of the source label, its right edge where the source button's is.
  const int right = button(1)->geometry().right();
  const int left_most = edit(2)->geometry().left() + kSourceLabelWidth;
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

void MainWindow::showCount() {
  const ConversionSettings& settings = live_.settings();
  if (const std::optional<UnusableMarking> unusable = firstUnusableMarking(settings)) {
    ShowElided(count_label_, unusable->why, true);
    return;
  }
  if (const std::optional<Encoding> encoding = logEncoding()) {
    if (const std::string typed = TypedTextsMessage(settings.choices, *encoding); !typed.empty()) {
      ShowElided(count_label_, FromUtf8(typed), true);
      return;
    }
  }
  if (preview_->lines().empty()) {
    ShowElided(count_label_, QString(), false);
    return;
  }
  if (!live_.active()) {
    ShowElided(count_label_, QStringLiteral("Not checked yet: ") + FromEngine(live_.missing()), false);
    return;
  }
  const BackgroundCount::Tally& tally = count_->tally();
  QString text;
  if (tally.complete) {
    text = QStringLiteral("%1 lines: %2 good, %3 bad").arg(tally.total).arg(tally.good).arg(tally.bad);
    if (tally.bad > 0) text += QStringLiteral(" (F8: next bad)");
  } else {
    text = QStringLiteral("Checking %1 lines: %2 good, %3 bad so far").arg(tally.total).arg(tally.good).arg(tally.bad);
  }
  ShowElided(count_label_, text, false);
}

void MainWindow::showCurrentLine() {
  const LoadedLines& lines = preview_->lines();
  if (lines.empty()) {
    ShowElided(line_label_, QString(), false);
    record_panel_->showNote(QStringLiteral("Choose the log with \"Source file\"; its lines show above."));
    return;
  }
  if (!live_.active()) {
    ShowElided(line_label_, QString(), false);
    record_panel_->showNote(QStringLiteral("Each line's record shows here as soon as every column a run needs is "
                                           "marked. Still missing: ") +
                            FromEngine(live_.missing()));
    return;
  }
  const std::size_t index = preview_->currentLine();
  const std::string_view line = preview_->lineText(index);
  const LineRecord& record = *live_.convert(line);
  const LineLayout& layout = preview_->layout();
  const PlaceNames places = [&layout, line](const Span& span) { return layout.placeOf(line, span); };
  ShowElided(line_label_, RecordSummary(index + 1, record, layout.encoding(), places), !record.recordValid());
  // Laid out as rich text, the record is the dearest part of a marker's move.
  if (record_panel_->isVisibleTo(this)) record_panel_->showRecord(index + 1, record, layout.encoding(), places);
}

void MainWindow::jumpToBadLine(bool forward) {
  const LoadedLines& lines = preview_->lines();
  if (!live_.active() || lines.empty()) return;
  const std::size_t from = preview_->currentLine();
  std::optional<std::size_t> found;
  if (count_->tally().complete) {
    found = count_->nextBadLine(from, forward);
  } else {
    // The count is still working: look line by line, going round the end.
    for (std::size_t step = 1; step <= lines.size() && !found; ++step) {
      const std::size_t line = forward ? (from + step) % lines.size() : (from + lines.size() - step) % lines.size();
      if (!live_.convert(preview_->lineText(line))->recordValid()) found = line;
    }
  }
  if (!found) {
    ShowElided(line_label_, QStringLiteral("No line is bad."), false);
    return;
  }
  preview_->setCurrentLine(*found);
  showCurrentLine();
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

void MainWindow::chooseLayoutToOpen() {
  if (const std::optional<QString> chosen = chooser_->chooseFileToOpen(last_layout_, kLayoutFiles)) {
    if (readLayout(*chosen)) last_layout_ = *chosen;
  }
}

void MainWindow::chooseLayoutToSave() {
  const std::optional<QString> chosen = chooser_->chooseFileToSave(last_layout_, kLayoutFiles);
  if (!chosen) return;
  // A name without an extension gets the one layout files are known by.
  QString path = *chosen;
  if (QFileInfo(path).suffix().isEmpty()) path += u'.' + kLayoutSuffix;
  if (Status status = WriteLayoutFile(FileName(path), conversionSettings()); !status.ok()) {
    presenter_->showError(FromEngine(status.message()));
    return;
  }
  last_layout_ = path;
}

bool MainWindow::openLayout(const QString& path) {
  bool opened = false;
  guarded([this, &path, &opened] { opened = readLayout(path); });
  return opened;
}

bool MainWindow::readLayout(const QString& path) {
  ConversionSettings layout = conversionSettings();
  if (Status status = ReadLayoutFile(FileName(path), layout); !status.ok()) {
    presenter_->showError(FromEngine(status.message()));
    return false;
  }
  applyLayout(layout);
  return true;
}

void MainWindow::applyLayout(const ConversionSettings& layout) {
  // The time format first: changing it refills the time end.
  time_format_->setItemIndex(layout.choices.timeFormat == TimeFormat::kHhmm ? 0 : 1);
  frequency_unit_->setItemIndex(layout.choices.frequencyUnit == FrequencyUnit::kMhz ? 0 : 1);
  const std::chrono::year_month_day& date = layout.choices.fixedDate;
  {
    // Setting the layout's date is no pick; the layout says where the date comes from.
    const QSignalBlocker quiet(fixed_date_);
    fixed_date_->setDate(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                               static_cast<int>(static_cast<unsigned>(date.day()))));
  }
  (layout.choices.dateFromFile ? date_from_file_ : date_as_below_)->setChecked(true);
  Choose(*band_choice_, kBandChoices, layout.choices.bandChoice);
  Choose(*mode_choice_, kModeChoices, layout.choices.modeChoice);
  Choose(*rst_sent_choice_, kReportChoices, layout.choices.rstSentChoice);
  Choose(*rst_rcvd_choice_, kReportChoices, layout.choices.rstRcvdChoice);
  srx_delete_spaces_->setChecked(layout.choices.srxDeleteAllSpaces);
  ascii_letters_->setChecked(layout.choices.ascii);
  source_type_->setFormat(layout.source);
  stx_source_[static_cast<std::size_t>(layout.choices.stxSource)]->setChecked(true);
  edit(35)->setText(FromUtf8(layout.choices.stxTyped));
  edit(27)->setText(FromUtf8(layout.choices.additionalComment));
  edit(28)->setText(FromUtf8(layout.choices.operatorCall));
  // Each end after its start, so a fixed width does not overwrite it.
  for (const MarkerField& field : kMarkerFields) {
    const ColumnRange& range = layout.columns[field.field];
    edit(field.startBox)->setText(BoundaryText(range.start));
    edit(field.endBox)->setText(BoundaryText(range.end));
    referenceBox(field.field)->setText(ReferenceBoxText(layout.references[field.field]));
  }
  settingsChanged();
}

}  // namespace quenlo
