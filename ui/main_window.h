#ifndef QUENLO_UI_MAIN_WINDOW_H_
#define QUENLO_UI_MAIN_WINDOW_H_

#include <QDate>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "engine/ascii_transliterator.h"
#include "engine/conversion_run.h"
#include "engine/conversion_settings.h"
#include "ui/live_check.h"
#include "ui/marker_fields.h"
#include "ui/source_stamp.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QProgressDialog;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace quenlo {

class BackgroundCount;
class BackgroundRun;
class FileChooser;
class HelpWindow;
class LinePreview;
class MessagePresenter;
class PointerSlider;
class RadioGroup;
class RecordPanel;
class SourceTypeWindow;
class TypedTextValidator;

// The program's window. Its controls hold the settings: the pointer, the
// start and end box of every field (or, for a log of words or CSV, its field
// reference box), the choices and the typed texts, and in the source-type
// window `Form2` how the log is cut and read; the preview holds the loaded
// log. Every change of a setting shows at once:
// the marked columns on the preview and its ruler, the lines in view
// converted (bad ones tinted), the current line's record or reasons, and a
// count of good and bad lines made in the background. "Go!" converts on a
// thread of its own and can be stopped.
//
// Controls carry the names the rest of the project knows them by (`Edit3`,
// `Button2`, `ListBox1`...); at 821 x 563 each stands at its place. A larger
// window gives its room to the preview and the record panel.
class MainWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Replace the message boxes and the open-file dialog, for tests.
  void setMessagePresenter(std::unique_ptr<MessagePresenter> presenter);
  void setFileChooser(std::unique_ptr<FileChooser> chooser);

  // Loads the file as if it had been chosen with "Source file".
  void openSource(const QString& path);
  // Loads a layout file into the boxes and choices; false after an error
  // message, with the window unchanged.
  bool openLayout(const QString& path);

  // Everything a run or a layout file takes from the controls; the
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
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (main_window_controls.cc).
  void buildControls();
  void buildTop();
  void buildMarkerGroups();
  void buildChoices();
  void buildCommands();
  void buildLiveCheck();
  void setTabChain();
  // Places what grows with the window (main_window_layout.cc).
  void layOut();

  void connectHandlers();
  void connectSettings();
  void connectShortcuts();
  void setDefaults();
  void showSourceType();
  // Marks the columns and choices detected in the loaded log
  // (main_window_detection.cc).
  void detectColumns();

  // Handlers; each runs through `guarded`.
  void chooseSource();
  // Loads the file into the preview; false after an error message.
  bool loadSource(const QString& name);
  void convert();
  void finishRun(RunOutcome outcome, const QStringList& errors, const QStringList& information);
  void showRunProgress(std::uint64_t done, std::uint64_t total);
  void markBoundary(const MarkerField& field, bool start);
  void moveMarker(Field field, bool start, int boundary);
  // Sets a field reference from the pointer or a marker moved to boundary.
  void markReference(const MarkerField& field, bool start, std::size_t boundary, std::size_t width);
  // The lines were laid out anew: the pointer's reach and scale follow.
  void linesLaidOut();
  void fillFixedWidth(const MarkerField& field);
  void timeFormatChanged();
  void clearAllSets();
  void pointerMoved(int position);
  // Shows the settings as they are now, and checks the lines anew when
  // they (or the lines themselves) changed.
  void settingsChanged(bool linesChanged = false);
  // The marked fields on the preview and its ruler, and the boxes that
  // hold them.
  void showMarks(const ConversionSettings& settings);
  void placeSourceTypeButton();
  void showCount();
  void showCurrentLine();
  void jumpToBadLine(bool forward);
  void alignPointerScale();
  // The encoding typed texts must fit in and what names the source type.
  void showSourceFormat();
  void typedTextRefused(QLineEdit* box);
  void showHelp();
  void chooseLayoutToOpen();
  void chooseLayoutToSave();
  bool readLayout(const QString& path);
  void applyLayout(const ConversionSettings& layout);
  void datePickerClosed();

  // Runs a handler; an exception becomes an error message and the window
  // stays as it was.
  template <typename Handler>
  void guarded(Handler&& handler);

  QLineEdit* edit(int number) const { return edits_.at(static_cast<std::size_t>(number)); }
  QPushButton* button(int number) const { return buttons_.at(static_cast<std::size_t>(number)); }
  std::size_t fillWidth(const MarkerField& field) const;
  bool separatedSource() const;
  FieldArray<ColumnRange> markedColumns() const;
  FieldArray<std::optional<FieldReference>> markedReferences() const;
  QLineEdit* referenceBox(Field field) const { return references_[field]; }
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
  // Makes the preview hold the source as it is on disk now; false when it
  // cannot, after an error message.
  bool reloadChangedSource();

  std::unique_ptr<MessagePresenter> presenter_;
  std::unique_ptr<FileChooser> chooser_;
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
  // A drag moves a marker alone: a fixed width does not move the end along.
  bool moving_marker_ = false;
  // The picker's date when its calendar opened, and whether one was picked.
  QDate date_before_calendar_;
  bool date_picked_ = false;

  LiveCheck live_;
  BackgroundCount* count_ = nullptr;
  QTimer* count_delay_ = nullptr;
  BackgroundRun* run_ = nullptr;
  QProgressDialog* run_dialog_ = nullptr;

  std::array<QLineEdit*, 36> edits_{};        // Edit1..Edit35 at their numbers
  std::array<QPushButton*, 37> buttons_{};    // Button1..Button36 at their numbers
  QProgressBar* progress_ = nullptr;          // ProgressBar1
  PointerSlider* pointer_ = nullptr;          // TrackBar1
  LinePreview* preview_ = nullptr;            // ListBox1
  RadioGroup* time_format_ = nullptr;         // RadioGroup2
  RadioGroup* frequency_unit_ = nullptr;      // RadioGroup3
  QComboBox* mode_choice_ = nullptr;          // ComboBox1
  QComboBox* band_choice_ = nullptr;          // ComboBox2
  QComboBox* rst_rcvd_choice_ = nullptr;      // ComboBox3
  QComboBox* rst_sent_choice_ = nullptr;      // ComboBox4
  QRadioButton* date_from_file_ = nullptr;    // RadioButton1
  QRadioButton* date_as_below_ = nullptr;     // RadioButton2
  QDateEdit* fixed_date_ = nullptr;           // DateTimePicker1
  std::array<QRadioButton*, 3> stx_source_{};  // RadioButton3..5, in StxSource order
  QCheckBox* srx_delete_spaces_ = nullptr;    // CheckBox1
  QCheckBox* ascii_letters_ = nullptr;        // every value in ASCII letters
  // Each field's reference in a log of words or CSV, over its two boxes.
  FieldArray<QLineEdit*> references_{};
  std::array<TypedTextValidator*, 3> typed_validators_{};
  SourceTypeWindow* source_type_ = nullptr;   // Form2
  QToolButton* source_type_button_ = nullptr;  // beside "Source file": shows and opens Form2
  std::unique_ptr<AsciiTransliterator> ascii_;
  QLabel* count_label_ = nullptr;             // the live count, above the progress bar
  QLabel* line_label_ = nullptr;              // the current line, where the progress bar shows during a run
  RecordPanel* record_panel_ = nullptr;       // the current line's record, in a larger window
  QWidget* lower_ = nullptr;                  // the field groups and commands, which keep their size
  HelpWindow* help_ = nullptr;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MAIN_WINDOW_H_
