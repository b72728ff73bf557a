#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "layout/layout_file.h"
#include "engine/conversion_run.h"
#include "engine/line_reader.h"
#include "ui/file_chooser.h"
#include "ui/help_window.h"
#include "ui/line_preview.h"
#include "ui/message_presenter.h"
#include "ui/radio_group.h"
#include "ui/window_run_reporter.h"

namespace quenlo {
namespace {

constexpr QSize kWindowSize(821, 563);
constexpr int kPointerMaximum = 100;
constexpr int kFirstClearedBox = 3;
constexpr int kLastBox = 35;

const QString kAllFiles = QStringLiteral("All files (*)");
const QString kLayoutFiles = QStringLiteral("Layout files (*.toml);;All files (*)");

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

// The busy cursor while a long load works, gone before any message shows.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      presenter_(std::make_unique<MessageBoxPresenter>(this)),
      chooser_(std::make_unique<FileDialogChooser>(this)) {
  buildControls();
  setDefaults();
  connectHandlers();
  setFixedSize(kWindowSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

MainWindow::~MainWindow() = default;

void MainWindow::setMessagePresenter(std::unique_ptr<MessagePresenter> presenter) {
  presenter_ = std::move(presenter);
}

void MainWindow::setFileChooser(std::unique_ptr<FileChooser> chooser) { chooser_ = std::move(chooser); }

// The state of a new window, in this order; nothing is carried over.
void MainWindow::setDefaults() {
  fixed_date_->setDate(QDate::currentDate());
  pointer_->setRange(0, kPointerMaximum);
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
  pointer_->setValue(0);
}

void MainWindow::connectHandlers() {
  const auto on_click = [this](QPushButton* control, auto handler) {
    connect(control, &QPushButton::clicked, this, [this, handler] { guarded(handler); });
  };
  on_click(button(1), [this] { chooseSource(); });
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
    for (int box : {field.startBox, field.endBox}) {
      connect(edit(box), &QLineEdit::textChanged, this, [this] { guarded([this] { showMarkers(); }); });
    }
  }
  connect(pointer_, &QSlider::valueChanged, this, [this](int position) {
    guarded([this, position] { pointerMoved(position); });
  });
  connect(time_format_, &RadioGroup::itemChanged, this, [this] { guarded([this] { timeFormatChanged(); }); });

  // Picking a date makes it the date of every record.
  connect(fixed_date_, &QDateEdit::dateChanged, date_as_below_, [this] { date_as_below_->setChecked(true); });
  fixed_date_->installEventFilter(this);
  for (QObject* part : fixed_date_->findChildren<QWidget*>()) part->installEventFilter(this);

  auto* open_layout = new QAction(QStringLiteral("Load layout..."), preview_);
  open_layout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  open_layout->setShortcutContext(Qt::WindowShortcut);
  connect(open_layout, &QAction::triggered, this, [this] { guarded([this] { chooseLayoutToOpen(); }); });
  auto* save_layout = new QAction(QStringLiteral("Save layout..."), preview_);
  save_layout->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  save_layout->setShortcutContext(Qt::WindowShortcut);
  connect(save_layout, &QAction::triggered, this, [this] { guarded([this] { chooseLayoutToSave(); }); });
  preview_->addActions({open_layout, save_layout});
  preview_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
      (watched == fixed_date_ || fixed_date_->isAncestorOf(static_cast<QWidget*>(watched)))) {
    date_as_below_->setChecked(true);
  }
  return QWidget::eventFilter(watched, event);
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
  // A run finishes first: its outputs and its message belong together.
  if (running_) {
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

void MainWindow::loadSource(const QString& name) {
  edit(2)->setText(name);
  if (name.isEmpty()) return;
  preview_->clear();
  if (!QFileInfo::exists(name)) {
    presenter_->showError(FromEngine(MissingFileMessage(FileName(name))));
    return;
  }
  Status status = Status::Ok();
  {
    const BusyCursor busy;
    status = preview_->load(FileName(name));
  }
  if (!status.ok()) presenter_->showError(FromEngine(status.message()));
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
  for (const MarkerField& field : kMarkerFields) {
    settings.columns[field.field] = ColumnRange{Boundary(edit(field.startBox)), Boundary(edit(field.endBox))};
  }
  return settings;
}

void MainWindow::convert() {
  const ConversionSettings settings = conversionSettings();
  LoadedLines::Cursor lines(preview_->lines());
  WindowRunReporter reporter(*progress_, *presenter_);
  struct RunScope {
    MainWindow& window;
    explicit RunScope(MainWindow& w) : window(w) { window.running_ = true; }
    ~RunScope() {
      window.running_ = false;
      window.progress_->hide();
    }
  } scope(*this);
  (void)RunConversion(settings, lines, reporter);
}

std::size_t MainWindow::fillWidth(const MarkerField& field) const {
  return MarkerWidth(field.field, time_format_->itemIndex() == 0 ? TimeFormat::kHhmm : TimeFormat::kHhColonMm);
}

void MainWindow::markBoundary(const MarkerField& field, bool start) {
  if (field.selectsDateFromFile()) date_from_file_->setChecked(true);
  QLineEdit* box = edit(start ? field.startBox : field.endBox);
  const QString position = QString::number(pointer_->value());
  // Setting the same start again must not undo an end moved since.
  if (box->text() != position) box->setText(position);
  showMarkers();
}

void MainWindow::fillFixedWidth(const MarkerField& field) {
  const std::optional<std::size_t> start = Boundary(edit(field.startBox));
  if (!start) return;
  edit(field.endBox)->setText(QString::number(*start + fillWidth(field)));
}

void MainWindow::timeFormatChanged() {
  const auto time = std::find_if(kMarkerFields.begin(), kMarkerFields.end(),
                                 [](const MarkerField& field) { return field.field == Field::kTime; });
  if (edit(time->startBox)->text().isEmpty()) {
    edit(time->endBox)->clear();
    return;
  }
  fillFixedWidth(*time);
}

void MainWindow::clearAllSets() {
  edit(1)->setText(QStringLiteral("0"));
  for (int number = kFirstClearedBox; number <= kLastBox; ++number) edit(number)->clear();
  pointer_->setValue(0);
}

void MainWindow::pointerMoved(int position) {
  edit(1)->setText(QString::number(position));
  preview_->setPointer(position);
}

void MainWindow::showMarkers() {
  std::vector<std::size_t> starts;
  std::vector<std::size_t> ends;
  for (const MarkerField& field : kMarkerFields) {
    if (const auto start = Boundary(edit(field.startBox))) starts.push_back(*start);
  }
  for (const MarkerField& field : kMarkerFields) {
    if (const auto end = Boundary(edit(field.endBox))) ends.push_back(*end);
  }
  preview_->setMarkers(std::move(starts), std::move(ends));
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
  if (Status status = WriteLayoutFile(FileName(*chosen), conversionSettings()); !status.ok()) {
    presenter_->showError(FromEngine(status.message()));
    return;
  }
  last_layout_ = *chosen;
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
  fixed_date_->setDate(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                             static_cast<int>(static_cast<unsigned>(date.day()))));
  (layout.choices.dateFromFile ? date_from_file_ : date_as_below_)->setChecked(true);
  Choose(*band_choice_, kBandChoices, layout.choices.bandChoice);
  Choose(*mode_choice_, kModeChoices, layout.choices.modeChoice);
  Choose(*rst_sent_choice_, kReportChoices, layout.choices.rstSentChoice);
  Choose(*rst_rcvd_choice_, kReportChoices, layout.choices.rstRcvdChoice);
  srx_delete_spaces_->setChecked(layout.choices.srxDeleteAllSpaces);
  stx_source_[static_cast<std::size_t>(layout.choices.stxSource)]->setChecked(true);
  edit(35)->setText(FromUtf8(layout.choices.stxTyped));
  edit(27)->setText(FromUtf8(layout.choices.additionalComment));
  edit(28)->setText(FromUtf8(layout.choices.operatorCall));
  // Each end after its start, so a fixed width does not overwrite it.
  for (const MarkerField& field : kMarkerFields) {
    const ColumnRange& range = layout.columns[field.field];
    edit(field.startBox)->setText(BoundaryText(range.start));
    edit(field.endBox)->setText(BoundaryText(range.end));
  }
}

}  // namespace quenlo
