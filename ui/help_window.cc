/*
 * Shows the help page from the program's resources in a text browser that fills the window.
 * Qt::Window makes it a top-level window even when it has a parent.
 */
#include "ui/help_window.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quenlo {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Quenlo Converter Help"));
  auto* text = new QTextBrowser(this);
  text->setObjectName(QStringLiteral("HelpText"));
  // Without this the browser would try to load a web link as a document of its own.
  text->setOpenExternalLinks(true);
  text->setSource(QUrl(QStringLiteral("qrc:/help/quenlo_help.html")));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text);
  resize(640, 600);
}

// Escape closes it, as it closes any help or dialog window.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Escape with a modifier such as Shift goes on to QWidget.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace quenlo
