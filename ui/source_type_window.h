#ifndef QUENLO_UI_SOURCE_TYPE_WINDOW_H_
#define QUENLO_UI_SOURCE_TYPE_WINDOW_H_

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

#include "engine/conversion_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quenlo {

// The source-type window: how a log's lines are cut into fields (fixed
// columns, words, or CSV with its separator), which lines are contacts (a
// line prefix), and how its bytes stand for characters ("auto" shows what it
// found in the loaded log). It holds these choices in its controls; every
// change applies at once and is reported as formatChanged, and the window
// stays open beside the main window until it is closed. Its browse button
// asks for the source file, its detect button for the columns found in the
// loaded log.
class SourceTypeWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit SourceTypeWindow(QWidget* parent = nullptr);

  // The choices; an encoding of none is "auto". While the separator box
  // holds no usable separator, the last one it held.
  [[nodiscard]] SourceFormat format() const;
  void setFormat(const SourceFormat& format);
  // What "auto" found in the loaded log; none while no log is loaded.
  void setFoundEncoding(std::optional<Encoding> found);

  // How the main window names a format in one line: "CSV (;) · QSO: lines ·
  // UTF-8". `read` is the encoding the log is read in; none while no log
  // is loaded and none is chosen.
  [[nodiscard]] static QString Summary(const SourceFormat& format, std::optional<Encoding> read);

 signals:
  void formatChanged();
  // The browse button: choose the source file.
  void sourceFileWanted();
  // The detect button: find the columns and choices in the loaded log.
  void detectWanted();

 private:
  void separatorEdited();
  void showEnabled();

  std::array<QRadioButton*, kSourceTypes.size()> types_{};  // in kSourceTypes order
  QComboBox* separator_ = nullptr;
  QLineEdit* prefix_ = nullptr;
  QComboBox* encoding_ = nullptr;  // in kEncodingChoices order
  QLabel* separator_problem_ = nullptr;
  char separator_value_ = ',';
};

// How the window names an encoding: "UTF-8", "Windows-1252".
[[nodiscard]] QString EncodingName(Encoding encoding);

}  // namespace quenlo

#endif  // QUENLO_UI_SOURCE_TYPE_WINDOW_H_
