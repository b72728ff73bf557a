// "Detect columns": the loaded log's layout found for the user, marked on
// the preview and its ruler for the user to check before "Go!".
#include <QLineEdit>
#include <QStringList>
#include <array>
#include <cstdint>


#include "engine/detect/layout_detection.h"
#include "engine/line_reader.h"
#include "ui/busy_cursor.h"
#include "ui/line_preview.h"
#include "ui/log_content.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"
#include "ui/offer_bar.h"
#include "ui/settings_history.h"

namespace quenlo {
namespace {

// Copies the choices named by Members.
template <auto... Members>
void Keep(ConversionChoices& to, const ConversionChoices& from) {
  ((to.*Members = from.*Members), ...);
}

constexpr std::uint32_t FieldBits(std::initializer_list<Field> fields) {
  std::uint32_t bits = 0;
  for (const Field field : fields) bits |= 1u << static_cast<unsigned>(field);
  return bits;
}

// A choice of the user's that a detection keeps, unless the log was found
// to hold what it stands for: a column of one of the fields, or the choice
// itself read from a column.
struct KeptChoice {
  void (*keep)(ConversionChoices& to, const ConversionChoices& from);
  std::uint32_t unlessFound = 0;
  std::optional<DetectedField> DetectedLayout::*unlessDetected = nullptr;
};

// What the user typed (the texts, ASCII letters) stays, and so does a fixed
// choice the log gave no column for: a date, band, mode or report picked by
// hand still holds.
constexpr std::array<KeptChoice, 10> kKeptChoices = {{
    {Keep<&ConversionChoices::stxTyped>},
    {Keep<&ConversionChoices::additionalComment>},
    {Keep<&ConversionChoices::ascii>},
    {Keep<&ConversionChoices::operatorCall>, 0, &DetectedLayout::operatorCall},
    {Keep<&ConversionChoices::dateFromFile, &ConversionChoices::fixedDate>,
     FieldBits({Field::kDay, Field::kMonth, Field::kYear})},
    {Keep<&ConversionChoices::bandChoice>, FieldBits({Field::kBand, Field::kFrequency}), &DetectedLayout::fixedBand},
    {Keep<&ConversionChoices::modeChoice>, FieldBits({Field::kMode})},
    {Keep<&ConversionChoices::rstSentChoice>, FieldBits({Field::kRstSent})},
    {Keep<&ConversionChoices::rstRcvdChoice>, FieldBits({Field::kRstRcvd})},
    {Keep<&ConversionChoices::stxSource>, FieldBits({Field::kStx})},
}};

bool Replaced(const KeptChoice& choice, const DetectedLayout& detected) {
  if (choice.unlessDetected && detected.*choice.unlessDetected) return true;
  for (const FieldRow& row : kFields) {
    if ((choice.unlessFound & FieldBits({row.field})) != 0 && detected.fields[row.field]) return true;
  }
  return false;
}

// The detected layout in place of the current settings, with the source
// path, the chosen encoding and the kept choices of the current ones.
ConversionSettings WithDetected(const ConversionSettings& current, const DetectedLayout& detected) {
  ConversionSettings settings = detected.settings;
  settings.sourcePath = current.sourcePath;
  settings.source.encoding = current.source.encoding;
  for (const KeptChoice& choice : kKeptChoices) {
    if (!Replaced(choice, detected)) choice.keep(settings.choices, current.choices);
  }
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
  qsizetype found = 0;
  for (const FieldRow& row : kFields) found += detected.fields[row.field] ? 1 : 0;
  offer_->offer(QStringLiteral("Columns detected: %1 fields. Check them on the ruler.").arg(found),
                QStringLiteral("Keep"), QStringLiteral("Undo"), nullptr, [this] { history_->undo(); });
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
  presenter_->showInformation(DetectionReport(detected));
}

}  // namespace quenlo
