#ifndef QUENLO_UI_MESSAGE_PRESENTER_H_
#define QUENLO_UI_MESSAGE_PRESENTER_H_

#include <QString>

class QWidget;

namespace quenlo {

// Shows the window's messages. Abstract so tests can record them instead of
// opening boxes that wait for a click.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Waits until the user has read the message.
  virtual void showError(const QString& message) = 0;
  virtual void showInformation(const QString& message) = 0;
};

// Modal message boxes captioned "Error" or "Information", with one OK button.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  explicit MessageBoxPresenter(QWidget* parent) : parent_(parent) {}
  void showError(const QString& message) override;
  void showInformation(const QString& message) override;

 private:
  QWidget* parent_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MESSAGE_PRESENTER_H_
