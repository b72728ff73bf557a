#ifndef QUENLO_UI_CHOICE_TEXTS_H_
#define QUENLO_UI_CHOICE_TEXTS_H_

#include <QString>

#include "engine/choices.h"
#include "engine/conversion_settings.h"

namespace quenlo {

// Choices the window takes as typed text (a UTC offset, a date format, a
// table of band labels), read and written by the readers the command line
// and layout files use, so a text is refused for the same reason with the
// same words. A reader sets its choice and gives an empty text, or leaves
// the choices as they were and says what is wrong.
using ChoiceTextReader = QString (*)(const QString& text, ConversionChoices& choices);
using ChoiceTextWriter = QString (*)(const ConversionChoices& choices);

// One line, read through the choice's row of the table of choices.
[[nodiscard]] QString ReadChoiceText(Choice choice, const QString& text, ConversionChoices& choices);
[[nodiscard]] QString WriteChoiceText(Choice choice, const ConversionChoices& choices);
template <Choice C>
QString ReadThroughTable(const QString& text, ConversionChoices& choices) {
  return ReadChoiceText(C, text, choices);
}
template <Choice C>
QString WriteThroughTable(const ConversionChoices& choices) {
  return WriteChoiceText(C, choices);
}

// One label a line, LABEL=BAND or LABEL=MODE[/SUBMODE]; blank lines are
// skipped, and an error names its line.
[[nodiscard]] QString ReadBandLabels(const QString& text, ConversionChoices& choices);
[[nodiscard]] QString WriteBandLabels(const ConversionChoices& choices);
[[nodiscard]] QString ReadModeLabels(const QString& text, ConversionChoices& choices);
[[nodiscard]] QString WriteModeLabels(const ConversionChoices& choices);

}  // namespace quenlo

#endif  // QUENLO_UI_CHOICE_TEXTS_H_
