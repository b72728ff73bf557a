/*
 * Asks for files through Qt's static dialog functions, which return only when the dialog closes
 * and give an empty string on cancel. Both methods pass that result through Chosen, which turns it
 * into nullopt.
 */
#include "ui/file_chooser.h"

#include <QFileDialog>

namespace quenlo {
namespace {

std::optional<QString> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return name;
}

}  // namespace

std::optional<QString> FileDialogChooser::chooseFileToOpen(const QString& proposal, const QString& filter) {
  return Chosen(QFileDialog::getOpenFileName(parent_, QStringLiteral("Open"), proposal, filter));
}

std::optional<QString> FileDialogChooser::chooseFileToSave(const QString& proposal, const QString& filter) {
  return Chosen(QFileDialog::getSaveFileName(parent_, QStringLiteral("Save As"), proposal, filter));
}

}  // namespace quenlo
