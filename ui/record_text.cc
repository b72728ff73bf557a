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
  return QColor(Qt::black);
}

}  // namespace

QString ColumnsText(const Span& span) {
  if (span.end <= span.begin + 1) return QStringLiteral("column %1").arg(span.begin + 1);
  return QStringLiteral("columns %1\u2013%2").arg(span.begin + 1).arg(span.end);
}

QString ProblemText(const Problem& problem) {
  return QStringLiteral("%1, %2: %3").arg(Latin1(problem.field), ColumnsText(problem.span), Latin1(problem.reason));
}

QString RecordSummary(std::size_t lineNumber, const LineRecord& record) {
  if (!record.recordValid()) {
    const std::span<const Problem> problems = record.problems();
    QString text = QStringLiteral("Line %1 is bad: %2").arg(lineNumber).arg(ProblemText(problems.front()));
    if (problems.size() > 1) text += QStringLiteral(" (and %1 more)").arg(problems.size() - 1);
    return text;
  }
  QStringList fields;
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const RecordField& field = record[static_cast<AdifField>(i)];
    if (field.present) fields.append(Latin1(kAdifFieldNames[i]) + u' ' + Latin1(field.value));
  }
  return QStringLiteral("Line %1: %2").arg(lineNumber).arg(fields.join(QStringLiteral(", ")));
}

QString RecordHtml(std::size_t lineNumber, const LineRecord& record) {
  QString html;
  if (!record.recordValid()) {
    html = QStringLiteral("<b>Line %1 is bad</b> and goes to the .bad file:").arg(lineNumber);
    for (const Problem& problem : record.problems()) {
      html += QStringLiteral("<br><span style=\"color:#c00000\">%1</span>").arg(ProblemText(problem).toHtmlEscaped());
    }
    return html;
  }
  html = QStringLiteral("<b>Line %1</b> gives the record:").arg(lineNumber);
  for (std::size_t i = 0; i < kAdifFieldCount; ++i) {
    const auto adif = static_cast<AdifField>(i);
    const RecordField& field = record[adif];
    if (!field.present) continue;
    html += QStringLiteral("<br><span style=\"color:%1\"><b>%2</b></span> <code>%3</code>")
                .arg(ColourOf(adif).name(), Latin1(kAdifFieldNames[i]), Latin1(field.value).toHtmlEscaped());
    if (field.source) html += QStringLiteral(" <small>(%1)</small>").arg(ColumnsText(*field.source));
  }
  return html;
}

QString ColumnText(Field field, const ColumnRange& range) {
  const QString caption = Latin1(RowOf(field).caption);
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

}  // namespace quenlo
