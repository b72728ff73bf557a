// "Detect columns": the loaded log's layout found for the user, marked on
// the preview and its ruler for the user to check before "Go!".
#include <QLineEdit>
#include <QStringList>

#include "engine/choices.h"
#include "engine/detect/layout_detection.h"
#include "engine/detect/missing_fields.h"
#include "engine/line_reader.h"
#include "ui/busy_cursor.h"
#include "ui/line_preview.h"
#include "ui/log_content.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"
#include "ui/offer_bar.h"
#include "ui/pointer_slider.h"
#include "ui/settings_history.h"

namespace quenlo {
namespace {

// The detected layout in place of the current settings; the choices a
// detection keeps (what the user typed, a fixed choice the log gave no
// column for) stay as the user left them.
ConversionSettings WithDetected(const ConversionSettings& current, const DetectedLayout& detected) {
  ConversionSettings settings = detected.settings;
  settings.sourcePath = current.sourcePath;
  FieldArray<bool> found;
  for (const FieldRow& row : kFields) found[row.field] = detected.fields[row.field].has_value();
  KeepChoicesOverDetection(current, found, settings);
  // The label tables the user wrote stay, but for band labels the
  // detection proposes for the log's own band column.
  if (settings.choices.bandLabels.empty()) settings.choices.bandLabels = current.choices.bandLabels;
  if (settings.choices.modeLabels.empty()) settings.choices.modeLabels = current.choices.modeLabels;
  return settings;
}

// What a run needs that was not found, and what the user can do: mark the
// likeliest column (the pointer stands on the first) or give one value for
// every record.
QString NeededReport(const DetectedLayout& detected) {
  QString report;
  bool pointed = false;
  for (const MissingField& need : MissingFields(detected)) {
    QString what = QString::fromStdString(need.what);
    if (!what.isEmpty()) what[0] = what[0].toUpper();
    report += QStringLiteral("\n\n%1 was not found, and \"Go!\" needs it: ").arg(what);
    if (need.column) {
      const DetectedColumn& column = detected.columns[*need.column];
      const bool here = !pointed && column.range.start;
      pointed = pointed || here;
      report += QStringLiteral("the likeliest column%1 holds %2")
                    .arg(here ? QStringLiteral(", where the pointer stands,") : QString(),
                         QString::fromStdString(column.holds));
      if (!column.unmarkedBecause.empty()) {
        report += QStringLiteral("; it was left out because %1").arg(QString::fromStdString(column.unmarkedBecause));
      }
      report += QStringLiteral(". Mark it");
    } else {
      report += QStringLiteral("no column holds it. Mark its column");
    }
    report += need.fixedWillDo ? QStringLiteral(", or choose one for every record.") : QStringLiteral(".");
  }
  return report;
}

// The column the pointer goes to: the likeliest for the first field a run
// needs that was not found, where it stands in fixed columns.
std::optional<int> NeededColumnStart(const DetectedLayout& detected) {
  for (const MissingField& need : MissingFields(detected)) {
    if (!need.column) continue;
    const ColumnRange& range = detected.columns[*need.column].range;
    if (range.start) return static_cast<int>(*range.start);
  }
  return std::nullopt;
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
  if (detected.choices[Choice::kOperator]) report += QStringLiteral("\nThe station's own call goes into \"Operator\".");
  if (!missing.isEmpty()) {
    report += QStringLiteral("\nNot found, so not marked: %1.").arg(missing.join(QStringLiteral(", ")));
  }
  report += NeededReport(detected);
  report += QStringLiteral("\n\nCheck the marked columns on the ruler, correct any, then press \"Go!\".");
  return report;
}

}  // namespace

void MainWindow::offerDetection() {
  const std::shared_ptr<const LoadedLines> lines = preview_->sharedLines();
  const std::optional<Encoding> encoding = logEncoding();
  if (!lines || lines->size() == 0 || !encoding) return;
  DetectedLayout detected;
  {
    const BusyCursor busy;
    LoadedLines::Cursor cursor(*lines);
    detected = DetectLayout(cursor, *encoding);
  }
  if (detected.contactLines == 0) return;
  applyLayout(WithDetected(conversionSettings(), detected));
  // The detection is a step of its own before it is offered.
  history_->settle();
  qsizetype found = 0;
  for (const FieldRow& row : kFields) found += detected.fields[row.field] ? 1 : 0;
  QStringList needed;
  for (const MissingField& need : MissingFields(detected)) needed << QString::fromStdString(need.what);
  const std::optional<int> start = NeededColumnStart(detected);
  if (start) pointer_->setValue(*start);
  QString check = QStringLiteral("Check them on the ruler.");
  if (!needed.isEmpty()) {
    check = QStringLiteral("Not found: %1; %2")
                .arg(needed.join(QStringLiteral(", ")),
                     start ? QStringLiteral("the pointer stands on the likeliest column.")
                           : QStringLiteral("mark the columns or choose one value for every record."));
  }
  offer_->offer(QStringLiteral("Columns detected: %1 fields. %2").arg(found).arg(check), QStringLiteral("Keep"),
                QStringLiteral("Undo"), nullptr, [this] { history_->undo(); });
}

void MainWindow::detectColumns() {
  const std::shared_ptr<const LoadedLines> lines = preview_->sharedLines();
  const std::optional<Encoding> encoding = logEncoding();
  if (!lines || lines->size() == 0 || !encoding) {
    presenter_->showError(QStringLiteral("Open a log with \"Source file\" first; then its columns can be detected."));
    return;
  }
  if (const std::optional<QString> message = ContentMessage(ContentOf(*lines), source_box_->text())) {
    presenter_->showError(*message);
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
  if (const std::optional<int> start = NeededColumnStart(detected)) pointer_->setValue(*start);
  presenter_->showInformation(DetectionReport(detected));
}

}  // namespace quenlo
