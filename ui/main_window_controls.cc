// Builds the window's controls at their places. Places are in window
// coordinates, as the layout is drawn; each control is put into its group
// with the group's own offset taken off.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <map>
#include <vector>

#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/pointer_slider.h"
#include "ui/radio_group.h"
#include "ui/record_panel.h"
#include "ui/record_text.h"
#include "ui/source_type_window.h"
#include "ui/tab_to_chosen.h"
#include "ui/typed_text_validator.h"

namespace quenlo {
namespace {

constexpr char kFontFamily[] = "Liberation Sans";
constexpr int kFontPixels = 11;
constexpr int kCaptionPixels = 13;
constexpr int kGoPixels = 16;
const QColor kCaptionColor(0, 0, 128);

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
constexpr int kListHeight = 21;
// The field groups and the commands below the preview, which keep their
// size and move down as the window grows.
constexpr QRect kLowerBlock(0, 276, 821, 287);
// The most digits a typed boundary may have.
constexpr int kBoundaryDigits = 5;
// The most characters a typed field reference may have ("12[10:14]").
constexpr int kReferenceLength = 16;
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

QString Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QFont WindowFont(int pixels = kFontPixels, bool bold = false) {
  QFont font(kFontFamily);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// The colour of an enabled control's text; a disabled one keeps the grey of
// the style, so it looks disabled.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette colors = widget->palette();
  colors.setColor(QPalette::Active, role, color);
  colors.setColor(QPalette::Inactive, role, color);
  widget->setPalette(colors);
}

// Puts widget at a place given in window coordinates.
void Place(QWidget* widget, int x, int y, int width, int height) {
  const QPoint origin = widget->parentWidget()->mapTo(widget->window(), QPoint(0, 0));
  widget->setGeometry(x - origin.x(), y - origin.y(), width, height);
}

void PlaceAtSizeHint(QWidget* widget, int x, int y, int height) {
  Place(widget, x, y, widget->sizeHint().width(), height);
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
QGroupBox* MakeGroup(QWidget* parent, std::string_view caption, const QRect& place, bool inner, QStyle* captions) {
  auto* group = new QGroupBox(Text(caption), parent);
  group->setObjectName(Text(caption));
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

// Filled by the marker buttons, or typed: a boundary number.
QLineEdit* MakeMarkerBox(QWidget* parent, int number) {
  auto* box = Make<QLineEdit>(parent, QStringLiteral("Edit%1").arg(number));
  box->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(kBoundaryDigits)), box));
  box->setTextMargins(0, 0, 0, 0);
  return box;
}

// A field reference, filled by the marker buttons or typed: "4", "7-10",
// "4[0:4]". It covers the field's start and end boxes, which a log of words
// or CSV does not use.
QLineEdit* MakeReferenceBox(QWidget* parent, const MarkerField& field, const QRect& place) {
  const std::string_view key = RowOf(field.field).key;
  auto* box = Make<QLineEdit>(parent, QStringLiteral("%1Reference").arg(Text(key)));
  box->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[0-9:\\[\\]-]{0,%1}").arg(kReferenceLength)), box));
  box->setTextMargins(0, 0, 0, 0);
  box->setAlignment(Qt::AlignHCenter);
  box->setToolTip(ReferenceHint(field.field));
  box->setGeometry(place);
  box->hide();
  return box;
}

// A click leaves the focus where it was (the preview), so the arrow keys go
// on moving the pointer; Tab still reaches the button.
QPushButton* MakeMarkerButton(QWidget* parent, int number, const QString& text, const QString& hint) {
  auto* button = Make<QPushButton>(parent, QStringLiteral("Button%1").arg(number), WindowFont(kFontPixels, true));
  button->setText(text);
  button->setFocusPolicy(Qt::TabFocus);
  button->setToolTip(hint);
  return button;
}

template <typename T, std::size_t N>
QComboBox* MakeList(QWidget* parent, const QString& name, const std::array<Named<T>, N>& items) {
  auto* list = Make<QComboBox>(parent, name);
  for (const Named<T>& item : items) list->addItem(Text(item.name));
  list->setEditable(false);
  list->setMaxVisibleItems(static_cast<int>(items.size()));
  return list;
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
  buildMarkerGroups();
  buildChoices();
  buildCommands();
  buildLiveCheck();
  source_type_ = new SourceTypeWindow(this);
  for (const Hint& hint : kHints) {
    if (auto* control = findChild<QWidget*>(Text(hint.control))) control->setToolTip(Text(hint.text));
  }
  setTabChain();
}

// Tab goes from the lines to the choices, the typed texts and the commands,
// and only then through the sixty marker buttons and boxes, which the keys
// Alt+letter reach at once.
void MainWindow::setTabChain() {
  std::vector<QWidget*> chain = {edit(2), button(1), source_type_button_, pointer_, preview_};
  for (RadioGroup* group : {time_format_, frequency_unit_}) {
    for (QWidget* item : group->findChildren<QRadioButton*>()) chain.push_back(item);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{band_choice_, mode_choice_, rst_sent_choice_,
                                                          rst_rcvd_choice_, date_from_file_, date_as_below_,
                                                          fixed_date_}) {
    chain.push_back(control);
  }
  for (QWidget* source : stx_source_) chain.push_back(source);
  for (QWidget* control : {static_cast<QWidget*>(edit(35)), static_cast<QWidget*>(srx_delete_spaces_),
                           static_cast<QWidget*>(edit(27)), static_cast<QWidget*>(edit(28)),
                           static_cast<QWidget*>(ascii_letters_)}) {
    chain.push_back(control);
  }
  for (int number : {2, 31, 27, 28}) chain.push_back(button(number));
  for (const MarkerField& field : kMarkerFields) {
    chain.insert(chain.end(), {button(field.startButton), button(field.endButton), edit(field.startBox),
                               edit(field.endBox), referenceBox(field.field)});
  }
  chain.push_back(edit(1));
  for (std::size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::buildTop() {
  auto* pointer_label = Make<QLabel>(this, QStringLiteral("Label1"));
  pointer_label->setText(QStringLiteral("Pointer position"));
  PlaceAtSizeHint(pointer_label, 8, 0, 16);
  edits_[1] = Make<QLineEdit>(this, QStringLiteral("Edit1"));
  Place(edits_[1], 8, 16, 81, 21);

  progress_ = Make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
  progress_->setTextVisible(false);
  Place(progress_, 104, 16, 321, 21);

  auto* source_label = Make<QLabel>(this, QStringLiteral("Label2"));
  source_label->setText(QStringLiteral("Source file"));
  PlaceAtSizeHint(source_label, 440, 0, 16);
  edits_[2] = Make<QLineEdit>(this, QStringLiteral("Edit2"));
  Place(edits_[2], 440, 16, 281, 21);
  buttons_[1] = Make<QPushButton>(this, QStringLiteral("Button1"));
  buttons_[1]->setText(QStringLiteral("Source file"));
  Place(buttons_[1], 736, 16, 75, 25);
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
}

void MainWindow::buildMarkerGroups() {
  auto* captions = new CaptionStyle;
  captions->setParent(this);
  std::map<std::string_view, QGroupBox*> outer_groups;
  for (const auto& [caption, place] : {std::pair{"Band/Freq", QRect(8, 280, 105, 273)},
                                       std::pair{"Date", QRect(128, 280, 105, 273)},
                                       std::pair{"Reports", QRect(352, 360, 201, 113)}}) {
    outer_groups[caption] = MakeGroup(lower_, caption, place, false, captions);
  }
  for (const MarkerField& field : kMarkerFields) {
    const bool inner = !field.outerGroup.empty();
    QWidget* parent = inner ? static_cast<QWidget*>(outer_groups.at(field.outerGroup)) : lower_;
    QGroupBox* group = MakeGroup(parent, field.caption(), field.place, inner, captions);
    const int width = field.wide ? kWideMarkerWidth : kMarkerWidth;
    const int left = kMarkerLeft;
    const int right = left + width + (field.wide ? kWideMarkerGap : kMarkerGap);
    const int top = inner ? kMarkersTopInInner : kMarkersTopInMain;
    const int box_top = top + kMarkerHeight + kMarkerBoxGap;

    const QString caption = Text(field.caption());
    const QString key = QString(QLatin1Char(field.key));
    buttons_[static_cast<std::size_t>(field.startButton)] = MakeMarkerButton(
        group, field.startButton, QStringLiteral(">"),
        QStringLiteral("%1 start at the pointer, or the dragged columns (Alt+%2)").arg(caption, key));
    buttons_[static_cast<std::size_t>(field.endButton)] = MakeMarkerButton(
        group, field.endButton, QStringLiteral("<"),
        QStringLiteral("%1 end at the pointer, or the dragged columns (Alt+Shift+%2)").arg(caption, key));
    button(field.startButton)->setGeometry(left, top, width, kMarkerHeight);
    button(field.endButton)->setGeometry(right, top, field.wide ? width + 1 : width, kMarkerHeight);

    edits_[static_cast<std::size_t>(field.startBox)] = MakeMarkerBox(group, field.startBox);
    edits_[static_cast<std::size_t>(field.endBox)] = MakeMarkerBox(group, field.endBox);
    edit(field.startBox)->setGeometry(left, box_top, width, kMarkerHeight);
    edit(field.endBox)->setGeometry(right, box_top, width, kMarkerHeight);
    references_[field.field] = MakeReferenceBox(
        group, field, QRect(left, box_top, edit(field.endBox)->geometry().right() + 1 - left, kMarkerHeight));
  }
  // The date column has no marker yet: its reference stays empty and hidden.
  references_[Field::kDate] = new QLineEdit(lower_);
  references_[Field::kDate]->hide();
}

void MainWindow::buildChoices() {
  frequency_unit_ = new RadioGroup(QStringLiteral("Freq. format"), {QStringLiteral("MHz"), QStringLiteral("kHz")},
                                   findChild<QGroupBox*>(QStringLiteral("Frequency")));
  frequency_unit_->setObjectName(QStringLiteral("RadioGroup3"));
  frequency_unit_->setFont(WindowFont());
  Place(frequency_unit_, 24, 432, 73, 49);
  band_choice_ = MakeList(findChild<QGroupBox*>(QStringLiteral("Band/Freq")), QStringLiteral("ComboBox2"), kBandChoices);
  Place(band_choice_, 16, 508, 89, kListHeight);

  auto* date = findChild<QGroupBox*>(QStringLiteral("Date"));
  date_from_file_ = Make<QRadioButton>(date, QStringLiteral("RadioButton1"));
  date_from_file_->setText(QStringLiteral("from File"));
  PlaceAtSizeHint(date_from_file_, 136, 478, 14);
  date_as_below_ = Make<QRadioButton>(date, QStringLiteral("RadioButton2"));
  date_as_below_->setText(QStringLiteral("as below"));
  PlaceAtSizeHint(date_as_below_, 136, 492, 14);
  QFont date_font = WindowFont(kFontPixels, true);
  fixed_date_ = Make<QDateEdit>(date, QStringLiteral("DateTimePicker1"), date_font);
  fixed_date_->setCalendarPopup(true);
  // The short form of the user's locale, with the whole year: a two-digit
  // year would be ambiguous when typed.
  QString date_format = QLocale().dateFormat(QLocale::ShortFormat);
  if (!date_format.contains(QStringLiteral("yyyy"))) date_format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  fixed_date_->setDisplayFormat(date_format);
  SetTextColor(fixed_date_, QPalette::Text, kCaptionColor);
  Place(fixed_date_, 136, 510, 90, 21);

  time_format_ = new RadioGroup(QStringLiteral("Time Format"), {QStringLiteral("hhmm"), QStringLiteral("hh:mm")},
                                findChild<QGroupBox*>(QStringLiteral("Time")));
  time_format_->setObjectName(QStringLiteral("RadioGroup2"));
  time_format_->setFont(WindowFont());
  Place(time_format_, 256, 416, 73, 49);

  auto* stx = findChild<QGroupBox*>(QStringLiteral("STX"));
  const std::array<std::pair<const char*, int>, 3> stx_sources = {
      {{"from file", 488}, {"as typed:", 504}, {"from file + as typed", 520}}};
  for (std::size_t i = 0; i < stx_sources.size(); ++i) {
    stx_source_[i] = Make<QRadioButton>(stx, QStringLiteral("RadioButton%1").arg(3 + i));
    stx_source_[i]->setText(QString::fromLatin1(stx_sources[i].first));
    PlaceAtSizeHint(stx_source_[i], 336, stx_sources[i].second, 15);
  }
  TabToChosen({date_from_file_, date_as_below_});
  TabToChosen({stx_source_[0], stx_source_[1], stx_source_[2]});
  edits_[35] = Make<QLineEdit>(stx, QStringLiteral("Edit35"));
  typed_validators_[0] = new TypedTextValidator(true, edits_[35]);
  edits_[35]->setValidator(typed_validators_[0]);
  edits_[35]->setTextMargins(0, 0, 0, 0);
  Place(edits_[35], 400, 502, 57, 17);

  auto* reports = findChild<QGroupBox*>(QStringLiteral("Reports"));
  rst_sent_choice_ = MakeList(reports, QStringLiteral("ComboBox4"), kReportChoices);
  Place(rst_sent_choice_, 360, 440, 89, kListHeight);
  rst_rcvd_choice_ = MakeList(reports, QStringLiteral("ComboBox3"), kReportChoices);
  Place(rst_rcvd_choice_, 456, 440, 89, kListHeight);

  srx_delete_spaces_ = Make<QCheckBox>(findChild<QGroupBox*>(QStringLiteral("SRX")), QStringLiteral("CheckBox1"));
  srx_delete_spaces_->setText(QStringLiteral("delete all spaces"));
  PlaceAtSizeHint(srx_delete_spaces_, 480, 528, 17);

  mode_choice_ = MakeList(findChild<QGroupBox*>(QStringLiteral("Mode")), QStringLiteral("ComboBox1"), kModeChoices);
  Place(mode_choice_, 688, 344, 113, kListHeight);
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
  for (int number : {27, 28}) {
    edits_[static_cast<std::size_t>(number)] = Make<QLineEdit>(lower_, QStringLiteral("Edit%1").arg(number));
    typed_validators_[static_cast<std::size_t>(number - 26)] = new TypedTextValidator(false, edit(number));
    edit(number)->setValidator(typed_validators_[static_cast<std::size_t>(number - 26)]);
  }
  Place(edit(27), 568, 392, 241, 21);
  Place(edit(28), 568, 440, 161, 21);
  // Below the operator, over "Go!": how every value is written.
  ascii_letters_ = Make<QCheckBox>(lower_, QStringLiteral("AsciiLetters"));
  ascii_letters_->setText(QStringLiteral("ASCII letters only"));
  ascii_letters_->setToolTip(QStringLiteral("Write every value in plain ASCII letters (J\u00FCrgen as Jurgen, "
                                            "\u0141\u00F3d\u017A as Lodz), as ADIF files are defined; some "
                                            "services mangle anything else."));
  PlaceAtSizeHint(ascii_letters_, 600, 463, 15);

  struct Command {
    int number;
    const char* text;
    QRect place;
  };
  for (const Command& command : {Command{31, "Help", {744, 440, 65, 21}}, Command{2, "Go!", {600, 480, 129, 73}},
                                 Command{27, "Clear all sets", {744, 480, 65, 33}},
                                 Command{28, "Exit", {744, 520, 65, 33}}}) {
    auto* control = Make<QPushButton>(lower_, QStringLiteral("Button%1").arg(command.number));
    control->setText(QString::fromLatin1(command.text));
    Place(control, command.place.x(), command.place.y(), command.place.width(), command.place.height());
    buttons_[static_cast<std::size_t>(command.number)] = control;
  }
  button(2)->setFont(WindowFont(kGoPixels, true));
  SetTextColor(button(2), QPalette::ButtonText, kCaptionColor);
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
