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

 private slots:
  void init() {
    preview_ = std::make_unique<LinePreview>();
    preview_->resize(813, 196);
    // The pointer line would cover the first column of the text.
    preview_->setPointer(100);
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
    const QImage reference = Cell(image, 0, 0, cw);
    QVERIFY(HasInk(reference));
    for (int column = 1; column < 40; ++column) QCOMPARE(Cell(image, 0, column, cw), reference);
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
    QVERIFY(!HasInk(grab()));
    preview_->verticalScrollBar()->setValue(preview_->verticalScrollBar()->maximum());
    QVERIFY(HasInk(Cell(grab(), rows - 1, 0, preview_->charWidth())));
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::LinePreviewTest)
#include "line_preview_test.moc"
