#ifndef QUENLO_UI_HELP_WINDOW_H_
#define QUENLO_UI_HELP_WINDOW_H_

#include <QWidget>

namespace quenlo {

// The program's own help, compiled into the program, in a window of its own
// that stays open beside the main window.
class HelpWindow final : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace quenlo

#endif  // QUENLO_UI_HELP_WINDOW_H_
