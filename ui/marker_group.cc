/*
 * Builds one field's buttons and boxes from its row of the marker table, places them by fixed
 * pixel arithmetic and turns clicks and text changes into signals that carry the field. Values
 * come in through showColumns and showReference; changes go out as markWanted, boundaryTyped and
 * referenceTyped, a boundary being parsed to a number or to nothing first. The boundary boxes and
 * the reference box share one place, and setSeparated decides which are visible; hidden ones keep
 * their text.
 */
#include "ui/marker_group.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui/record_text.h"
#include "ui/unusable_tint.h"
#include "ui/window_look.h"

namespace quenlo {
namespace {

constexpr int kMarkerHeight = 17;
constexpr int kMarkerWidth = 33;
constexpr int kWideMarkerWidth = 49;
constexpr int kMarkerLeft = 8;
constexpr int kMarkerGap = 7;
constexpr int kWideMarkerGap = 15;
constexpr int kMarkerBoxGap = 2;
// Top of the marker buttons below a group's caption.
constexpr int kMarkersTopInMain = 20;
constexpr int kMarkersTopInInner = 19;
// The most digits a typed boundary may have.
constexpr int kBoundaryDigits = 5;
// The most characters a typed field reference may have ("12[10:14]").
constexpr int kReferenceLength = 16;

// A click leaves the focus where it was (the preview), so the arrow keys go
// on moving the pointer; Tab still reaches the button.
QPushButton* MakeButton(QWidget* parent, std::string_view name, const QString& text, const QString& hint) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(Latin1(name));
  button->setFont(WindowFont(kFontPixels, true));
  button->setFocusPolicy(Qt::TabFocus);
  button->setToolTip(hint);
  return button;
}

// The validator has to match the whole text, so allowed must also accept the empty string and
// every partly typed value. The box owns the validator and deletes it.
QLineEdit* MakeBox(QWidget* parent, const QString& name, const QString& allowed) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setFont(WindowFont());
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), box));
  box->setTextMargins(0, 0, 0, 0);
  return box;
}

// An empty box fails to parse and gives nullopt, so a cleared boundary stays distinct from a typed
// "0".
std::optional<std::size_t> Boundary(const QString& text) {
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  if (!ok) return std::nullopt;
  return static_cast<std::size_t>(value);
}

QString BoundaryText(const std::optional<std::size_t>& boundary) {
  return boundary ? QString::number(*boundary) : QString();
}

}  // namespace

// Keeps a reference to marker, which the signal lambdas read later, so the row must outlive the
// group; rows of kMarkerFields do. inner only moves the controls up by one pixel.
MarkerGroup::MarkerGroup(const MarkerField& marker, bool inner, QWidget* parent)
    : QGroupBox(Latin1(marker.caption()), parent), marker_(marker) {
  const int width = marker.wide ? kWideMarkerWidth : kMarkerWidth;
  const int left = kMarkerLeft;
  // A normal group puts the second column at 8 + 33 + 7 = 48, ending at 81 of the group's 89
  // pixels; a wide one puts it at 8 + 49 + 15 = 72.
  const int right = left + width + (marker.wide ? kWideMarkerGap : kMarkerGap);
  const int top = inner ? kMarkersTopInInner : kMarkersTopInMain;
  const int box_top = top + kMarkerHeight + kMarkerBoxGap;
  const QString caption = Latin1(marker.caption());
  const QString key = QString(QLatin1Char(marker.key));

  start_button_ = MakeButton(this, marker.startButton, QStringLiteral(">"),
                             QStringLiteral("%1 start at the pointer, or the dragged columns (Alt+%2)").arg(caption, key));
  end_button_ = MakeButton(this, marker.endButton, QStringLiteral("<"),
                           QStringLiteral("%1 end at the pointer, or the dragged columns (Alt+Shift+%2)").arg(caption, key));
  start_button_->setGeometry(left, top, width, kMarkerHeight);
  end_button_->setGeometry(right, top, marker.wide ? width + 1 : width, kMarkerHeight);

  const QString digits = QStringLiteral("\\d{0,%1}").arg(kBoundaryDigits);
  start_box_ = MakeBox(this, Latin1(marker.startBox), digits);
  end_box_ = MakeBox(this, Latin1(marker.endBox), digits);
  start_box_->setGeometry(left, box_top, width, kMarkerHeight);
  end_box_->setGeometry(right, box_top, width, kMarkerHeight);

  // "4", "7-10", "4[0:4]": over the two boxes, which words or CSV do not use.
  reference_box_ = MakeBox(this, QStringLiteral("%1Reference").arg(Latin1(RowOf(marker.field).key)),
                           QStringLiteral("[0-9:\\[\\]-]{0,%1}").arg(kReferenceLength));
  reference_box_->setAlignment(Qt::AlignHCenter);
  reference_box_->setToolTip(ReferenceHint(marker.field));
  // QRect::right() is the last pixel inside the box, hence the + 1: a normal group gives 80 + 1 -
  // 8 = 73 pixels, exactly the span of both boxes and their gap.
  reference_box_->setGeometry(left, box_top, end_box_->geometry().right() + 1 - left, kMarkerHeight);
  // Until setSeparated is called, the group stands as for fixed columns.
  reference_box_->hide();

  connect(start_button_, &QPushButton::clicked, this, [this] { emit markWanted(marker_.field, true); });
  connect(end_button_, &QPushButton::clicked, this, [this] { emit markWanted(marker_.field, false); });
  // textChanged reports clearing and pasting too, so an emptied box sends nullopt rather than
  // leaving the old boundary in force.
  connect(start_box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { emit boundaryTyped(marker_.field, true, Boundary(text)); });
  connect(end_box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { emit boundaryTyped(marker_.field, false, Boundary(text)); });
  connect(reference_box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { emit referenceTyped(marker_.field, text); });
}

void MarkerGroup::showColumns(const ColumnRange& range, const QString& why) {
  SetText(start_box_, BoundaryText(range.start));
  SetText(end_box_, BoundaryText(range.end));
  // The reason concerns the range as a whole, so both boxes get it, whichever end is at fault.
  for (QLineEdit* box : {start_box_, end_box_}) ShowUnusable(box, why);
}

void MarkerGroup::showReference(const std::string& text, const QString& why, const QString& description) {
  SetText(reference_box_, QString::fromStdString(text));
  // Without a description the tooltip falls back to the field's general hint, as set at
  // construction.
  ShowUnusable(reference_box_, why, description.isEmpty() ? ReferenceHint(marker_.field) : description);
}

void MarkerGroup::setSeparated(bool separated) {
  start_box_->setVisible(!separated);
  end_box_->setVisible(!separated);
  reference_box_->setVisible(separated);
}

// Lists all three boxes whatever the mode; Qt passes over hidden widgets when Tab is pressed, so
// the chain need not be rebuilt after setSeparated.
QList<QWidget*> MarkerGroup::tabChain() const {
  return {start_button_, end_button_, start_box_, end_box_, reference_box_};
}

}  // namespace quenlo
