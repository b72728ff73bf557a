/*
 * Builds the choice controls from one table and moves values between them and ConversionChoices.
 * The constructor walks kChoiceControls and build makes the widgets of each row; show sets them
 * from the choices, and read gathers them back through the same rows. built_, text_problems_ and
 * shown_values_ run parallel to the table, so a row's place in it is its number throughout, also
 * in the edited signal. showing_ tells the program's own changes from the user's. Texts that can
 * be refused are checked on every change and again in show, and problem gives the first refusal.
 */
#include "ui/choice_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "ui/radio_group.h"
#include "ui/tab_to_chosen.h"
#include "ui/typed_text_validator.h"
#include "ui/unusable_tint.h"
#include "ui/window_look.h"

namespace quenlo {
namespace {

// Also the limit below which build takes away a typed box's text margins.
constexpr int kListHeight = 21;
// A caption left of its control, in the choice window.
constexpr int kCaptionWidth = 92;
constexpr int kCaptionGap = 4;

// The date as "from File" and "as below" choose it.
inline constexpr std::array<Named<bool>, 2> kDateSources = {{{"from File", true}, {"as below", false}}};

// With the list as a template argument, each instance is a plain function without parameters,
// which is what a table row holds in items. The names keep the order of the list, so an item's
// index in the control is the index of its value in Names.
template <const auto& Names>
QStringList NamesOf() {
  QStringList names;
  for (const auto& entry : Names) names << Latin1(entry.name);
  return names;
}

QStringList OffOn() { return {QStringLiteral("off"), QStringLiteral("on")}; }

// The index of the choice's value among Names.
template <auto Member, const auto& Names>
int IndexOf(const ConversionChoices& choices) {
  for (std::size_t i = 0; i < Names.size(); ++i) {
    if (Names[i].value == choices.*Member) return static_cast<int>(i);
  }
  // A value that is not in Names shows as the first entry, so the result is a usable index for any
  // list that is not empty.
  return 0;
}

// The index is not checked here. The caller must pass one within Names; read leaves out the -1 of
// a control with nothing selected.
template <auto Member, const auto& Names>
void SetIndexed(ConversionChoices& choices, int index) {
  choices.*Member = Names[static_cast<std::size_t>(index)].value;
}

// Gives a check box the same read and write shape as a list: 0 and 1 are also the places of "off"
// and "on" in OffOn.
template <auto Member>
int Flag(const ConversionChoices& choices) {
  return choices.*Member ? 1 : 0;
}

// Any index but 0 counts as on.
template <auto Member>
void SetFlag(ConversionChoices& choices, int on) {
  choices.*Member = on != 0;
}

// The colour of an enabled control's text; a disabled one keeps the grey of
// the style, so it looks disabled.
void SetTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette colors = widget->palette();
  colors.setColor(QPalette::Active, role, color);
  colors.setColor(QPalette::Inactive, role, color);
  widget->setPalette(colors);
}

}  // namespace

// An invalid QDate has 0 for year, month and day, which gives a day whose ok() is false.
std::chrono::year_month_day DayOf(const QDate& date) {
  return std::chrono::year_month_day{std::chrono::year(date.year()),
                                     std::chrono::month(static_cast<unsigned>(date.month())),
                                     std::chrono::day(static_cast<unsigned>(date.day()))};
}

// The month and day convert to unsigned only, hence the two casts. A day that does not exist, such
// as 30 February, gives an invalid QDate.
QDate DateOf(const std::chrono::year_month_day& day) {
  return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
               static_cast<int>(static_cast<unsigned>(day.day())));
}

// The order of the rows sets their numbers and the tab order, so moving one changes both. The kind
// decides which fields a row must have: lists, radio buttons and check boxes need items, read and
// write; typed texts need text; checked texts and text tables need readText and writeText; the
// date needs none, as show and read use fixedDate directly. A row without a group goes on the
// widget given as below. A width of 0 means the control takes its size hint. The array's count has
// to match the rows, since missing ones would be filled with empty rows.
const std::array<ChoiceControl, 24> kChoiceControls = {{
    {.kind = ChoiceKind::kRadioGroup,
     .name = "RadioGroup2",
     .group = "Time",
     .place = {256, 416, 73, 49},
     .caption = "Time Format",
     .tooltip = "How the time column is written",
     .items = NamesOf<kTimeFormats>,
     .read = IndexOf<&ConversionChoices::timeFormat, kTimeFormats>,
     .write = SetIndexed<&ConversionChoices::timeFormat, kTimeFormats>},
    {.kind = ChoiceKind::kRadioGroup,
     .name = "RadioGroup3",
     .group = "Frequency",
     .place = {24, 432, 73, 49},
     .caption = "Freq. format",
     .tooltip = "The unit of the frequency column",
     .items = NamesOf<kFrequencyUnits>,
     .read = IndexOf<&ConversionChoices::frequencyUnit, kFrequencyUnits>,
     .write = SetIndexed<&ConversionChoices::frequencyUnit, kFrequencyUnits>},
    {.kind = ChoiceKind::kList,
     .name = "ComboBox2",
     .group = "Band/Freq",
     .place = {16, 508, 89, kListHeight},
     .tooltip = "The band of every record, or from the band or frequency column",
     .items = NamesOf<kBandChoices>,
     .read = IndexOf<&ConversionChoices::bandChoice, kBandChoices>,
     .write = SetIndexed<&ConversionChoices::bandChoice, kBandChoices>},
    {.kind = ChoiceKind::kList,
     .name = "ComboBox1",
     .group = "Mode",
     .place = {688, 344, 113, kListHeight},
     .tooltip = "The mode of every record, or from the mode column",
     .items = NamesOf<kModeChoices>,
     .read = IndexOf<&ConversionChoices::modeChoice, kModeChoices>,
     .write = SetIndexed<&ConversionChoices::modeChoice, kModeChoices>},
    {.kind = ChoiceKind::kList,
     .name = "ComboBox4",
     .group = "Reports",
     .place = {360, 440, 89, kListHeight},
     .tooltip = "The report sent, from its column or 59/599 by the record's mode",
     .items = NamesOf<kReportChoices>,
     .read = IndexOf<&ConversionChoices::rstSentChoice, kReportChoices>,
     .write = SetIndexed<&ConversionChoices::rstSentChoice, kReportChoices>},
    {.kind = ChoiceKind::kList,
     .name = "ComboBox3",
     .group = "Reports",
     .place = {456, 440, 89, kListHeight},
     .tooltip = "The report received, from its column or 59/599 by the record's mode",
     .items = NamesOf<kReportChoices>,
     .read = IndexOf<&ConversionChoices::rstRcvdChoice, kReportChoices>,
     .write = SetIndexed<&ConversionChoices::rstRcvdChoice, kReportChoices>},
    {.kind = ChoiceKind::kRadioSet,
     .name = "DateSource",
     .group = "Date",
     .place = {136, 478, 0, 14},
     .tooltip = "The date from the day, month and year columns, or the date below for every record",
     .items = NamesOf<kDateSources>,
     .read = IndexOf<&ConversionChoices::dateFromFile, kDateSources>,
     .write = SetIndexed<&ConversionChoices::dateFromFile, kDateSources>,
     .buttons = {{{"RadioButton1", "from File", {136, 478}}, {"RadioButton2", "as below", {136, 492}}}}},
    {.kind = ChoiceKind::kDate,
     .name = "DateTimePicker1",
     .group = "Date",
     .place = {136, 510, 90, 21},
     .tooltip = "The date of every record when \"as below\" is chosen; picking one chooses it"},
    {.kind = ChoiceKind::kRadioSet,
     .name = "StxSource",
     .group = "STX",
     .place = {336, 488, 0, 15},
     .tooltip = "The sent exchange from its column, as typed, or both",
     .items = NamesOf<kStxSources>,
     .read = IndexOf<&ConversionChoices::stxSource, kStxSources>,
     .write = SetIndexed<&ConversionChoices::stxSource, kStxSources>,
     .buttons = {{{"RadioButton3", "from file", {336, 488}},
                  {"RadioButton4", "as typed:", {336, 504}},
                  {"RadioButton5", "from file + as typed", {336, 520}}}}},
    {.kind = ChoiceKind::kTypedText,
     .name = "Edit35",
     .group = "STX",
     .place = {400, 502, 57, 17},
     .tooltip = "The sent exchange of every record, in capitals",
     .text = &ConversionChoices::stxTyped,
     .capitals = true},
    {.kind = ChoiceKind::kCheckBox,
     .name = "CheckBox1",
     .group = "SRX",
     .place = {480, 528, 0, 17},
     .caption = "delete all spaces",
     .tooltip = "Remove every space from the received exchange",
     .items = OffOn,
     .read = Flag<&ConversionChoices::srxDeleteAllSpaces>,
     .write = SetFlag<&ConversionChoices::srxDeleteAllSpaces>},
    {.kind = ChoiceKind::kTypedText,
     .name = "Edit27",
     .group = "",
     .place = {568, 392, 241, 21},
     .tooltip = "Put in front of every record's comment",
     .text = &ConversionChoices::additionalComment},
    {.kind = ChoiceKind::kTypedText,
     .name = "Edit28",
     .group = "",
     .place = {568, 440, 161, 21},
     .tooltip = "The operator's call of every record",
     .text = &ConversionChoices::operatorCall},
    {.kind = ChoiceKind::kCheckBox,
     .name = "AsciiLetters",
     .group = "",
     .place = {600, 463, 0, 15},
     .caption = "ASCII letters only",
     .tooltip = "Write every value in plain ASCII letters (J\u00FCrgen as Jurgen, \u0141\u00F3d\u017A as Lodz), as "
                "ADIF files are defined; some services mangle anything else.",
     .items = OffOn,
     .read = Flag<&ConversionChoices::ascii>,
     .write = SetFlag<&ConversionChoices::ascii>},
    // The choice window's.
    {.kind = ChoiceKind::kList,
     .name = "RuleSet",
     .group = "Rules and output",
     .place = {112, 28, 110, kListHeight},
     .caption = "Rule set",
     .tooltip = "How the log's texts are read: wide reads every band and notation real logs use (70cm, 432, 14MHz, "
                "18:02:05, 5NN); classic only the original narrow rules",
     .items = NamesOf<kRuleSets>,
     .read = IndexOf<&ConversionChoices::rules, kRuleSets>,
     .write = SetIndexed<&ConversionChoices::rules, kRuleSets>},
    {.kind = ChoiceKind::kList,
     .name = "AdifForm",
     .group = "Rules and output",
     .place = {112, 52, 110, kListHeight},
     .caption = "ADIF form",
     .tooltip = "How records are written: ADIF 3 as Logbook of The World, Club Log, QRZ and loggers take them, or "
                "the classic records of earlier versions",
     .items = NamesOf<kAdifForms>,
     .read = IndexOf<&ConversionChoices::adifForm, kAdifForms>,
     .write = SetIndexed<&ConversionChoices::adifForm, kAdifForms>},
    {.kind = ChoiceKind::kList,
     .name = "OutputFormat",
     .group = "Rules and output",
     .place = {112, 76, 110, kListHeight},
     .caption = "File",
     .tooltip = "With ADIF 3: tagged text (.adi, ASCII letters only) or ADIF's XML form (.adx, keeping the log's "
                "letters in NAME_INTL, QTH_INTL and COMMENT_INTL)",
     .items = NamesOf<kOutputFormats>,
     .read = IndexOf<&ConversionChoices::outputFormat, kOutputFormats>,
     .write = SetIndexed<&ConversionChoices::outputFormat, kOutputFormats>},
    {.kind = ChoiceKind::kTypedText,
     .name = "StationCallsign",
     .group = "Own station",
     .place = {112, 136, 120, kListHeight},
     .caption = "Station call",
     .tooltip = "With ADIF 3: the call the station was on the air with (STATION_CALLSIGN) on every record; when "
                "empty, a Cabrillo log's CALLSIGN:",
     .text = &ConversionChoices::stationCallsign,
     .capitals = true},
    {.kind = ChoiceKind::kTypedText,
     .name = "MyGrid",
     .group = "Own station",
     .place = {112, 160, 120, kListHeight},
     .caption = "My locator",
     .tooltip = "With ADIF 3: the station's locator (MY_GRIDSQUARE) on every record; when empty, a Cabrillo log's "
                "GRID-LOCATOR:",
     .text = &ConversionChoices::myGrid,
     .capitals = true},
    {.kind = ChoiceKind::kCheckedText,
     .name = "DateFormat",
     .group = "Date and time",
     .place = {216, 220, 110, kListHeight},
     .caption = "Date format",
     .tooltip = "How the date column writes a date: YYYY, YY, MM, MON (a month's name), DD and the characters "
                "between them, such as DD.MM.YYYY or YYMMDD",
     .readText = ReadThroughTable<Choice::kDateFormat>,
     .writeText = WriteThroughTable<Choice::kDateFormat>},
    {.kind = ChoiceKind::kCheckedText,
     .name = "FixedYear",
     .group = "Date and time",
     .place = {216, 244, 60, kListHeight},
     .caption = "Fixed year",
     .tooltip = "The year of every date when the date format has none (MON DD), in four digits",
     .readText = ReadThroughTable<Choice::kFixedYear>,
     .writeText = WriteThroughTable<Choice::kFixedYear>},
    {.kind = ChoiceKind::kCheckedText,
     .name = "UtcOffset",
     .group = "Date and time",
     .place = {216, 268, 60, kListHeight},
     .caption = "UTC offset",
     .tooltip = "The log's times are local, this far ahead of UTC (+01:00 for CET, -05:00 for EST); UTC = local - "
                "offset, and the date rolls over with the time",
     .readText = ReadThroughTable<Choice::kUtcOffset>,
     .writeText = WriteThroughTable<Choice::kUtcOffset>},
    {.kind = ChoiceKind::kTextTable,
     .name = "BandLabels",
     .group = "Band labels",
     .place = {16, 344, 182, 112},
     .tooltip = "One LABEL=BAND a line, such as 70=70CM or UHF=70CM: the wide rules read LABEL in the band column "
                "as BAND before any other reading",
     .readText = ReadBandLabels,
     .writeText = WriteBandLabels},
    {.kind = ChoiceKind::kTextTable,
     .name = "ModeLabels",
     .group = "Mode labels",
     .place = {222, 344, 182, 112},
     .tooltip = "One LABEL=MODE or LABEL=MODE/SUBMODE a line, such as DG=FT8 or USB=SSB/USB: with ADIF 3 the log's "
                "LABEL is written as that ADIF mode",
     .readText = ReadModeLabels,
     .writeText = WriteModeLabels},
}};

ChoiceControls::ChoiceControls(QWidget* window, QWidget* below) : QObject(window) {
  // Sized for all rows and not just for those with a checked text, so that one row number fits
  // every array. The other kinds keep an empty problem.
  text_problems_.resize(kChoiceControls.size());
  shown_values_.resize(kChoiceControls.size());
  for (const ChoiceControl& row : kChoiceControls) {
    // The group boxes must exist in the window, with these object names, before this constructor
    // runs: findChild gives nullptr for a name it does not find, and the control would then have
    // no parent.
    QWidget* parent = row.group.empty() ? below : window->findChild<QGroupBox*>(Latin1(row.group));
    build(row, parent);
  }
}

void ChoiceControls::build(const ChoiceControl& row, QWidget* parent) {
  // The row is added to built_ only at the end of build, so the size now is this row's number. It
  // is captured by value because the slot runs long after build has returned.
  const auto edited = [this, row = static_cast<int>(built_.size())] {
    if (!showing_) emit this->edited(row);
  };
  Built built;
  switch (row.kind) {
    case ChoiceKind::kList: {
      auto* list = new QComboBox(parent);
      // Filled before the signal is connected, as adding the first item to an empty list selects
      // it and would report an edit.
      list->addItems(row.items());
      list->setEditable(false);
      // All entries show at once when the list drops down, without scrolling.
      list->setMaxVisibleItems(list->count());
      connect(list, &QComboBox::currentIndexChanged, this, edited);
      built.widget = list;
      break;
    }
    case ChoiceKind::kRadioGroup: {
      auto* group = new RadioGroup(Latin1(row.caption), row.items(), parent);
      connect(group, &RadioGroup::itemChanged, this, edited);
      built.widget = group;
      break;
    }
    case ChoiceKind::kRadioSet:
      for (const RadioPlace& button : row.buttons) {
        // A set may have fewer buttons than the array has places. The unused places must come
        // last: show and read take a button's position in built.radios as its index in the row's
        // items, and a gap would shift those after it.
        if (button.name.empty()) continue;
        // Each button gets its name, font, tooltip and place here, because the common code at the
        // end of build handles just the one widget of the other kinds.
        auto* radio = new QRadioButton(Latin1(button.text), parent);
        radio->setObjectName(Latin1(button.name));
        radio->setFont(WindowFont());
        radio->setToolTip(Latin1(row.tooltip));
        PlaceAtSizeHint(radio, button.place.x(), button.place.y(), row.place.height());
        // A change toggles two buttons, the one going off and the one going on. Reporting only the
        // second gives one edit for each choice.
        connect(radio, &QRadioButton::toggled, this, [edited](bool checked) {
          if (checked) edited();
        });
        built.radios << radio;
        tab_chain_ << radio;
      }
      TabToChosen(built.radios);
      break;
    case ChoiceKind::kCheckBox: {
      auto* box = new QCheckBox(Latin1(row.caption), parent);
      connect(box, &QCheckBox::toggled, this, edited);
      built.widget = box;
      break;
    }
    case ChoiceKind::kTypedText: {
      auto* box = new QLineEdit(parent);
      // The box is the validator's parent and deletes it. typed_boxes_ and validators_ grow
      // together, so equal positions belong to the same box.
      auto* validator = new TypedTextValidator(row.capitals, box);
      box->setValidator(validator);
      // A box as low as a marker box keeps all its height for the text.
      if (row.place.height() < kListHeight) box->setTextMargins(0, 0, 0, 0);
      connect(box, &QLineEdit::textChanged, this, edited);
      typed_boxes_.push_back(box);
      validators_.push_back(validator);
      built.widget = box;
      break;
    }
    case ChoiceKind::kDate: {
      date_ = new QDateEdit(parent);
      date_->setCalendarPopup(true);
      // The short form of the user's locale, with the whole year: a two-digit
      // year would be ambiguous when typed.
      QString format = QLocale().dateFormat(QLocale::ShortFormat);
      // Turns dd.MM.yy into dd.MM.yyyy. A format that has yyyy already must be left out, since
      // each of its two yy would be replaced and the year would grow to eight letters.
      if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
      date_->setDisplayFormat(format);
      SetTextColor(date_, QPalette::Text, kCaptionColor);
      // The date has a signal of its own and does not report its row through edited, so a listener
      // for edits has to connect to both.
      connect(date_, &QDateEdit::dateChanged, this, [this] {
        if (!showing_) emit dateEdited();
      });
      built.widget = date_;
      break;
    }
    case ChoiceKind::kCheckedText:
    case ChoiceKind::kTextTable: {
      // Same number as in edited, taken before the row joins built_.
      const std::size_t index = built_.size();
      const auto typed = [this, index, edited] {
        // The check comes first, so that a slot of edited that asks for problem gets the answer
        // for the new text. It also runs while show sets the text, when edited stays silent.
        checkText(index);
        edited();
      };
      if (row.kind == ChoiceKind::kCheckedText) {
        auto* box = new QLineEdit(parent);
        connect(box, &QLineEdit::textChanged, this, typed);
        built.widget = box;
      } else {
        auto* table = new QPlainTextEdit(parent);
        // Tab moves on to the next control, as in the other boxes, and does not put a tab
        // character into the table.
        table->setTabChangesFocus(true);
        // Each entry has its own line, so a long one scrolls sideways and is not broken into what
        // looks like two.
        table->setLineWrapMode(QPlainTextEdit::NoWrap);
        connect(table, &QPlainTextEdit::textChanged, this, typed);
        built.widget = table;
      }
      break;
    }
  }
  // Radio groups and check boxes are left out because they were given the caption when they were
  // made and show it themselves.
  if (!row.caption.empty() && row.kind != ChoiceKind::kRadioGroup && row.kind != ChoiceKind::kCheckBox) {
    auto* caption = new QLabel(Latin1(row.caption), parent);
    caption->setFont(WindowFont());
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption ends 4 pixels before its control: for a control at x = 112 it starts at 112 - 92
    // - 4 = 16. A captioned row therefore needs an x of at least 96 to keep its caption inside the
    // parent.
    Place(caption, row.place.x() - kCaptionWidth - kCaptionGap, row.place.y(), kCaptionWidth, row.place.height());
  }
  if (QWidget* widget = built.widget) {
    widget->setObjectName(Latin1(row.name));
    widget->setFont(WindowFont(kFontPixels, row.kind == ChoiceKind::kDate));
    widget->setToolTip(Latin1(row.tooltip));
    if (row.place.width() > 0) {
      Place(widget, row.place.x(), row.place.y(), row.place.width(), row.place.height());
    } else {
      PlaceAtSizeHint(widget, row.place.x(), row.place.y(), row.place.height());
    }
    if (auto* group = qobject_cast<RadioGroup*>(widget)) {
      // The buttons inside the group enter the tab chain in place of the group itself.
      for (QWidget* item : group->findChildren<QRadioButton*>()) tab_chain_ << item;
    } else {
      tab_chain_ << widget;
    }
  }
  // Added for every kind, also for a radio set, which has no widget of its own. Leaving one out
  // would shift the numbers of all later rows.
  built_.push_back(built);
}

void ChoiceControls::show(const ConversionChoices& choices) {
  // Setting a widget sends the same signals as a user's edit, and showing_ keeps those from being
  // reported. The old value is put back at the end, so a show called within another does not
  // switch reporting on too early.
  const bool was_showing = std::exchange(showing_, true);
  for (std::size_t i = 0; i < kChoiceControls.size(); ++i) {
    const ChoiceControl& row = kChoiceControls[i];
    const Built& built = built_[i];
    switch (row.kind) {
      case ChoiceKind::kList:
        static_cast<QComboBox*>(built.widget)->setCurrentIndex(row.read(choices));
        break;
      case ChoiceKind::kRadioGroup:
        static_cast<RadioGroup*>(built.widget)->setItemIndex(row.read(choices));
        break;
      case ChoiceKind::kRadioSet:
        // Checking one button unchecks the others, as Qt makes radio buttons with the same parent
        // exclusive by default. Two sets would therefore disturb each other in one group box.
        built.radios[row.read(choices)]->setChecked(true);
        break;
      case ChoiceKind::kCheckBox:
        static_cast<QCheckBox*>(built.widget)->setChecked(row.read(choices) != 0);
        break;
      case ChoiceKind::kTypedText: {
        auto* box = static_cast<QLineEdit*>(built.widget);
        const std::string& text = choices.*row.text;
        const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        // setText moves the cursor to the end and clears the selection and the undo history, so a
        // box that already has the text is left alone. Otherwise a show during typing would throw
        // the cursor about.
        if (box->text() != shown) box->setText(shown);
        break;
      }
      case ChoiceKind::kDate:
        if (date_->date() != DateOf(choices.fixedDate)) date_->setDate(DateOf(choices.fixedDate));
        break;
      case ChoiceKind::kCheckedText:
      case ChoiceKind::kTextTable: {
        // A text that reads as the choices hold them stays as typed ("+1:00"
        // is "+01:00"), and so does a refused one while its choice is
        // unchanged: the user is still correcting it. Any other is replaced.
        const QString shown = row.writeText(choices);
        // A copy of the choices into which the box's text is read. If it still equals choices
        // afterwards, the text means what is already chosen, however it is spelt.
        ConversionChoices typed = choices;
        const bool same = row.readText(textOf(i), typed).isEmpty() && typed == choices;
        // shown_values_ has the text of the choice from the show before, so this must be worked
        // out before the next line replaces it. With a refused text in the box and the choice
        // still at +01:00, both are equal and the text stays; once the choice becomes -05:00 they
        // differ and the box is overwritten.
        const bool correcting = !text_problems_[i].isEmpty() && shown_values_[i] == shown;
        shown_values_[i] = shown;
        if (!same && !correcting) {
          if (auto* box = qobject_cast<QLineEdit*>(built.widget)) {
            box->setText(shown);
          } else {
            static_cast<QPlainTextEdit*>(built.widget)->setPlainText(shown);
          }
        }
        // Needed even though a changed text is checked through its signal: a text left as it was
        // sends none, and neither does an empty box set to an empty text.
        checkText(i);
        break;
      }
    }
  }
  showing_ = was_showing;
}

// base is a copy to fill in. Whatever has no control, or has one without a usable value, comes
// back as it was passed in.
ConversionChoices ChoiceControls::read(ConversionChoices base) const {
  for (std::size_t i = 0; i < kChoiceControls.size(); ++i) {
    const ChoiceControl& row = kChoiceControls[i];
    const Built& built = built_[i];
    switch (row.kind) {
      case ChoiceKind::kList:
        // The index is -1 when nothing is selected. SetIndexed would turn that into a huge
        // position, so the choice in base is kept.
        if (const int index = static_cast<QComboBox*>(built.widget)->currentIndex(); index >= 0) row.write(base, index);
        break;
      case ChoiceKind::kRadioGroup:
        if (const int index = static_cast<RadioGroup*>(built.widget)->itemIndex(); index >= 0) row.write(base, index);
        break;
      case ChoiceKind::kRadioSet:
        for (int index = 0; index < built.radios.size(); ++index) {
          // With no button checked nothing is written, and base keeps its value.
          if (built.radios[index]->isChecked()) row.write(base, index);
        }
        break;
      case ChoiceKind::kCheckBox:
        row.write(base, static_cast<QCheckBox*>(built.widget)->isChecked() ? 1 : 0);
        break;
      case ChoiceKind::kTypedText:
        // Stored as UTF-8, which is how show reads it back.
        base.*row.text = static_cast<QLineEdit*>(built.widget)->text().toUtf8().toStdString();
        break;
      case ChoiceKind::kDate:
        base.fixedDate = DayOf(date_->date());
        break;
      case ChoiceKind::kCheckedText:
      case ChoiceKind::kTextTable:
        // A refused text leaves the choice as it was.
        (void)row.readText(textOf(i), base);
        break;
    }
  }
  return base;
}

// For rows of checked texts and text tables only: whatever is not a QLineEdit is cast to
// QPlainTextEdit without a test.
QString ChoiceControls::textOf(std::size_t row) const {
  QWidget* widget = built_[row].widget;
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
  return static_cast<const QPlainTextEdit*>(widget)->toPlainText();
}

void ChoiceControls::checkText(std::size_t row) {
  // Only the message of readText matters here, so the value it reads goes into choices that are
  // thrown away. The real ones change when read is called.
  ConversionChoices scratch;
  // An empty message means the text was accepted. It is stored on every check, so correcting a
  // text also clears its old problem.
  text_problems_[row] = kChoiceControls[row].readText(textOf(row), scratch);
  ShowUnusable(built_[row].widget, text_problems_[row], Latin1(kChoiceControls[row].tooltip));
}

QString ChoiceControls::problem() const {
  for (std::size_t i = 0; i < kChoiceControls.size(); ++i) {
    // Just the rows with a checked text ever have a message. The first in table order is returned,
    // and the next one appears when that is corrected.
    if (text_problems_[i].isEmpty()) continue;
    const ChoiceControl& row = kChoiceControls[i];
    // The label tables have no caption, so their group names them, as in "Band labels: " followed
    // by the message.
    const std::string_view name = row.caption.empty() ? row.group : row.caption;
    return QStringLiteral("%1: %2").arg(Latin1(name), text_problems_[i]);
  }
  return {};
}

}  // namespace quenlo
