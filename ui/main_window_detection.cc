// "Detect columns": the loaded log's layout found for the user, marked on
// the preview and its ruler for the user to check before "Go!".
#include <QStringList>

#include "engine/detect/layout_detection.h"
#include "engine/line_reader.h"
#include "ui/busy_cursor.h"
#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace quenlo {
namespace {

bool Found(const DetectedLayout& detected, std::initializer_list<Field> fields) {
  for (const Field field : fields) {
    if (detected.fields[field]) return true;
  }
  return false;
}

// The detected layout in place of the current settings. What the user typed
// (the texts, ASCII letters, the encoding) stays, and so does a fixed choice
// the log gave no column for: a date, band, mode or report picked by hand
// still holds.
ConversionSettings WithDetected(const ConversionSettings& current, const DetectedLayout& detected) {
  ConversionSettings settings = detected.settings;
  settings.sourcePath = current.sourcePath;
  settings.source.encoding = current.source.encoding;
  ConversionChoices& choices = settings.choices;
  const ConversionChoices& before = current.choices;
  choices.stxTyped = before.stxTyped;
  choices.additionalComment = before.additionalComment;
  choices.ascii = before.ascii;
  if (!detected.operatorCall) choices.operatorCall = before.operatorCall;
  if (!Found(detected, {Field::kDay, Field::kMonth, Field::kYear})) {
    choices.dateFromFile = before.dateFromFile;
    choices.fixedDate = before.fixedDate;
  }
  if (!Found(detected, {Field::kBand, Field::kFrequency}) && !detected.fixedBand) {
    choices.bandChoice = before.bandChoice;
  }
  if (!Found(detected, {Field::kMode})) choices.modeChoice = before.modeChoice;
  if (!Found(detected, {Field::kRstSent})) choices.rstSentChoice = before.rstSentChoice;
  if (!Found(detected, {Field::kRstRcvd})) choices.rstRcvdChoice = before.rstRcvdChoice;
  if (!Found(detected, {Field::kStx})) choices.stxSource = before.stxSource;
  return settings;
}

// What was found, for the user to check.
QString DetectionReport(const DetectedLayout& detected) {
  QStringList found;
  QStringList missing;
  for (const FieldRow& row : kFields) {
    (detected.fields[row.field] ? found : missing) << QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size()));
  }
  QString report = QStringLiteral("Found %1 of %2 fields in %3 contact lines (%4): %5.")
                       .arg(found.size())
                       .arg(kFields.size())
                       .arg(detected.contactLines)
                       .arg(QString::fromStdString(detected.contactRule), found.join(QStringLiteral(", ")));
  if (detected.operatorCall) report += QStringLiteral("\nThe station's own call goes into \"Operator\".");
  if (!missing.isEmpty()) {
    report += QStringLiteral("\nNot found, so not marked: %1.").arg(missing.join(QStringLiteral(", ")));
  }
  report += QStringLiteral("\n\nCheck the marked columns on the ruler, correct any, then press \"Go!\".");
  return report;
}

}  // namespace

void MainWindow::detectColumns() {
  const std::shared_ptr<const LoadedLines> lines = preview_->sharedLines();
  const std::optional<Encoding> encoding = logEncoding();
  if (!lines || lines->size() == 0 || !encoding) {
    presenter_->showError(QStringLiteral("Open a log with \"Source file\" first; then its columns can be detected."));
    return;
  }
  DetectedLayout detected;
  {
    const BusyCursor busy;
    LoadedLines::Cursor cursor(*lines);
    detected = DetectLayout(cursor, *encoding);
  }
  if (detected.contactLines == 0) {
    presenter_->showError(QStringLiteral("No line of the log looks like a contact, so no columns were detected. "
                                         "Mark them by hand."));
    return;
  }
  applyLayout(WithDetected(conversionSettings(), detected));
  presenter_->showInformation(DetectionReport(detected));
}

}  // namespace quenlo
