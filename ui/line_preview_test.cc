// The preview on its own: every byte in its own character column.
#include <QFontMetrics>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// The pixels of one character cell of one line.
QImage Cell(const QImage& preview, int line, int column, int char_width) {
  return preview.copy(LinePreview::kTextLeft + column * char_width, line * LinePreview::kItemHeight, char_width,
                      LinePreview::kItemHeight);
}

// Any pixel that is not the white of the background.
bool HasInk(const QImage& cell) {
  for (int y = 0; y < cell.height(); ++y) {
    for (int x = 0; x < cell.width(); ++x) {
      if (cell.pixelColor(x, y) != QColor(Qt::white)) return true;
    }
  }
  return false;
}

}  // namespace

class LinePreviewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<LinePreview> preview_;
  QTemporaryDir dir_;

  void load(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("log.txt"));
    WriteFile(path, bytes);
    QVERIFY(preview_->load(QFile::encodeName(path).toStdString()).ok());
  }
  QImage grab() { return preview_->viewport()->grab().toImage(); }
  // The text of the lines from their second column on: the pointer stands at
  // 0, and the left margin marks the current line.
  QImage text() {
    const QImage image = grab();
    const int left = LinePreview::kTextLeft + preview_->charWidth();
    return image.copy(left, 0, image.width() - left, image.height());
  }

 private slots:
  void init() {
    preview_ = std::make_unique<LinePreview>();
    preview_->resize(813, 196);
    preview_->setPointerLimit(200);
  }

  void characterWidthIsMeasured() {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(13);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(preview_->charWidth(), QFontMetrics(font).horizontalAdvance(QLatin1Char('M')));
    QCOMPARE(preview_->boundaryX(0), 5);
    QCOMPARE(preview_->boundaryX(7), 7 * preview_->charWidth() + 5);
  }

  // Every character stands in its own cell at the measured pitch: the cells
  // of a run of one letter are identical, whatever bytes come before it.
  void everyByteTakesOneColumn() {
    load(QByteArray(40, 'M') + "\r\n" + "\xE9\t\x01\x7F\xFF" + QByteArray(10, 'M') + "\r\n");
    const QImage image = grab();
    const int cw = preview_->charWidth();
    const QImage reference = Cell(image, 0, 1, cw);
    QVERIFY(HasInk(reference));
    for (int column = 2; column < 40; ++column) QCOMPARE(Cell(image, 0, column, cw), reference);
    for (int column = 5; column < 15; ++column) QCOMPARE(Cell(image, 1, column, cw), reference);
    QVERIFY(!HasInk(Cell(image, 0, 40, cw)));
  }

  void onlyTheLinesInViewArePainted() {
    QByteArray log;
    for (int i = 0; i < 1000; ++i) log += (i == 999 ? QByteArray("MMMM") : QByteArray()) + "\r\n";
    load(log);
    const int rows = preview_->viewport()->height() / LinePreview::kItemHeight;
    QCOMPARE(preview_->lines().size(), std::size_t{1000});
    QCOMPARE(preview_->verticalScrollBar()->maximum(), 1000 - rows);
    QVERIFY(!HasInk(text()));
    preview_->verticalScrollBar()->setValue(preview_->verticalScrollBar()->maximum());
    QVERIFY(HasInk(Cell(grab(), rows - 1, 1, preview_->charWidth())));
  }

  // Scrolled sideways by whole characters, each character keeps its cell's
  // pixels and boundaries stay on the first pixel column of a character.
  void scrollingSidewaysMovesWholeCharacters() {
    load("0123456789ABCDEFGHIJ\r\n");
    const int cw = preview_->charWidth();
    const QImage before = grab();
    preview_->horizontalScrollBar()->setValue(3);
    QCOMPARE(preview_->firstColumn(), 3);
    QCOMPARE(preview_->boundaryX(3), LinePreview::kTextLeft);
    QCOMPARE(preview_->boundaryAt(LinePreview::kTextLeft + 2 * cw), 5);
    const QImage after = grab();
    for (int column = 1; column < 10; ++column) QCOMPARE(Cell(after, 0, column, cw), Cell(before, 0, column + 3, cw));
  }

  // Ctrl+Right and Ctrl+Left jump to where the current line's words begin
  // (and to its end, then the limit); Shift keeps where the jump began.
  void ctrlArrowsJumpFromWordToWord() {
    load("03  Mar 2024 09:22 DL1ABC\r\n");
    QList<int> stops;
    for (int i = 0; i < 7; ++i) {
      QTest::keyClick(preview_.get(), Qt::Key_Right, Qt::ControlModifier);
      stops.append(preview_->pointer());
    }
    QCOMPARE(stops, (QList<int>{4, 8, 13, 19, 25, 200, 200}));
    stops.clear();
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(preview_.get(), Qt::Key_Left, Qt::ControlModifier);
      stops.append(preview_->pointer());
    }
    QCOMPARE(stops, (QList<int>{25, 19, 13, 8}));
    QTest::keyClick(preview_.get(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(preview_->selection(), (std::optional<ColumnRange>(ColumnRange{8, 13})));
    QTest::keyClick(preview_.get(), Qt::Key_Right);
    QCOMPARE(preview_->selection(), std::nullopt);
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::LinePreviewTest)
#include "line_preview_test.moc"
