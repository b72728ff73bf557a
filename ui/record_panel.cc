/*
 * Shows either the rich text that RecordHtml() builds or a plain note, each replacing what was
 * there.
 */
#include "ui/record_panel.h"

#include "ui/record_text.h"

namespace quenlo {

RecordPanel::RecordPanel(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("RecordPanel"));
  setOpenLinks(false);
  setFocusPolicy(Qt::ClickFocus);
}

void RecordPanel::showRecord(std::size_t lineNumber, const LineRecord& record, Encoding encoding,
                             const PlaceNames& places) {
  setHtml(RecordHtml(lineNumber, record, encoding, places));
}

// Set as plain text, so markup characters in a note show as themselves.
void RecordPanel::showNote(const QString& note) { setPlainText(note); }

}  // namespace quenlo
