#ifndef QUENLO_UI_FILE_CHOOSER_H_
#define QUENLO_UI_FILE_CHOOSER_H_

#include <QString>
#include <optional>

class QWidget;

namespace quenlo {

// Asks the user for a file. Abstract so tests can answer for the user.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The chosen file, or nullopt when the user cancelled. `proposal` is
  // offered first; `filter` lists the kinds of file, as "Name (*.ext)".
  virtual std::optional<QString> chooseFileToOpen(const QString& proposal, const QString& filter) = 0;
  virtual std::optional<QString> chooseFileToSave(const QString& proposal, const QString& filter) = 0;
};

// The platform's file dialogs.
class FileDialogChooser final : public FileChooser {
 public:
  explicit FileDialogChooser(QWidget* parent) : parent_(parent) {}
  std::optional<QString> chooseFileToOpen(const QString& proposal, const QString& filter) override;
  std::optional<QString> chooseFileToSave(const QString& proposal, const QString& filter) override;

 private:
  QWidget* parent_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_FILE_CHOOSER_H_
