// How lines are laid out in cells, and how cells and the pointer become
// field references, for a log of words.
#include <QTemporaryDir>
#include <QTest>

#include "ui/line_layout.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// Columns: QSO: 0-4, frequency 5-10, mode 11-13, date 14-24, time 25-29,
// call 30-36; one cell apart.
constexpr char kWordsLog[] =
    "START-OF-LOG: 3.0\r\n"
    "QSO: 14050 CW 2024-11-02 2101 K5NZ\r\n"
    "QSO: 7023 CW 2024-11-02 2102 DL1ABC\r\n";

QString Text(const std::optional<FieldReference>& reference) {
  return reference ? QString::fromStdString(FormatFieldReference(*reference)) : QStringLiteral("none");
}

std::optional<FieldReference> Read(const QString& text) {
  return text == u"none" ? std::nullopt : ParseFieldReference(text.toStdString());
}

// The characters of a shown line, an empty cell as a space.
QString Painted(const LineLayout::ShownLine& shown) {
  QString text;
  for (std::size_t i = 0; i < shown.cells.size(); ++i) {
    while (text.size() < shown.cells[i]) text += u' ';
    text += shown.text[static_cast<qsizetype>(i)];
  }
  return text;
}

}  // namespace

class LineLayoutTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;
  LoadedLines lines_;
  LineLayout layout_;

  void load(const QByteArray& bytes, const SourceFormat& format) {
    const QString path = dir_.filePath(QStringLiteral("log.txt"));
    WriteFile(path, bytes);
    QVERIFY(lines_.Load(QFile::encodeName(path).toStdString()).ok());
    layout_.reset(lines_, format);
  }
  QString shown(std::size_t line, std::size_t first = 0, std::size_t count = 100) {
    LineLayout::ShownLine shown;
    layout_.show(layout_.lineText(line), first, count, shown);
    return Painted(shown);
  }

 private slots:
  void init() { load(kWordsLog, {SourceType::kWords, ',', "QSO:", Encoding::kWindows1252}); }

  // Each field in its column, as wide as the field at its widest; a line
  // without the prefix as it stands.
  void fieldsStandInColumns() {
    QCOMPARE(layout_.columns().size(), std::size_t{6});
    QCOMPARE(layout_.columns()[3].start, std::size_t{14});
    QCOMPARE(layout_.columns()[5].end(), std::size_t{36});
    QCOMPARE(shown(1), QStringLiteral("QSO: 14050 CW 2024-11-02 2101 K5NZ"));
    QCOMPARE(shown(2), QStringLiteral("QSO: 7023  CW 2024-11-02 2102 DL1ABC"));
    QCOMPARE(shown(0), QStringLiteral("START-OF-LOG: 3.0"));
    // Scrolled sideways, the cells keep their places.
    QCOMPARE(shown(2, 11, 5), QStringLiteral("           CW 20"));
  }

  // A part of a line named by the converter (a reason's span) lands in the
  // cells of its field, and is named by field.
  void spansOfALineLandInTheirColumns() {
    const std::string_view line = layout_.lineText(2);
    QCOMPARE(layout_.cellsOf(line, Span{10, 12}), (Span{11, 13}));
    QCOMPARE(layout_.placeOf(line, Span{10, 12}), QStringLiteral("field 3"));
    QCOMPARE(layout_.placeOf(line, Span{18, 20}), QStringLiteral("field 4, characters 6\u20137"));
    QCOMPARE(layout_.placeOf(line, Span{5, 12}), QStringLiteral("fields 2\u20133"));
    QCOMPARE(layout_.placeOf(layout_.lineText(0), Span{0, 0}), QStringLiteral("column 1"));
  }

  // Cells selected on the lines become one reference.
  void selectedCellsBecomeAReference_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("exact");  // the reference covers exactly these cells
    QTest::newRow("one whole column") << 5 << 10 << "2" << true;
    QTest::newRow("two columns") << 5 << 13 << "2-3" << true;
    QTest::newRow("from inside one column into the next") << 7 << 12 << "2-3" << false;
    QTest::newRow("the year inside a date") << 14 << 18 << "4[0:4]" << true;
    QTest::newRow("the month inside a date") << 19 << 21 << "4[5:7]" << true;
    QTest::newRow("the gap after a column") << 4 << 5 << "1" << false;
  }
  void selectedCellsBecomeAReference() {
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, reference);
    QFETCH(bool, exact);
    QCOMPARE(Text(layout_.referenceOf(ColumnRange{std::size_t(start), std::size_t(end)})), reference);
    if (exact) {
      QCOMPARE(layout_.cellsOf(*Read(reference)),
               std::optional<ColumnRange>(ColumnRange{std::size_t(start), std::size_t(end)}));
    }
  }

  // ">" and "<" at the pointer (or a marker dragged there) move a
  // reference's start or end; a width (of a day, a time...) sets the end
  // with the start inside a field.
  void thePointerMovesAReferencesStartOrEnd_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("start");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("after");
    QTest::newRow("start at a column") << "none" << true << 14 << 0 << "4";
    QTest::newRow("start in the gap: the next column") << "none" << true << 4 << 0 << "2";
    QTest::newRow("start inside, with a width") << "none" << true << 22 << 2 << "4[8:10]";
    QTest::newRow("start of a field no wider than the width") << "none" << true << 25 << 4 << "5";
    QTest::newRow("start of a wider field, with a width") << "none" << true << 14 << 2 << "4[0:2]";
    QTest::newRow("start inside a whole field") << "4" << true << 19 << 0 << "4[5:10]";
    QTest::newRow("the same start again keeps the end") << "4[8:9]" << true << 22 << 2 << "4[8:9]";
    QTest::newRow("start of a later field keeps the end") << "3-5" << true << 14 << 0 << "4-5";
    QTest::newRow("start after the end") << "3-5" << true << 31 << 0 << "6[1:6]";
    QTest::newRow("end at a later column") << "2" << false << 13 << 0 << "2-3";
    QTest::newRow("end inside a field") << "4[5:10]" << false << 21 << 0 << "4[5:7]";
    QTest::newRow("end before the start") << "4[5:7]" << false << 18 << 0 << "4[0:4]";
    QTest::newRow("end at 0") << "none" << false << 0 << 0 << "1";
  }
  void thePointerMovesAReferencesStartOrEnd() {
    QFETCH(QString, before);
    QFETCH(bool, start);
    QFETCH(int, boundary);
    QFETCH(int, width);
    QFETCH(QString, after);
    const auto at = static_cast<std::size_t>(boundary);
    QCOMPARE(Text(start ? layout_.withStart(Read(before), at, static_cast<std::size_t>(width))
                        : layout_.withEnd(Read(before), at)),
             after);
  }

  // Columns count characters: a UTF-8 name takes as many cells as letters;
  // CSV fields show without their quotes; a line that cannot be cut shows
  // as it stands.
  void csvInUtf8() {
    load("\xEF\xBB\xBF" "DL1ABC;J\xC3\xBCrgen;\"M\xC3\xBCnchen; Bayern\";x\r\n"
         "K1A;Bob;\"Boston\";y\r\n"
         "K2B;\"open\r\n",
         {SourceType::kCsv, ';', "", Encoding::kUtf8});
    QCOMPARE(layout_.columns()[1].width, std::size_t{6});
    QCOMPARE(shown(0), QStringLiteral("DL1ABC J\u00FCrgen M\u00FCnchen; Bayern x"));
    QCOMPARE(shown(1), QStringLiteral("K1A    Bob    Boston          y"));
    QCOMPARE(shown(2), QStringLiteral("K2B;\"open"));
  }

  // A field wider than a column may be shows its start and "…"; the next
  // column stands where it would after a field of that width.
  void aFieldTooWideForItsColumnIsCutShort() {
    load(QByteArray("a;") + QByteArray(50, 'x') + ";b\r\n", {SourceType::kCsv, ';', "", Encoding::kUtf8});
    QCOMPARE(layout_.columns()[1].width, LineLayout::kMostColumnWidth);
    QCOMPARE(shown(0), QStringLiteral("a  ") + QString(39, u'x') + QStringLiteral("\u2026 b"));
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::LineLayoutTest)
#include "line_layout_test.moc"
