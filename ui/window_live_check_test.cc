// The example log checked as its columns are marked: bad lines tinted with
// their reasons shown, F8 to reach them, a count of the whole log made in
// the background, columns that would be left out pointed at.
#include <QDir>
#include <QScrollBar>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

const QColor kBadLineTint(255, 228, 228);
const QString kAllCounted = QStringLiteral("45 lines: 40 good, 5 bad (F8: next bad)");

}  // namespace

class WindowLiveCheckTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowDriver> driver_;
  std::unique_ptr<QTemporaryDir> dir_;

  WindowDriver& ui() { return *driver_; }
  LinePreview* preview() { return ui().find<LinePreview>(QStringLiteral("ListBox1")); }
  // What a label says, whole even where it shows only the start of it.
  QString said(const QString& label) {
    const auto* shown = ui().find<QLabel>(label);
    return shown->toolTip().isEmpty() ? shown->text() : shown->toolTip();
  }
  // The background of a line in view, in the gap between the frequency and
  // the sent report, which no field shades.
  QColor lineBackground(std::size_t line) {
    const QImage image = preview()->viewport()->grab().toImage();
    const auto row = static_cast<int>(line) - preview()->verticalScrollBar()->value();
    return image.pixelColor(static_cast<int>(preview()->boundaryX(48)) + 4, row * LinePreview::kItemHeight + 1);
  }
  void pressF8(Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(preview(), Qt::Key_F8, modifiers); }

 private slots:
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    const QDir examples(qEnvironmentVariable("QUENLO_SOURCE_DIR") + QStringLiteral("/examples"));
    const QString log = dir_->filePath(QStringLiteral("station-log.txt"));
    QVERIFY(QFile::copy(examples.filePath(QStringLiteral("station-log.txt")), log));
    ui().window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
    ui().loadSource(log);
    QVERIFY(ui().window->openLayout(examples.filePath(QStringLiteral("station-log.toml"))));
    QTRY_COMPARE(said(QStringLiteral("LineCount")), kAllCounted);
  }
  void cleanup() { driver_.reset(); }

  // F8 and Shift+F8 go from bad line to bad line, round the end of the log;
  // each is tinted, and its reasons name the field and the columns.
  void f8ReachesEachBadLineAndItsReasonIsShown() {
    ui().window->resize(1221, 763);
    QList<std::size_t> reached;
    for (int i = 0; i < 5; ++i) {
      pressF8();
      reached.append(preview()->currentLine());
    }
    QCOMPARE(reached, (QList<std::size_t>{12, 20, 31, 38, 0}));
    pressF8(Qt::ShiftModifier);
    QCOMPARE(preview()->currentLine(), std::size_t{38});
    pressF8(Qt::ShiftModifier);
    pressF8(Qt::ShiftModifier);
    pressF8(Qt::ShiftModifier);

    QCOMPARE(preview()->currentLine(), std::size_t{12});
    QCOMPARE(said(QStringLiteral("LineRecord")),
             QStringLiteral("Line 13 is bad: QSO_DATE, columns 1\u20132: day \"31\" does not exist in 04/2024"));
    QVERIFY(ui().find<QTextBrowser>(QStringLiteral("RecordPanel"))->isVisible());
    QCOMPARE(ui().find<QTextBrowser>(QStringLiteral("RecordPanel"))->toPlainText(),
             QStringLiteral("Line 13 is bad and goes to the .bad file:\n"
                            "QSO_DATE, columns 1\u20132: day \"31\" does not exist in 04/2024"));
    QCOMPARE(lineBackground(12), kBadLineTint);
    QCOMPARE(lineBackground(13), QColor(Qt::white));
  }

  // At its smallest the window shows the current line's record in one line.
  void aGoodLineShowsItsRecord() {
    QTest::keyClick(preview(), Qt::Key_Down);
    QTest::keyClick(preview(), Qt::Key_Down);
    QCOMPARE(said(QStringLiteral("LineRecord")),
             QStringLiteral("Line 3: QSO_DATE 20240303, TIME_ON 0926, MODE SSB, CALL G4XYZ, RST_SENT 59, RST_RCVD 59, "
                            "NAME John, QTH London, BAND 80M, FREQ 3.765"));
    QCOMPARE(lineBackground(3), QColor(Qt::white));
  }

  // The count follows every change of a setting, and goes on without the
  // window waiting for it.
  void theCountFollowsTheSettings() {
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hhmm")), Qt::LeftButton);
    QTRY_COMPARE(said(QStringLiteral("LineCount")), QStringLiteral("45 lines: 0 good, 45 bad (F8: next bad)"));
    QCOMPARE(lineBackground(2), kBadLineTint);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    QTRY_COMPARE(said(QStringLiteral("LineCount")), kAllCounted);

    ui().click(QStringLiteral("Button27"));
    QCOMPARE(said(QStringLiteral("LineCount")), QStringLiteral("Not checked yet: Range of DAY is not set correctly!"));
    QCOMPARE(said(QStringLiteral("LineRecord")), QString());
    QCOMPARE(lineBackground(0), QColor(Qt::white));
  }

  // A column whose start is not left of its end would be left out of every
  // record: the window says so at once, and "Go!" refuses.
  void aColumnThatWouldBeLeftOutIsPointedAt_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("said");
    QTest::newRow("start right of the end") << "80" << "70" << "Name is not used: its start 80 is not left of its end 70";
    QTest::newRow("start and end at one boundary")
        << "70" << "70" << "Name is not used: its start 70 is not left of its end 70";
    QTest::newRow("a start but no end") << "70" << "" << "Name is not used: it has a start (70) but no end";
  }
  void aColumnThatWouldBeLeftOutIsPointedAt() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, said);
    ui().find<QLineEdit>(QStringLiteral("Edit24"))->setText(end);
    ui().find<QLineEdit>(QStringLiteral("Edit23"))->setText(start);
    QCOMPARE(this->said(QStringLiteral("LineCount")), said);
    QCOMPARE(ui().find<QLineEdit>(QStringLiteral("Edit23"))->toolTip(), said);
    QCOMPARE(ui().go(), RunOutcome::kRefused);
    QCOMPARE(ui().presenter->errors,
             QStringList{said + QStringLiteral(", so no record would get it. Move its markers, or empty both of its "
                                               "boxes to leave it out.")});
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"station-log.txt"});

    // Emptied, the column is simply not marked.
    ui().find<QLineEdit>(QStringLiteral("Edit23"))->clear();
    ui().find<QLineEdit>(QStringLiteral("Edit24"))->clear();
    QTRY_COMPARE(this->said(QStringLiteral("LineCount")), kAllCounted);
    QCOMPARE(ui().go(), RunOutcome::kCompleted);
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::WindowLiveCheckTest)
#include "window_live_check_test.moc"
