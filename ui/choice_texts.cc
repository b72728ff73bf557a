/*
 * Turns the text of a control into conversion choices and back into text. Both reading paths work
 * on separate storage and assign to the caller's choices only once the whole text has parsed, so a
 * returned message means nothing has changed. Single-line choices go through the row RowOf gives,
 * while the label tables share ReadLines and differ in the parse and add functions they hand it.
 */
#include "ui/choice_texts.h"

#include <QStringList>

#include "engine/adif3_fields.h"
#include "engine/band_label_text.h"
#include "engine/band_reading.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Reads each line that is not blank with read_line; the first error, with
// its line's number, or none.
template <typename Label>
QString ReadLines(const QString& text, std::vector<Label>& labels,
                  std::optional<Label> (*parse)(std::string_view, std::string&),
                  void (*add)(std::vector<Label>&, Label)) {
  std::vector<Label> read;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty()) continue;
    std::string error;
    const std::optional<Label> label = parse(Utf8(line), error);
    if (!label) return QStringLiteral("Line %1: %2").arg(i + 1).arg(FromUtf8(error));
    add(read, *label);
  }
  // A text with only blank lines gets here with nothing read and so empties the table.
  labels = std::move(read);
  return {};
}

}  // namespace

QString ReadChoiceText(Choice choice, const QString& text, ConversionChoices& choices) {
  // A row reads into whole settings, so the choices are wrapped in default ones and only they are
  // copied back.
  ConversionSettings settings;
  settings.choices = choices;
  if (const std::optional<ChoiceError> error = RowOf(choice).read(Utf8(text.trimmed()), settings)) {
    // One arg call fills both places, so a "%2" typed by the user is not taken for a placeholder.
    return QStringLiteral("\"%1\" %2").arg(text.trimmed(), FromUtf8(error->expected));
  }
  choices = settings.choices;
  return {};
}

QString WriteChoiceText(Choice choice, const ConversionChoices& choices) {
  ConversionSettings settings;
  settings.choices = choices;
  return FromUtf8(RowOf(choice).write(settings));
}

QString ReadBandLabels(const QString& text, ConversionChoices& choices) {
  return ReadLines<BandLabel>(text, choices.bandLabels, ParseBandLabel, [](std::vector<BandLabel>& labels, BandLabel label) {
    AddBandLabel(labels, label.label, label.band);
  });
}

QString WriteBandLabels(const ConversionChoices& choices) {
  QStringList lines;
  for (const BandLabel& label : choices.bandLabels) lines << FromUtf8(FormatBandLabel(label));
  return lines.join(QLatin1Char('\n'));
}

QString ReadModeLabels(const QString& text, ConversionChoices& choices) {
  return ReadLines<ModeLabel>(text, choices.modeLabels, ParseModeLabel,
                              [](std::vector<ModeLabel>& labels, ModeLabel label) { labels.push_back(std::move(label)); });
}

QString WriteModeLabels(const ConversionChoices& choices) {
  QStringList lines;
  for (const ModeLabel& label : choices.modeLabels) lines << FromUtf8(FormatModeLabel(label));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace quenlo
