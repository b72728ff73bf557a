#include "ui/window_application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStyleFactory>

#include "ui/main_window.h"
#include "version.h"

namespace quenlo {

int RunWindowApplication(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quenlo Converter"));
  QApplication::setApplicationVersion(QString::fromUtf8(kVersion));
  // Ties the window to its menu entry, quenlo.desktop, for its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quenlo"));
  // One look everywhere, so the fixed layout fits on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Converts fixed-column amateur-radio logs into ADIF files."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("Set the columns and choices of LAYOUT."),
                                  QStringLiteral("LAYOUT"));
  parser.addOption(layout);
  parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The log to load."), QStringLiteral("[SOURCE]"));
  parser.process(application);
  if (parser.positionalArguments().size() > 1) {
    parser.showHelp(2);
  }

  MainWindow window;
  window.show();
  if (!parser.positionalArguments().isEmpty()) window.openSource(parser.positionalArguments().first());
  if (parser.isSet(layout)) window.openLayout(parser.value(layout));
  return QApplication::exec();
}

}  // namespace quenlo
