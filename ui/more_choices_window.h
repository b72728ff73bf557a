#ifndef QUENLO_UI_MORE_CHOICES_WINDOW_H_
#define QUENLO_UI_MORE_CHOICES_WINDOW_H_

#include <QDialog>

namespace quenlo {

// The window of the choices the main window has no room for: the rule set,
// the ADIF form and file, the own station, the date column with its format,
// the fixed year and the UTC offset, and the band and mode label tables. It
// holds only their groups: the choice controls and the date column's marker
// group are built into them from their tables, and write into the main
// window's settings model as the main window's own controls do. It stays
// open beside the main window, and every change shows at once.
class MoreChoicesWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit MoreChoicesWindow(QWidget* parent);
};

}  // namespace quenlo

#endif  // QUENLO_UI_MORE_CHOICES_WINDOW_H_
