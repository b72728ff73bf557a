#ifndef QUENLO_UI_DESKTOP_LAUNCHER_H_
#define QUENLO_UI_DESKTOP_LAUNCHER_H_

#include <QString>

namespace quenlo {

// Opens a file or folder in the program the desktop has for it. Abstract
// so tests can record what would be opened instead of opening it.
class DesktopLauncher {
 public:
  virtual ~DesktopLauncher() = default;
  // False when the desktop has no program for it.
  virtual bool open(const QString& path) = 0;
};

// Through QDesktopServices.
class SystemLauncher final : public DesktopLauncher {
 public:
  bool open(const QString& path) override;
};

}  // namespace quenlo

#endif  // QUENLO_UI_DESKTOP_LAUNCHER_H_
