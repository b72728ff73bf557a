/*
 * Words a converted line, its problems and its column marks for the user. Values and reasons pass
 * through Decoded(), while field names and captions are taken as Latin-1. RecordSummary() and
 * RecordHtml() both split on recordValid(): a bad line yields its problems, a good one its present
 * fields. The caller's places function words the spans, so the same code serves fixed columns and
 * separated fields.
 */
#include "ui/record_text.h"

#include <QColor>
#include <QStringList>

#include "ui/marker_fields.h"

namespace quenlo {
namespace {

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

// The colour of the column an ADIF field is read from; the first of the
// date's three.
QColor ColourOf(AdifField adif) {
  for (const FieldRow& row : kFields) {
    if (row.adif == adif) return QColor::fromRgb(MarkerOf(row.field).colour);
  }
  // A field that no row of kFields fills is named in black.
  return QColor(Qt::black);
}

}  // namespace

QString Decoded(std::string_view text, Encoding encoding) {
  std::string utf8;
  // Windows-1252 has printable characters at most of the bytes 0x80 to 0x9F, such as the euro sign
  // at 0x80, where Latin-1 has control characters.
  AppendAsUtf8(text, encoding == Encoding::kLatin1 ? Encoding::kWindows1252 : encoding, utf8);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ColumnsText(const Span& span) {
  // A span counts from 0 and its end lies past the last character: begin 0, end 2 reads "columns
  // 1–2", and begin 4, end 5 reads "column 5". An empty span at 4 also reads "column 5".
  if (span.end <= span.begin + 1) return QStringLiteral("column %1").arg(span.begin + 1);
  return QStringLiteral("columns %1\u2013%2").arg(span.begin + 1).arg(span.end);
}

QString ProblemText(const Problem& problem, Encoding encoding, const PlaceNames& places) {
  // One arg() call fills all three places at once, so a "%1" inside a reason is not taken for a
  // placeholder.
  return QStringLiteral("%1, %2: %3").arg(Latin1(problem.field), places(problem.span), Decoded(problem.reason, encoding));
}

QString RecordSummary(std::size_t lineNumber, const LineRecord& record, Encoding encoding, const PlaceNames& places) {
  if (!record.recordValid()) {
    // A bad line must have at least one problem, since front() is read without a check.
    const std::span<const Problem> problems = record.problems();
    QString text =
        QStringLiteral("Line %1 is bad: %2").arg(lineNumber).arg(ProblemText(problems.front(), encoding, places));
    if (problems.size() > 1) text += QStringLiteral(" (and %1 more)").arg(problems.size() - 1);
    return text;
  }
  QStringList fields;
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const RecordField& field = record[static_cast<AdifField>(i)];
    // Fields that are not present are left out rather than shown empty.
    if (field.present) fields.append(Latin1(kAdifFieldNames[i]) + u' ' + Decoded(field.value, encoding));
  }
  return QStringLiteral("Line %1: %2").arg(lineNumber).arg(fields.join(QStringLiteral(", ")));
}

QString RecordHtml(std::size_t lineNumber, const LineRecord& record, Encoding encoding, const PlaceNames& places) {
  QString html;
  if (!record.recordValid()) {
    html = QStringLiteral("<b>Line %1 is bad</b> and goes to the .bad file:").arg(lineNumber);
    for (const Problem& problem : record.problems()) {
      // Escaped as a whole, because the reason can quote characters of the log that would
      // otherwise be read as markup.
      html += QStringLiteral("<br><span style=\"color:#c00000\">%1</span>")
                  .arg(ProblemText(problem, encoding, places).toHtmlEscaped());
    }
    return html;
  }
  html = QStringLiteral("<b>Line %1</b> gives the record:").arg(lineNumber);
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const auto adif = static_cast<AdifField>(i);
    const RecordField& field = record[adif];
    if (!field.present) continue;
    html += QStringLiteral("<br><span style=\"color:%1\"><b>%2</b></span> <code>%3</code>")
                .arg(ColourOf(adif).name(), Latin1(kAdifFieldNames[i]), Decoded(field.value, encoding).toHtmlEscaped());
    // A field with no source span is shown without a place.
    if (field.source) html += QStringLiteral(" <small>(%1)</small>").arg(places(*field.source));
  }
  // Reached only for a valid record; the notes of a bad line are not listed.
  for (const Problem& note : record.notes()) {
    html += QStringLiteral("<br><small style=\"color:#606060\">%1: %2</small>")
                .arg(Latin1(note.field), Decoded(note.reason, encoding).toHtmlEscaped());
  }
  return html;
}

QString ColumnText(Field field, const ColumnRange& range) {
  const QString caption = Latin1(RowOf(field).caption);
  // Start and end are boundaries counted from 0, while the columns count from 1: start 0, end 2
  // reads "columns 1–2 (start 0, end 2)".
  if (RangeIsSet(range)) {
    return QStringLiteral("%1: %2 (start %3, end %4)")
        .arg(caption, ColumnsText(Span{*range.start, *range.end}))
        .arg(*range.start)
        .arg(*range.end);
  }
  if (range.start && range.end) {
    return QStringLiteral("%1 is not used: its start %2 is not left of its end %3").arg(caption).arg(*range.start).arg(*range.end);
  }
  if (range.start) return QStringLiteral("%1 is not used: it has a start (%2) but no end").arg(caption).arg(*range.start);
  if (range.end) return QStringLiteral("%1 is not used: it has an end (%2) but no start").arg(caption).arg(*range.end);
  return QStringLiteral("%1 is not marked").arg(caption);
}

QString ReferenceHint(Field field) {
  return QStringLiteral("%1 as a field number: 3, fields 3-4, or characters 3[0:4] (fields count from 1)")
      .arg(Latin1(RowOf(field).caption));
}

QString ReferenceText(Field field, const FieldReference& reference) {
  const QString caption = Latin1(RowOf(field).caption);
  if (reference.characters) {
    const ColumnRange& characters = *reference.characters;
    // A missing boundary counts as 0. Start 0 and end 4 in field 3 read "characters 1–4 of field
    // 3".
    QString part = ColumnsText(Span{characters.start.value_or(0), characters.end.value_or(0)});
    // Replacing the singular also turns "columns" into "characters".
    part.replace(QStringLiteral("column"), QStringLiteral("character"));
    return QStringLiteral("%1: %2 of field %3").arg(caption, part).arg(reference.first);
  }
  if (reference.last > reference.first) {
    return QStringLiteral("%1: fields %2\u2013%3, joined by a space").arg(caption).arg(reference.first).arg(reference.last);
  }
  return QStringLiteral("%1: field %2").arg(caption).arg(reference.first);
}

}  // namespace quenlo
