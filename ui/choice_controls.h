#ifndef QUENLO_UI_CHOICE_CONTROLS_H_
#define QUENLO_UI_CHOICE_CONTROLS_H_

#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/choices.h"
#include "engine/conversion_settings.h"
#include "ui/choice_texts.h"

class QDate;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace quenlo {

class TypedTextValidator;

enum class ChoiceKind {
  kList,        // a drop-down list of the choice's names
  kRadioGroup,  // a captioned group of radio buttons
  kRadioSet,    // radio buttons that stand on their own in a field's group
  kCheckBox,
  kTypedText,   // a text typed for every record, in UTF-8
  kDate,        // the fixed date
  kCheckedText,  // one line read by readText, tinted with its error
  kTextTable,    // lines read by readText, tinted with its error
};

// One radio button of a set: its name, its caption and where it stands.
struct RadioPlace {
  std::string_view name;
  std::string_view text;
  QPoint place;  // window coordinates; the button is as wide as its caption
};

// One control of a choice: what it is, where it stands (in the coordinates
// of its window, inside the group of that caption, or below the groups) and
// how it reads and writes its choice. The window builds, shows and reads
// every choice from this table, so a new choice is one row here.
struct ChoiceControl {
  ChoiceKind kind;
  std::string_view name;  // the control's name; a radio set's buttons have their own
  std::string_view group;
  QRect place;
  // Of a radio group or check box; a list or a text of the choice window
  // has it left of itself.
  std::string_view caption = {};
  std::string_view tooltip = {};
  // A list, radio group, set or check box: its items, and which of them the
  // choices hold (a check box's items are off and on).
  QStringList (*items)() = nullptr;
  int (*read)(const ConversionChoices&) = nullptr;
  void (*write)(ConversionChoices&, int) = nullptr;
  std::array<RadioPlace, 3> buttons = {};  // a radio set's, the unused ones without a name
  // A typed text: its choice, and whether its letters are capitals.
  std::optional<Choice> typed = std::nullopt;
  bool capitals = false;
  // A checked text or a table: how its text is read and shown.
  ChoiceTextReader readText = nullptr;
  ChoiceTextWriter writeText = nullptr;
};

// The date picker's date as the settings hold it, and back.
[[nodiscard]] std::chrono::year_month_day DayOf(const QDate& date);
[[nodiscard]] QDate DateOf(const std::chrono::year_month_day& day);

// In the order Tab reaches them.
extern const std::array<ChoiceControl, 24> kChoiceControls;

// The window's choice controls, built from kChoiceControls. They show what
// they are given and report each change the user makes; what they show is
// held by the window's settings model.
class ChoiceControls final : public QObject {
  Q_OBJECT

 public:
  // Builds each control in its group of window (found by its caption), or
  // in below.
  ChoiceControls(QWidget* window, QWidget* below);

  void show(const ConversionChoices& choices);
  // The choices as the controls show them, the rest taken from base.
  [[nodiscard]] ConversionChoices read(ConversionChoices base) const;

  [[nodiscard]] QDateEdit* datePicker() const { return date_; }
  [[nodiscard]] const std::vector<QLineEdit*>& typedBoxes() const { return typed_boxes_; }
  [[nodiscard]] const std::vector<TypedTextValidator*>& typedValidators() const { return validators_; }
  [[nodiscard]] QList<QWidget*> tabChain() const { return tab_chain_; }
  // Why a checked text or a table cannot be used, naming it; empty when
  // every one can. A run waits until none is left.
  [[nodiscard]] QString problem() const;

 signals:
  // The user changed a choice (the date picker's date: dateEdited); row,
  // the choice's row in kChoiceControls.
  void edited(int row);
  void dateEdited();

 private:
  void build(const ChoiceControl& row, QWidget* parent);
  // The text of a checked text or a table; checkText keeps its error
  // (empty: none) and tints it on the control.
  [[nodiscard]] QString textOf(std::size_t row) const;
  void checkText(std::size_t row);

  // Each row's control, or a radio set's buttons, in kChoiceControls order.
  struct Built {
    QWidget* widget = nullptr;
    QList<QRadioButton*> radios;
  };
  std::vector<Built> built_;
  // By row, for checked texts and tables: the error of each text, and the
  // value last shown.
  std::vector<QString> text_problems_;
  std::vector<QString> shown_values_;
  std::vector<QLineEdit*> typed_boxes_;
  std::vector<TypedTextValidator*> validators_;
  QList<QWidget*> tab_chain_;
  QDateEdit* date_ = nullptr;
  // Set while the controls are shown, when their changes are no user's.
  bool showing_ = false;
};

}  // namespace quenlo

#endif  // QUENLO_UI_CHOICE_CONTROLS_H_
