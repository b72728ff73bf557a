#ifndef QUENLO_UI_RECORD_PANEL_H_
#define QUENLO_UI_RECORD_PANEL_H_

#include <QTextBrowser>
#include <cstddef>

#include "engine/line_record.h"
#include "ui/record_text.h"

namespace quenlo {

// The record the current line converts into, each field named in the
// colour of its column, or every reason why the line is bad, with the
// field and the columns it names. Shown where the window has room for it.
class RecordPanel final : public QTextBrowser {
  Q_OBJECT

 public:
  explicit RecordPanel(QWidget* parent = nullptr);

  // Line numbers count from 1; values are in the log's encoding.
  void showRecord(std::size_t lineNumber, const LineRecord& record, Encoding encoding, const PlaceNames& places);
  // Why there is no record to show.
  void showNote(const QString& note);
};

}  // namespace quenlo

#endif  // QUENLO_UI_RECORD_PANEL_H_
