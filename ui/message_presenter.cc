/*
 * Shows messages in modal boxes and waits in exec() until each is closed. Offers become links
 * inside the message where their words occur in it, and extra buttons otherwise. Either way the
 * choice is only remembered while the box is open, and its action runs after exec() has returned.
 */
#include "ui/message_presenter.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace quenlo {
namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& message) {
  QMessageBox box(icon, caption, message, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace

void MessageBoxPresenter::showError(const QString& message) {
  ShowBox(parent_, QMessageBox::Critical, QStringLiteral("Error"), message);
}

void MessageBoxPresenter::showInformation(const QString& message) {
  ShowBox(parent_, QMessageBox::Information, QStringLiteral("Information"), message);
}

void MessageBoxPresenter::showInformation(const QString& message, const std::vector<Offer>& offers) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("Information"), QString(), QMessageBox::Ok, parent_);
  // Message and link words are both escaped before the search, so "A & B" is still found, as "A
  // &amp; B", and the message's own characters cannot act as markup.
  QString shown = message.toHtmlEscaped();
  const Offer* taken = nullptr;
  std::vector<std::pair<QAbstractButton*, const Offer*>> buttons;
  for (const Offer& offer : offers) {
    const QString words = offer.linkWords.toHtmlEscaped();
    if (!words.isEmpty() && shown.contains(words)) {
      shown.replace(words, QStringLiteral("<a href=\"%1\">%2</a>").arg(offer.name, words));
      continue;
    }
    QPushButton* button = box.addButton(offer.text, QMessageBox::ActionRole);
    button->setObjectName(offer.name);
    buttons.emplace_back(button, &offer);
  }
  box.setTextFormat(Qt::RichText);
  // Rich text treats a newline as a space, so line breaks need a tag of their own.
  box.setText(shown.replace(QLatin1Char('\n'), QStringLiteral("<br>")));
  if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    // The box opens links in a browser by itself; these are offers.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The link's href is the offer's name, which comes back here as name.
    QObject::connect(label, &QLabel::linkActivated, &box, [&](const QString& name) {
      for (const Offer& offer : offers) {
        if (offer.name == name) taken = &offer;
      }
      // close() would be refused: the box has no button that closes it on Escape.
      box.done(QMessageBox::Ok);
    });
  }
  box.exec();
  // Closing through a link clicks no button, so this loop leaves the offer taken there in place.
  // After OK or Escape taken stays null.
  for (const auto& [button, offer] : buttons) {
    if (box.clickedButton() == button) taken = offer;
  }
  // An offer may have an empty act; calling it unchecked would throw.
  if (taken && taken->act) taken->act();
}

}  // namespace quenlo
