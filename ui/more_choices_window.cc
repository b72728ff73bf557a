/*
 * Builds the frame of the window of more choices: a fixed-size, non-modal dialog with five empty
 * captioned groups and a Close button. Other code finds a group by its object name, which equals
 * its caption, and fills it.
 */
#include "ui/more_choices_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <array>

#include "ui/window_look.h"

namespace quenlo {
namespace {

constexpr QSize kSize(420, 504);
constexpr int kCaptionPixels = 12;

struct GroupPlace {
  const char* caption;  // and the name the tables find it by
  QRect place;
};
// The marker table's outerGroup uses "Date and time" too, so changing that caption means changing
// both. Places are in window coordinates; the lower pair spans 8 to 206 and 214 to 412.
constexpr std::array<GroupPlace, 5> kGroups = {{
    {"Rules and output", {8, 8, 404, 100}},
    {"Own station", {8, 116, 404, 76}},
    {"Date and time", {8, 200, 404, 116}},
    {"Band labels", {8, 324, 198, 140}},
    {"Mode labels", {214, 324, 198, 140}},
}};

}  // namespace

MoreChoicesWindow::MoreChoicesWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("MoreChoices"));
  setWindowTitle(QStringLiteral("More choices"));
  setModal(false);
  setFont(WindowFont());
  setFixedSize(kSize);
  for (const GroupPlace& group : kGroups) {
    auto* box = new QGroupBox(QString::fromLatin1(group.caption), this);
    box->setObjectName(box->title());
    box->setFont(WindowFont(kCaptionPixels, true));
    box->setGeometry(group.place);
  }
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseMoreChoices"));
  close->setToolTip(QStringLiteral("Close this window; the choices stay as they are"));
  // Eight pixels from the right and bottom edges: 420 - 8 - 75 = 337 and 504 - 8 - 25 = 471, just
  // below the groups ending at 464.
  close->setGeometry(kSize.width() - 8 - 75, kSize.height() - 8 - 25, 75, 25);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

}  // namespace quenlo
