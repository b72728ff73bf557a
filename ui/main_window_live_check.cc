// The live check: the count of good and bad lines, the current line's
// record and the way from one bad line to the next.
#include <QLabel>

#include "engine/choices.h"
#include "ui/background_count.h"
#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/record_panel.h"
#include "ui/record_text.h"
#include "ui/settings_model.h"
#include "ui/unused_columns.h"
#include "ui/window_text.h"

namespace quenlo {

// Walks kFields in order and returns the first marking that cannot be used, or nullopt when there
// is none. showCount shows its short `why` in the count label; convert refuses the run with its
// full `message`.
std::optional<MainWindow::UnusableMarking> MainWindow::firstUnusableMarking(
    const ConversionSettings& settings) const {
  for (const FieldRow& row : kFields) {
    // A field whose column the choices leave unread cannot hold up a run, however badly it is
    // marked.
    if (!ColumnIsRead(row.field, settings.choices)) continue;
    if (settings.source.type == SourceType::kFixed) {
      const ColumnRange& range = settings.columns[row.field];
      if (ColumnIsUnusable(range)) {
        return UnusableMarking{ColumnText(row.field, range), UnusableColumnMessage(row.field, range)};
      }
      // In a log of fixed columns the typed references are not looked at, so text left over in
      // them raises no complaint.
      continue;
    }
    const QString text = QString::fromStdString(model_->state().referenceTexts[row.field]);
    // Empty text means the field is simply unmarked; only text that gave no reference is reported.
    if (!text.isEmpty() && !settings.references[row.field]) {
      return UnusableMarking{UnusableReferenceText(row.field, text), UnusableReferenceMessage(row.field, text)};
    }
  }
  return std::nullopt;
}

// The order of the checks decides which message wins: an unusable marking, then a typed text the
// encoding objects to, then no lines, then settings still incomplete, and only then the tally.
void MainWindow::showCount() {
  const ConversionSettings& settings = live_.settings();
  if (const std::optional<UnusableMarking> unusable = firstUnusableMarking(settings)) {
    ShowElided(count_label_, unusable->why, true);
    return;
  }
  if (const std::optional<Encoding> encoding = logEncoding()) {
    if (const std::string typed = TypedTextsMessage(settings.choices, *encoding); !typed.empty()) {
      ShowElided(count_label_, FromUtf8(typed), true);
      return;
    }
  }
  if (preview_->lines().empty()) {
    ShowElided(count_label_, QString(), false);
    return;
  }
  if (!live_.active()) {
    ShowElided(count_label_, QStringLiteral("Not checked yet: ") + FromEngine(live_.missing()), false);
    return;
  }
  const BackgroundCount::Tally& tally = count_->tally();
  QString text;
  if (tally.complete) {
    text = QStringLiteral("%1 lines: %2 good, %3 bad").arg(tally.total).arg(tally.good).arg(tally.bad);
    if (tally.bad > 0) text += QStringLiteral(" (F8: next bad)");
  } else {
    text = QStringLiteral("Checking %1 lines: %2 good, %3 bad so far").arg(tally.total).arg(tally.good).arg(tally.bad);
  }
  ShowElided(count_label_, text, false);
}

// Shows the current line's record in the label and, when it is visible, the panel. layOut calls
// this when the panel appears, since a hidden panel is not kept up to date.
void MainWindow::showCurrentLine() {
  const LoadedLines& lines = preview_->lines();
  if (lines.empty()) {
    ShowElided(line_label_, QString(), false);
    record_panel_->showNote(QStringLiteral("Choose the log with \"Source file\"; its lines show above."));
    return;
  }
  if (!live_.active()) {
    ShowElided(line_label_, QString(), false);
    record_panel_->showNote(QStringLiteral("Each line's record shows here as soon as every column a run needs is "
                                           "marked. Still missing: ") +
                            FromEngine(live_.missing()));
    return;
  }
  const std::size_t index = preview_->currentLine();
  const std::string_view line = preview_->lineText(index);
  // Relies on the active() check above: the result is dereferenced without a test of its own.
  const LineRecord& record = *live_.convert(line);
  const LineLayout& layout = preview_->layout();
  // Captures the layout by reference and the line as a view, so it is for use within this call
  // only.
  const PlaceNames places = [&layout, line](const Span& span) { return layout.placeOf(line, span); };
  ShowElided(line_label_, RecordSummary(index + 1, record, layout.encoding(), places), !record.recordValid());
  // Laid out as rich text, the record is the dearest part of a marker's move.
  if (record_panel_->isVisibleTo(this)) record_panel_->showRecord(index + 1, record, layout.encoding(), places);
}

// Searches from the current line and wraps round. Does nothing while the check is inactive or no
// log is loaded.
void MainWindow::jumpToBadLine(bool forward) {
  const LoadedLines& lines = preview_->lines();
  if (!live_.active() || lines.empty()) return;
  const std::size_t from = preview_->currentLine();
  std::optional<std::size_t> found;
  if (count_->tally().complete) {
    found = count_->nextBadLine(from, forward);
  } else {
    // The count is still working: look line by line, going round the end.
    for (std::size_t step = 1; step <= lines.size() && !found; ++step) {
      const std::size_t line = forward ? (from + step) % lines.size() : (from + lines.size() - step) % lines.size();
      if (!live_.convert(preview_->lineText(line))->recordValid()) found = line;
    }
  }
  if (!found) {
    ShowElided(line_label_, QStringLiteral("No line is bad."), false);
    return;
  }
  preview_->setCurrentLine(*found);
  showCurrentLine();
}

}  // namespace quenlo
