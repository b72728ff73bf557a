/*
 * Opens a local path by handing QDesktopServices a file URL made from it.
 */
#include "ui/desktop_launcher.h"

#include <QDesktopServices>
#include <QUrl>

namespace quenlo {

bool SystemLauncher::open(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace quenlo
