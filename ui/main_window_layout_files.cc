// Layout files: the settings saved for the next log of the same shape, and
// loaded in place of the window's.
#include <QFileInfo>

#include "layout/layout_file.h"
#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"
#include "ui/settings_model.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

const QString kLayoutFiles = QStringLiteral("Layout files (*.toml);;All files (*)");
const QString kLayoutSuffix = QStringLiteral("toml");

}  // namespace

void MainWindow::chooseLayoutToOpen() {
  if (const std::optional<QString> chosen = chooser_->chooseFileToOpen(last_layout_, kLayoutFiles)) {
    if (readLayout(*chosen)) {
      last_layout_ = *chosen;
      rememberLayout(*chosen);
    }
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
  rememberLayout(path);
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
  ConversionSettings settings = layout;
  settings.sourcePath = model_->settings().sourcePath;
  model_->replaceSettings(settings);
}

}  // namespace quenlo
