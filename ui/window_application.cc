#include "ui/window_application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStyleFactory>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ui/main_window.h"
#include "version.h"

namespace quenlo {

namespace {

struct Options {
  QString source;  // empty: none
  QString layout;  // empty: none
  // The user chose a style of Qt's own (-style); none is set over it.
  bool styleChosen = false;
};

// The options every Qt program takes, which QApplication reads itself: the
// reading here passes them by. With a value, "-style Fusion" or
// "-style=Fusion"; as for every option, one dash or two.
struct QtOption {
  std::string_view name;
  std::string_view value;  // empty: a switch
  std::string_view meaning;
};
constexpr std::array<QtOption, 12> kQtOptions = {{
    {"style", "style", "The look of the window's controls, e.g. Fusion or Windows."},
    {"stylesheet", "file", "A Qt style sheet the window's controls are drawn with."},
    {"platform", "name", "The platform plug-in: xcb, wayland, offscreen..."},
    {"platformpluginpath", "path", "Where platform plug-ins are looked for."},
    {"platformtheme", "name", "The platform theme."},
    {"plugin", "name", "Another plug-in to load, such as an input device's."},
    {"reverse", "", "Lays the window out from right to left."},
    {"qwindowgeometry", "geometry", "The window's place and size, as WIDTHxHEIGHT+X+Y."},
    {"qwindowtitle", "title", "The title of the window."},
    {"qwindowicon", "icon", "The icon of the window."},
    {"display", "display", "The X display to use."},
    {"session", "session", "The session to restore."},
}};

const QtOption* FindQtOption(QString argument) {
  if (!argument.startsWith(u'-')) return nullptr;
  argument.remove(0, argument.startsWith(QStringLiteral("--")) ? 2 : 1);
  const QString name = argument.section(u'=', 0, 0);
  for (const QtOption& option : kQtOptions) {
    if (name == QLatin1StringView(option.name.data(), static_cast<qsizetype>(option.name.size()))) return &option;
  }
  return nullptr;
}

// The arguments without Qt's own options and their values; chosen tells
// whether -style is among them.
QStringList WithoutQtOptions(const QStringList& arguments, bool& style_chosen) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QtOption* option = i > 0 ? FindQtOption(arguments[i]) : nullptr;
    if (!option) {
      kept << arguments[i];
      continue;
    }
    style_chosen = style_chosen || option->name == "style";
    if (!option->value.empty() && !arguments[i].contains(u'=')) ++i;
  }
  return kept;
}

QString QtOptionsHelp() {
  QString help = QStringLiteral("\nOptions of every Qt program:\n");
  for (const QtOption& option : kQtOptions) {
    QString entry = QStringLiteral("  -") + QString::fromLatin1(option.name.data(), static_cast<qsizetype>(option.name.size()));
    if (!option.value.empty()) {
      entry += QStringLiteral(" <") + QString::fromLatin1(option.value.data(), static_cast<qsizetype>(option.value.size())) +
               u'>';
    }
    help += entry.leftJustified(30) + QString::fromLatin1(option.meaning.data(), static_cast<qsizetype>(option.meaning.size())) +
            u'\n';
  }
  return help;
}

void Name() {
  QCoreApplication::setOrganizationName(QStringLiteral("Quenlo"));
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
  bool style_chosen = false;
  const QStringList arguments = WithoutQtOptions(reading.arguments(), style_chosen);
  if (!parser.parse(arguments)) {
    std::fputs(qPrintable(parser.errorText() + u'\n'), stderr);
    std::exit(EXIT_FAILURE);
  }
  if (parser.isSet(QStringLiteral("help-all"))) {
    std::fputs(qPrintable(parser.helpText() + QtOptionsHelp()), stdout);
    std::exit(EXIT_SUCCESS);
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);
  if (parser.isSet(QStringLiteral("version"))) parser.showVersion();
  if (parser.positionalArguments().size() > 1) {
    parser.showHelp(2);
  }
  return {parser.positionalArguments().value(0), parser.value(layout), style_chosen};
}

}  // namespace

int RunWindowApplication(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  QApplication application(argc, argv);
  Name();
  // Ties the window to its menu entry, quenlo.desktop, for its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("quenlo"));
  // One look everywhere, so the fixed layout fits on every desktop, unless
  // the user chose another.
  if (!options.styleChosen) QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

  MainWindow window;
  window.show();
  if (!options.source.isEmpty()) window.openSource(options.source);
  if (!options.layout.isEmpty()) window.openLayout(options.layout);
  return QApplication::exec();
}

}  // namespace quenlo
