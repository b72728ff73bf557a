#ifndef QUENLO_UI_MAIN_WINDOW_H_
#define QUENLO_UI_MAIN_WINDOW_H_

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "engine/conversion_settings.h"
#include "ui/marker_fields.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;

namespace quenlo {

class HelpWindow;
class LinePreview;
class MessagePresenter;
class RadioGroup;
class FileChooser;

// The program's window. Its controls are its whole state: the loaded log in
// the preview, the pointer, the start and end box of every field, the
// choices and the typed texts. Controls carry the names the rest of the
// project knows them by (`Edit3`, `Button2`, `ListBox1`...); numbered boxes
// and buttons are also reachable by number.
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

  // Everything a run or a layout file takes from the controls.
  [[nodiscard]] ConversionSettings conversionSettings() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building (main_window_controls.cc).
  void buildControls();
  void buildTop();
  void buildMarkerGroups();
  void buildChoices();
  void buildCommands();

  void connectHandlers();
  void setDefaults();

  // Handlers; each runs through `guarded`.
  void chooseSource();
  void loadSource(const QString& name);
  void convert();
  void markBoundary(const MarkerField& field, bool start);
  void fillFixedWidth(const MarkerField& field);
  void timeFormatChanged();
  void clearAllSets();
  void pointerMoved(int position);
  void showMarkers();
  void showHelp();
  void chooseLayoutToOpen();
  void chooseLayoutToSave();
  bool readLayout(const QString& path);
  void applyLayout(const ConversionSettings& layout);

  // Runs a handler; an exception becomes an error message and the window
  // stays as it was.
  template <typename Handler>
  void guarded(Handler&& handler);

  QLineEdit* edit(int number) const { return edits_.at(static_cast<std::size_t>(number)); }
  QPushButton* button(int number) const { return buttons_.at(static_cast<std::size_t>(number)); }
  std::size_t fillWidth(const MarkerField& field) const;

  std::unique_ptr<MessagePresenter> presenter_;
  std::unique_ptr<FileChooser> chooser_;
  // The file last confirmed in the dialog; a cancelled dialog loads it again.
  QString last_chosen_;
  QString last_layout_;
  bool running_ = false;

  std::array<QLineEdit*, 36> edits_{};        // Edit1..Edit35 at their numbers
  std::array<QPushButton*, 37> buttons_{};    // Button1..Button36 at their numbers
  QProgressBar* progress_ = nullptr;          // ProgressBar1
  QSlider* pointer_ = nullptr;                // TrackBar1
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
  HelpWindow* help_ = nullptr;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MAIN_WINDOW_H_
