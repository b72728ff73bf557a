/*
 * Tells whether a run reads a column, and words what is said about columns and references that
 * give no text. ColumnIsRead looks at the field's requirement first and at the field itself only
 * when that settles nothing. The "go" messages are the short description followed by what happens
 * and how to put it right.
 */
#include "ui/unused_columns.h"

#include "ui/record_text.h"

namespace quenlo {

bool ColumnIsRead(Field field, const ConversionChoices& choices) {
  switch (RowOf(field).requirement) {
    case Requirement::kUnlessFixedDate:
      return choices.dateFromFile;
    case Requirement::kUnlessFixedBand:
      return !choices.bandChoice;
    case Requirement::kUnlessFixedMode:
      return !choices.modeChoice;
    // These two name no fixed value that could replace the column, so the field decides below.
    case Requirement::kAlways:
    case Requirement::kOptional:
      break;
  }
  switch (field) {
    case Field::kRstSent:
      return choices.rstSentChoice == ReportChoice::kFromFile;
    case Field::kRstRcvd:
      return choices.rstRcvdChoice == ReportChoice::kFromFile;
    case Field::kStx:
      return choices.stxSource != StxSource::kAsTyped;
    case Field::kDate:
      return choices.dateFromFile;
    default:
      return true;
  }
}

// A start of 5 without an end is unusable, and so is 9 to 4. With both boxes empty the column is
// simply left out.
bool ColumnIsUnusable(const ColumnRange& range) { return (range.start || range.end) && !RangeIsSet(range); }

QString UnusableColumnMessage(Field field, const ColumnRange& range) {
  return ColumnText(field, range) +
         QStringLiteral(", so no record would get it. Move its markers, or empty both of its boxes to leave it out.");
}

QString UnusableReferenceText(Field field, const QString& text) {
  return QStringLiteral("%1: \"%2\" is no field reference")
      .arg(QString::fromLatin1(RowOf(field).caption.data(), static_cast<qsizetype>(RowOf(field).caption.size())), text);
}

QString UnusableReferenceMessage(Field field, const QString& text) {
  return UnusableReferenceText(field, text) +
         QStringLiteral(", so no record would get it. Give a field number such as 3, fields 3-4, or characters "
                        "3[0:4] of field 3; or empty the box to leave it out.");
}

}  // namespace quenlo
