#ifndef QUENLO_UI_BUSY_CURSOR_H_
#define QUENLO_UI_BUSY_CURSOR_H_

#include <QCursor>
#include <QGuiApplication>

namespace quenlo {

// The busy cursor while the window works on a whole log, however that ends;
// gone before any message shows, when the message comes after its scope.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace quenlo

#endif  // QUENLO_UI_BUSY_CURSOR_H_
