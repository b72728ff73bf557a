#include "ui/window_application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStyleFactory>

#include "ui/main_window.h"
#include "version.h"

namespace quenlo {

namespace {

struct Options {
  QString source;  // empty: none
  QString layout;  // empty: none
};

void Name() {
  QCoreApplication::setApplicationName(QStringLiteral("Quenlo Converter"));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(kVersion));
}

// Reads the command line before the window's application starts, so --help,
// --version and a wrong option answer on a terminal without a display.
Options ReadOptions(int argc, char** argv) {
  QCoreApplication reading(argc, argv);
  Name();
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Converts fixed-column amateur-radio logs into ADIF files."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption layout(QStringLiteral("layout"), QStringLiteral("Set the columns and choices of LAYOUT."),
                                  QStringLiteral("LAYOUT"));
  parser.addOption(layout);
  parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The log to load."), QStringLiteral("[SOURCE]"));
  parser.process(reading);
  if (parser.positionalArguments().size() > 1) {
    parser.showHelp(2);
  }
  return {parser.positionalArguments().value(0), parser.value(layout)};
}

}  // namespace

int RunWindowApplication(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  QApplication application(argc, argv);
  Name();
  // Ties the window to its menu entry, quenlo.desktop, for its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quenlo"));
  // One look everywhere, so the fixed layout fits on every desktop.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  MainWindow window;
  window.show();
  if (!options.source.isEmpty()) window.openSource(options.source);
  if (!options.layout.isEmpty()) window.openLayout(options.layout);
  return QApplication::exec();
}

}  // namespace quenlo
