// Builds the window's controls at their places. Places are in window
// coordinates, as the layout is drawn; each control is put into its group
// with the group's own offset taken off.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <map>
#include <vector>

#include "ui/choice_controls.h"
#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/marker_group.h"
#include "ui/more_choices_window.h"
#include "ui/offer_bar.h"
#include "ui/pointer_slider.h"
#include "ui/record_panel.h"
#include "ui/source_type_window.h"
#include "ui/window_look.h"

namespace quenlo {
namespace {

constexpr int kCaptionPixels = 13;
constexpr int kGoPixels = 16;
// The field groups and the commands below the preview, which keep their
// size and move down as the window grows.
constexpr QRect kLowerBlock(0, 276, 821, 287);
// The row of the labels above the source box.
constexpr int kLabelRowHeight = 16;
constexpr int kSourceRight = 811;

struct Hint {
  std::string_view control;
  std::string_view text;
};
// Shown when the mouse rests on a date group or button.
constexpr std::array<Hint, 6> kHints = {{
    {"Day", "1 or 2 digits"},
    {"Month", "2 digits or 3 letters"},
    {"Year", "Last 2 digits"},
    {"Button18", "Month start"},
    {"Button20", "Year start"},
    {"Button19", "Year end"},
}};

// The colour of an enabled control's text; a disabled one keeps the grey of
// the style, so it looks disabled.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette colors = widget->palette();
  colors.setColor(QPalette::Active, role, color);
  colors.setColor(QPalette::Inactive, role, color);
  widget->setPalette(colors);
}

// Navy group captions; set on each group alone, so the controls inside keep
// the window's colours.
class CaptionStyle final : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
      QStyleOptionGroupBox navy = *group;
      navy.textColor = kCaptionColor;
      navy.palette.setColor(QPalette::WindowText, kCaptionColor);
      QProxyStyle::drawComplexControl(control, &navy, painter, widget);
      return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
};

// Group captions are bold; a group of the window itself stands on the light
// face colour. The controls inside keep the window's own font.
QGroupBox* ShapeGroup(QGroupBox* group, const QRect& place, bool inner, QStyle* captions,
                      std::string_view name = {}) {
  group->setObjectName(name.empty() ? group->title() : Latin1(name));
  group->setFont(WindowFont(inner ? kFontPixels : kCaptionPixels, true));
  group->setStyle(captions);
  if (!inner) {
    QPalette colors = group->palette();
    colors.setColor(QPalette::Window, colors.color(QPalette::Midlight));
    group->setPalette(colors);
    group->setAutoFillBackground(true);
  }
  Place(group, place.x(), place.y(), place.width(), place.height());
  return group;
}

template <typename Control>
Control* Make(QWidget* parent, const QString& name, const QFont& font = WindowFont()) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  control->setFont(font);
  return control;
}

}  // namespace

void MainWindow::buildControls() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quenlo Converter"));
  setFont(WindowFont());
  lower_ = new QWidget(this);
  lower_->setObjectName(QStringLiteral("FieldGroups"));
  lower_->setGeometry(kLowerBlock);
  buildTop();
  more_choices_ = new MoreChoicesWindow(this);
  buildMarkerGroups();
  choices_ = new ChoiceControls(this, lower_);
  buildCommands();
  buildLiveCheck();
  source_type_ = new SourceTypeWindow(this);
  for (const Hint& hint : kHints) {
    if (auto* control = findChild<QWidget*>(Latin1(hint.control))) control->setToolTip(Latin1(hint.text));
  }
  setTabChain();
}

// Tab goes from the lines to the choices, the typed texts and the commands,
// and only then through the sixty marker buttons and boxes, which the keys
// Alt+letter reach at once.
void MainWindow::setTabChain() {
  QList<QWidget*> chain = {source_box_, source_button_, source_type_button_, pointer_, preview_};
  chain << choices_->tabChain();
  chain << QList<QWidget*>{go_button_, more_button_, help_button_, clear_button_, exit_button_};
  for (const MarkerField& marker : kMarkerFields) chain << markers_[marker.field]->tabChain();
  chain << pointer_box_;
  // The window of more choices keeps its own order.
  chain.removeIf([this](const QWidget* control) { return control->window() != this; });
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::buildTop() {
  auto* pointer_label = Make<QLabel>(this, QStringLiteral("Label1"));
  pointer_label->setText(QStringLiteral("Pointer position"));
  PlaceAtSizeHint(pointer_label, 8, 0, 16);
  pointer_box_ = Make<QLineEdit>(this, QStringLiteral("Edit1"));
  pointer_box_->setToolTip(QStringLiteral("The pointer's place: the characters left of it"));
  Place(pointer_box_, 8, 16, 81, 21);

  progress_ = Make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
  progress_->setTextVisible(false);
  Place(progress_, 104, 16, 321, 21);

  auto* source_label = Make<QLabel>(this, QStringLiteral("Label2"));
  source_label->setText(QStringLiteral("Source file"));
  PlaceAtSizeHint(source_label, 440, 0, 16);
  source_box_ = Make<QLineEdit>(this, QStringLiteral("Edit2"));
  source_box_->setToolTip(QStringLiteral("The log to convert; its outputs are written beside it"));
  Place(source_box_, 440, 16, 281, 21);
  source_button_ = Make<QPushButton>(this, QStringLiteral("Button1"));
  source_button_->setText(QStringLiteral("Source file"));
  source_button_->setToolTip(QStringLiteral("Choose the log and show its lines"));
  Place(source_button_, 736, 16, 75, 25);
  // Right of the label, as far as the source button reaches: how the log is
  // cut and read, and the way to the source-type window.
  source_type_button_ = Make<QToolButton>(this, QStringLiteral("SourceTypeButton"));
  source_type_button_->setAutoRaise(true);
  source_type_button_->setToolTip(QStringLiteral("Fixed columns, words or CSV, the line prefix and the encoding "
                                                 "(Ctrl+T, or a right click on the lines)"));
  source_type_button_->setGeometry(kSourceRight - 200, 0, 200, kLabelRowHeight);

  pointer_ = Make<PointerSlider>(this, QStringLiteral("TrackBar1"));
  pointer_->setSingleStep(1);
  pointer_->setPageStep(1);
  pointer_->setTickInterval(1);
  pointer_->setTickPosition(QSlider::TicksBelow);
  Place(pointer_, 0, 48, 823, 45);

  // In front of the lower edge of the track bar.
  preview_ = new LinePreview(this);
  preview_->setObjectName(QStringLiteral("ListBox1"));
  Place(preview_, 4, 74, 813, 196);
  preview_->raise();
  offer_ = new OfferBar(preview_);
}

void MainWindow::buildMarkerGroups() {
  auto* captions = new CaptionStyle;
  captions->setParent(this);
  std::map<std::string_view, QGroupBox*> outer_groups;
  for (const auto& [caption, place] : {std::pair{"Band/Freq", QRect(8, 280, 105, 273)},
                                       std::pair{"Date", QRect(128, 280, 105, 273)},
                                       std::pair{"Reports", QRect(352, 360, 201, 113)}}) {
    outer_groups[caption] = ShapeGroup(new QGroupBox(QString::fromLatin1(caption), lower_), place, false, captions);
  }
  for (const MarkerField& marker : kMarkerFields) {
    const bool inner = !marker.outerGroup.empty();
    QWidget* parent = lower_;
    if (inner) {
      // A group of the window, or of the window of more choices.
      const auto outer = outer_groups.find(marker.outerGroup);
      parent = outer != outer_groups.end() ? outer->second : more_choices_->findChild<QGroupBox*>(Latin1(marker.outerGroup));
    }
    auto* group = new MarkerGroup(marker, inner, parent);
    ShapeGroup(group, marker.place, inner, captions, marker.groupName);
    markers_[marker.field] = group;
  }
}

void MainWindow::buildCommands() {
  const QFont bold = WindowFont(kFontPixels, true);
  for (const auto& [name, text, y] : {std::tuple{"Label5", "Additional comment", 366},
                                      std::tuple{"Label3", "for all records", 376},
                                      std::tuple{"Label4", "Operator", 424}}) {
    auto* label = Make<QLabel>(lower_, QString::fromLatin1(name), bold);
    label->setText(QString::fromLatin1(text));
    PlaceAtSizeHint(label, 568, y, 14);
  }

  struct Command {
    QPushButton* MainWindow::*control;
    const char* name;
    const char* text;
    QRect place;
    const char* tooltip;
  };
  for (const Command& command : {
           Command{&MainWindow::more_button_, "MoreChoicesButton", "More...", {744, 416, 65, 21},
                   "The rule set, ADIF form and file, own station, date column, UTC offset and band and mode labels "
                   "(Ctrl+M)"},
           Command{&MainWindow::help_button_, "Button31", "Help", {744, 440, 65, 21}, "How to mark a log and convert it"},
           Command{&MainWindow::go_button_, "Button2", "Go!", {600, 480, 129, 73},
                   "Convert the log into an ADIF file; bad lines go to a .bad file (Ctrl+Return)"},
           Command{&MainWindow::clear_button_, "Button27", "Clear all sets", {744, 480, 65, 33},
                   "Remove every marked column and typed text; the choices stay"},
           Command{&MainWindow::exit_button_, "Button28", "Exit", {744, 520, 65, 33}, "Close the window"}}) {
    auto* control = Make<QPushButton>(lower_, QString::fromLatin1(command.name));
    control->setText(QString::fromLatin1(command.text));
    control->setToolTip(QString::fromLatin1(command.tooltip));
    Place(control, command.place.x(), command.place.y(), command.place.width(), command.place.height());
    this->*command.control = control;
  }
  go_button_->setFont(WindowFont(kGoPixels, true));
  go_button_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  SetTextColor(go_button_, QPalette::ButtonText, kCaptionColor);
}

// The live count above the progress bar's place, the current line's record
// in that place (the bar covers it during a run), and the record panel that
// a larger window shows.
void MainWindow::buildLiveCheck() {
  count_label_ = Make<QLabel>(this, QStringLiteral("LineCount"));
  Place(count_label_, 104, 0, 321, 16);
  line_label_ = Make<QLabel>(this, QStringLiteral("LineRecord"));
  Place(line_label_, 104, 16, 321, 21);
  progress_->raise();
  record_panel_ = new RecordPanel(this);
  record_panel_->hide();
}

}  // namespace quenlo
