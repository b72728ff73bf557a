#ifndef QUENLO_UI_OFFER_BAR_H_
#define QUENLO_UI_OFFER_BAR_H_

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;

namespace quenlo {

// A bar over the top of the lines that offers one thing: what was done or
// could be done, and two answers ("Keep · Undo", "Use · Dismiss"). It
// hides once answered, or when another offer takes its place.
class OfferBar final : public QFrame {
  Q_OBJECT

 public:
  explicit OfferBar(QWidget* parent);

  void offer(const QString& text, const QString& yes, const QString& no, std::function<void()> onYes,
             std::function<void()> onNo = {});
  // Withdraws the offer unanswered.
  void withdraw();

 private:
  void answer(bool yes);

  QLabel* text_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  std::function<void()> on_yes_;
  std::function<void()> on_no_;
};

}  // namespace quenlo

#endif  // QUENLO_UI_OFFER_BAR_H_
