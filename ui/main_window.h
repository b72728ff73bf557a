#ifndef QUENLO_UI_MAIN_WINDOW_H_
#define QUENLO_UI_MAIN_WINDOW_H_

#include <QDate>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_run.h"
#include "engine/conversion_settings.h"
#include "engine/fields.h"
#include "ui/live_check.h"
#include "ui/message_presenter.h"
#include "ui/source_stamp.h"

class QLabel;
class QMimeData;
class QDragEnterEvent;
class QDropEvent;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QTimer;
class QToolButton;

namespace quenlo {

class BackgroundCount;
class BackgroundRun;
class ChoiceControls;
class DesktopLauncher;
class FileChooser;
class HelpWindow;
class LinePreview;
class MarkerGroup;
class MessagePresenter;
class MoreChoicesWindow;
class OfferBar;
class PointerSlider;
class RecordPanel;
class SettingsHistory;
class SettingsModel;
class SourceTypeWindow;

// The program's window. It owns the settings model: every control writes
// into it and is redrawn from it, and a layout, a detection or "Clear all
// sets" replaces it. Every change shows at once: the marked columns on the
// preview and its ruler, the lines in view converted (bad ones tinted), the
// current line's record or reasons, and a count of good and bad lines made
// in the background. "Go!" converts on a thread of its own and can be
// stopped.
//
// Controls carry the names the rest of the project knows them by (`Edit3`,
// `Button2`, `ListBox1`...), given from tables while the window is built;
// at 821 x 563 each stands at its place. A larger window gives its room to
// the preview and the record panel.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Replace the message boxes and the open-file dialog, for tests.
  void setMessagePresenter(std::unique_ptr<MessagePresenter> presenter);
  void setFileChooser(std::unique_ptr<FileChooser> chooser);
  // Replaces what opens a folder or the ADIF file after a run, for tests.
  void setDesktopLauncher(std::unique_ptr<DesktopLauncher> launcher);

  // Loads the file as if it had been chosen with "Source file".
  void openSource(const QString& path);
  // Loads a layout file into the settings; false after an error message,
  // with the window unchanged.
  bool openLayout(const QString& path);

  // Everything a run or a layout file takes from the settings; the
  // encoding as chosen (none: "auto").
  [[nodiscard]] ConversionSettings conversionSettings() const;
  // The settings with the encoding of the loaded log: what the live check,
  // the count and a run use, so a run need not look for it again.
  [[nodiscard]] ConversionSettings settingsForLog() const;

 signals:
  // A run started by "Go!" has ended and its messages were shown.
  void runEnded(quenlo::RunOutcome outcome);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (main_window_controls.cc).
  void buildControls();
  void buildTop();
  void buildMarkerGroups();
  void buildCommands();
  void buildLiveCheck();
  void setTabChain();
  // Places what grows with the window (main_window_layout.cc).
  void layOut();

  void connectHandlers();
  void connectControls();
  // The menus and keys (main_window_actions.cc).
  void connectShortcuts();
  void buildMenus();
  void showSourceType();
  // The window of more choices, beside this one (main_window_actions.cc).
  void showMoreChoices();
  // Marks the columns and choices detected in the loaded log
  // (main_window_detection.cc).
  void detectColumns();

  // Handlers; each runs through `guarded`.
  void chooseSource();
  // Loads the file into the preview; false after an error message.
  bool loadSource(const QString& name);
  // Loads a file the user chose, dropped or typed: a new log.
  void openLog(const QString& name);
  // The file a drop brings, if it brings one.
  [[nodiscard]] static std::optional<QString> DroppedFile(const QMimeData* data);
  // What is known of a log the user opens, offered over its lines
  // (main_window_offers.cc).
  void startNewLog(const QString& path);
  // The layout is the one last used for the loaded log.
  void rememberLayout(const QString& layout);
  // Whether a new log's columns are detected at once; remembered.
  [[nodiscard]] static bool detectsNewLogs();
  static void setDetectsNewLogs(bool detect);
  // Detects the loaded log's columns and offers to keep them.
  void offerDetection();
  // The recent files: the file loaded goes first, ten are kept.
  void rememberRecent(const QString& path);
  void showRecentFiles();
  // Runs (main_window_run.cc); output, when set, says where the files go.
  void convert(const OutputTargets& output = {});
  void finishRun(RunOutcome outcome, const QStringList& errors, const QStringList& information);
  void showRunProgress(std::uint64_t done, std::uint64_t total);
  // After a run (main_window_after_run.cc): the summary's offers, the bad
  // lines loaded, and those bad lines converted again onto the first file.
  [[nodiscard]] std::vector<Offer> offersAfterRun(const ConversionSummary& summary);
  void loadBadLines(const QString& path);
  // The ADIF file a loaded bad-lines file came from, when it is there.
  [[nodiscard]] std::optional<QString> firstRunOutput(const QString& badPath) const;
  void offerConvertingAgain(const QString& firstOutput);
  // The loaded bad lines converted, their records added to the first file.
  void convertBadLinesAgain();
  // Makes the preview hold the source as it is on disk now; false when it
  // cannot, after an error message.
  bool reloadChangedSource();

  void markBoundary(Field field, bool start);
  void moveMarker(Field field, bool start, int boundary);
  // Sets a field reference from the pointer or a marker moved to boundary.
  void markReference(Field field, bool start, std::size_t boundary, std::size_t width);
  // Unmarks the field: no columns, no reference.
  void removeField(Field field);
  // Marking a date column takes the date from the file again.
  void selectDateFromFile(Field field);
  void dateEdited();
  void datePickerClosed();
  // The lines were laid out anew: the pointer's reach and scale follow.
  void linesLaidOut();
  void clearAllSets();
  void pointerMoved(int position);
  // Redraws the controls from the settings model, and checks the lines
  // anew when the settings (or the lines themselves) changed.
  void showSettings(bool linesChanged = false);
  // The marked fields on the preview and its ruler, and the boxes that
  // hold them.
  void showMarks(const ConversionSettings& settings);
  void placeSourceTypeButton();
  // The live check (main_window_live_check.cc).
  void showCount();
  void showCurrentLine();
  void jumpToBadLine(bool forward);
  void alignPointerScale();
  // The encoding typed texts must fit in and what names the source type.
  void showSourceFormat();
  void typedTextRefused(QLineEdit* box);
  void showHelp();
  // Layout files (main_window_layout_files.cc).
  void chooseLayoutToOpen();
  void chooseLayoutToSave();
  bool readLayout(const QString& path);
  // The layout's settings in place of the model's, keeping the source path.
  void applyLayout(const ConversionSettings& layout);

  // Runs a handler; an exception becomes an error message and the window
  // stays as it was.
  void guarded(const std::function<void()>& handler);

  // A field a run reads whose marking cannot be used: why, in a few words,
  // and what "Go!" says.
  struct UnusableMarking {
    QString why;
    QString message;
  };
  std::optional<UnusableMarking> firstUnusableMarking(const ConversionSettings& settings) const;
  // The encoding of the loaded log, as chosen or found; none without a log
  // and a choice.
  std::optional<Encoding> logEncoding() const;
  // Writes ASCII letters, made once it is first needed.
  const AsciiTransliterator& asciiLetters();

  std::unique_ptr<MessagePresenter> presenter_;
  std::unique_ptr<FileChooser> chooser_;
  std::unique_ptr<DesktopLauncher> launcher_;
  SettingsModel* model_ = nullptr;
  SettingsHistory* history_ = nullptr;
  // The file last confirmed in the dialog; a cancelled dialog loads it again.
  QString last_chosen_;
  QString last_layout_;
  // The file the preview holds, as it was when it was loaded.
  SourceStamp loaded_;
  // Said before the summary of the run that follows a reload.
  QString reload_note_;
  bool close_after_run_ = false;
  // The source-type window was put beside the lines once; later it stays
  // where the user leaves it.
  bool source_type_placed_ = false;
  // The count was working when the run began, and starts again after it.
  bool count_paused_ = false;
  // Set while the controls are redrawn from the model: their changes are
  // the model's own.
  bool redrawing_ = false;
  // The picker's date when its calendar opened, and whether one was picked.
  QDate date_before_calendar_;
  bool date_picked_ = false;

  LiveCheck live_;
  BackgroundCount* count_ = nullptr;
  QTimer* count_delay_ = nullptr;
  BackgroundRun* run_ = nullptr;
  QProgressDialog* run_dialog_ = nullptr;

  QLineEdit* pointer_box_ = nullptr;
  QLineEdit* source_box_ = nullptr;
  QPushButton* source_button_ = nullptr;
  QPushButton* go_button_ = nullptr;
  QPushButton* clear_button_ = nullptr;
  QPushButton* exit_button_ = nullptr;
  QPushButton* help_button_ = nullptr;
  QMenuBar* menus_ = nullptr;
  OfferBar* offer_ = nullptr;
  QMenu* recent_menu_ = nullptr;
  QProgressBar* progress_ = nullptr;
  PointerSlider* pointer_ = nullptr;
  LinePreview* preview_ = nullptr;
  FieldArray<MarkerGroup*> markers_{};
  ChoiceControls* choices_ = nullptr;
  SourceTypeWindow* source_type_ = nullptr;
  MoreChoicesWindow* more_choices_ = nullptr;
  QPushButton* more_button_ = nullptr;
  bool more_choices_placed_ = false;
  QToolButton* source_type_button_ = nullptr;  // beside "Source file": shows and opens the source-type window
  std::unique_ptr<AsciiTransliterator> ascii_;
  QLabel* count_label_ = nullptr;             // the live count, above the progress bar
  QLabel* line_label_ = nullptr;              // the current line, where the progress bar shows during a run
  RecordPanel* record_panel_ = nullptr;       // the current line's record, in a larger window
  QWidget* lower_ = nullptr;                  // the field groups and commands, which keep their size
  HelpWindow* help_ = nullptr;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MAIN_WINDOW_H_
