/*
 * Builds a one-row bar of a text and two link-like buttons, and routes a click on either to the
 * callback given with the offer. offer() sets the labels and callbacks together, then shows the
 * bar. Both buttons go through answer(), which closes the offer before it runs the chosen
 * callback.
 */
#include "ui/offer_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quenlo {
namespace {

const QColor kBarColor(255, 244, 196);

QPushButton* MakeAnswer(QWidget* parent, const QString& name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  QFont font = button->font();
  font.setUnderline(true);
  button->setFont(font);
  return button;
}

}  // namespace

OfferBar::OfferBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("OfferBar"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette colors = palette();
  colors.setColor(QPalette::Window, kBarColor);
  setPalette(colors);
  text_ = new QLabel(this);
  text_->setObjectName(QStringLiteral("OfferText"));
  yes_ = MakeAnswer(this, QStringLiteral("OfferYes"));
  no_ = MakeAnswer(this, QStringLiteral("OfferNo"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 1, 6, 1);
  row->addWidget(text_, 1);
  row->addWidget(yes_);
  row->addWidget(new QLabel(QStringLiteral("\u00B7"), this));
  row->addWidget(no_);
  connect(yes_, &QPushButton::clicked, this, [this] { answer(true); });
  connect(no_, &QPushButton::clicked, this, [this] { answer(false); });
  hide();
}

void OfferBar::offer(const QString& text, const QString& yes, const QString& no, std::function<void()> onYes,
                     std::function<void()> onNo) {
  text_->setText(text);
  yes_->setText(yes);
  no_->setText(no);
  on_yes_ = std::move(onYes);
  on_no_ = std::move(onNo);
  adjustSize();
  show();
  // Puts the bar above its sibling widgets, which would otherwise be able to cover it.
  raise();
}

void OfferBar::withdraw() {
  on_yes_ = nullptr;
  on_no_ = nullptr;
  hide();
}

void OfferBar::answer(bool yes) {
  // The callback is taken out before withdraw() clears both, and runs last, so it may call offer()
  // itself without the new offer being wiped or hidden. An empty one just closes the bar.
  const std::function<void()> then = std::exchange(yes ? on_yes_ : on_no_, nullptr);
  withdraw();
  if (then) then();
}

}  // namespace quenlo
