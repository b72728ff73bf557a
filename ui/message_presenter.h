#ifndef QUENLO_UI_MESSAGE_PRESENTER_H_
#define QUENLO_UI_MESSAGE_PRESENTER_H_

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace quenlo {

// What the user may do next, offered with a message: a button, or a link
// on the words of the message it is about.
struct Offer {
  QString name;  // the button's or link's object name
  QString text;  // the button's caption
  // When the message holds these words, they are the link instead.
  QString linkWords;
  std::function<void()> act;
};

// Shows the window's messages. Abstract so tests can record them instead of
// opening boxes that wait for a click.
class MessagePresenter {
 public:
  virtual ~MessagePresenter() = default;
  // Waits until the user has read the message.
  virtual void showError(const QString& message) = 0;
  virtual void showInformation(const QString& message) = 0;
  // The message with offers; the one the user takes is acted on once the
  // message is closed.
  virtual void showInformation(const QString& message, const std::vector<Offer>& offers) = 0;
};

// Modal message boxes captioned "Error" or "Information", with one OK button.
class MessageBoxPresenter final : public MessagePresenter {
 public:
  explicit MessageBoxPresenter(QWidget* parent) : parent_(parent) {}
  void showError(const QString& message) override;
  void showInformation(const QString& message) override;
  void showInformation(const QString& message, const std::vector<Offer>& offers) override;

 private:
  QWidget* parent_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_MESSAGE_PRESENTER_H_
