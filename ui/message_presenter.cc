#include "ui/message_presenter.h"

#include <QMessageBox>

namespace quenlo {
namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& message) {
  QMessageBox box(icon, caption, message, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

void MessageBoxPresenter::showError(const QString& message) {
  ShowBox(parent_, QMessageBox::Critical, QStringLiteral("Error"), message);
}

void MessageBoxPresenter::showInformation(const QString& message) {
  ShowBox(parent_, QMessageBox::Information, QStringLiteral("Information"), message);
}

}  // namespace quenlo
