// "Detect columns" in the window marks what quenlo-convert --detect finds,
// keeps what the user typed, and says what it found.
#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "layout/layout_file.h"
#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {

// Each test drives a window through WindowDriver, starts the detection by Ctrl+D or by the
// preview's own action, and then reads the settings and the messages the presenter has recorded.
// The marking test also runs the command-line program on the same log and compares both results as
// settings; it needs the environment to name the source folder and the converter. Logs and layouts
// live in a temporary folder that goes away with the test.
class WindowDetectionTest : public QObject {
  Q_OBJECT

 private slots:
  void marksWhatTheCommandLineDetects_data() {
    QTest::addColumn<QString>("log");
    QTest::newRow("fixed columns") << QStringLiteral("examples/station-log.txt");
    QTest::newRow("csv") << QStringLiteral("examples/club-export.csv");
    QTest::newRow("words after QSO:")
        << QStringLiteral("tests/data/corpus/cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log");
  }
  void marksWhatTheCommandLineDetects() {
    QFETCH(QString, log);
    const QDir source(qEnvironmentVariable("QUENLO_SOURCE_DIR"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    // Each row's log is copied under the same name, so a .csv or .log ending gives the detection
    // no hint.
    QVERIFY(QFile::copy(source.filePath(log), path));

    WindowDriver ui;
    ui.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.window.get()));
    ui.window->openSource(path);
    // Typed before the detection, so losing it would show up in the comparison with the expected
    // settings below.
    ui.find<QLineEdit>(QStringLiteral("Edit27"))->setText(QStringLiteral("from the paper log"));
    QTest::keyClick(ui.window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ui.presenter->errors, QStringList{});
    // A failed QCOMPARE returns from the test, so the [0] below is not reached with an empty list.
    QCOMPARE(ui.presenter->information.size(), 1);
    QVERIFY(ui.presenter->information[0].startsWith(QStringLiteral("Found ")));
    QVERIFY(ui.presenter->information[0].contains(QStringLiteral("\"Go!\"")));

    const QString layout = dir.filePath(QStringLiteral("detected.toml"));
    QProcess command_line;
    command_line.start(qEnvironmentVariable("QUENLO_CONVERT"),
                       {QStringLiteral("--detect"), QStringLiteral("--save-layout"), layout, path});
    QVERIFY(command_line.waitForFinished());
    QCOMPARE(command_line.exitCode(), 0);
    ConversionSettings expected;
    QVERIFY(ReadLayoutFile(layout.toStdString(), expected).ok());
    // The command line was not told the typed comment, so it is added here, with the path the
    // window opened.
    expected.sourcePath = path.toStdString();
    expected.choices.additionalComment = "from the paper log";
    ConversionSettings marked = ui.window->conversionSettings();
    marked.choices.fixedDate = expected.choices.fixedDate;  // the picker's, unused: the date is from the file
    const QString marked_layout = dir.filePath(QStringLiteral("marked.toml"));
    const QString expected_layout = dir.filePath(QStringLiteral("expected.toml"));
    // Layout text is compared first because QCOMPARE prints both values when they differ, while
    // the == at the end reports only that it was false.
    QVERIFY(WriteLayoutFile(marked_layout.toStdString(), marked).ok());
    QVERIFY(WriteLayoutFile(expected_layout.toStdString(), expected).ok());
    QCOMPARE(ReadFile(marked_layout), ReadFile(expected_layout));
    // Backs the copied fixedDate above: that date may be ignored only while the date comes from
    // the log.
    QVERIFY(marked.choices.dateFromFile);
    QVERIFY(marked == expected);
  }

  // A date picked by hand stays when the log has no date column; the
  // context menu offers the detection too.
  void keepsAFixedChoiceTheLogHasNoColumnFor() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QByteArray log;
    for (const char* line : {"0930 DL1ABC 14025 CW", "0931 G4XYZ  14030 CW", "0932 OK1RR  14031 CW",
                             "0933 F5NQL  14032 CW", "0934 I2WIJ  14040 CW", "0935 EA3BT  14044 CW"}) {
      log += QByteArray(line) + "\r\n";
    }
    WriteFile(path, log);
    WindowDriver ui;
    ui.window->show();
    ui.window->openSource(path);
    ui.find<QDateEdit>(QStringLiteral("DateTimePicker1"))->setDate(QDate(2024, 3, 9));
    // Checked before the detection too, so the same check afterwards shows that the choice was
    // kept.
    QVERIFY(ui.find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());

    QAction* detect = ui.find<LinePreview>(QStringLiteral("ListBox1"))->findChild<QAction*>(QStringLiteral("DetectColumns"));
    QVERIFY(detect);
    detect->trigger();
    QCOMPARE(ui.presenter->errors, QStringList{});
    // In "0930 DL1ABC" the time fills 0 to 3 and the space is 4, so the call starts at 5.
    QCOMPARE(ui.window->conversionSettings().columns[Field::kCall].start, std::optional<std::size_t>(5));
    QVERIFY(ui.find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
    QCOMPARE(ui.find<QDateEdit>(QStringLiteral("DateTimePicker1"))->date(), QDate(2024, 3, 9));
    QCOMPARE(ui.go(), RunOutcome::kCompleted);
    // One record for each of the six lines, each with the picked 9 March 2024 written as 20240309.
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("log.adi"))).count("<QSO_DATE:8>20240309"), 6);
  }

  // A field a run needs but the detection could not mark: the message says
  // which and what to do, and the pointer stands on its likeliest column.
  void pointsAtTheLikeliestColumnOfAMissingField() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.txt"));
    QByteArray log;
    // Both 02 and 03 can be a day or a month in every line, so 02/03/24 reads as 2 March or 3
    // February and the order stays open.
    for (const char* line : {"DL1ABC  02/03/24 0930 14025 CW", "G4XYZ   02/03/24 0931 14030 CW",
                             "OK1RR   02/03/24 0932 14031 CW", "F5NQL   02/03/24 0933 14032 CW",
                             "I2WIJ   02/03/24 0934 14040 CW", "EA3BT   02/03/24 0935 14044 CW"}) {
      log += QByteArray(line) + "\r\n";
    }
    WriteFile(path, log);
    WindowDriver ui;
    ui.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.window.get()));
    ui.window->openSource(path);
    QTest::keyClick(ui.window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ui.presenter->errors, QStringList{});
    QCOMPARE(ui.presenter->information.size(), 1);
    const QString& message = ui.presenter->information[0];
    QVERIFY2(message.contains(QStringLiteral("The date was not found, and \"Go!\" needs it: the likeliest column, "
                                             "where the pointer stands,")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("'DD/MM/YY' or 'MM/DD/YY'")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("or choose one for every record.")), qPrintable(message));
    // DL1ABC and two spaces take 0 to 7, as do G4XYZ and three, so the date starts at 8.
    QCOMPARE(ui.find<QSlider>(QStringLiteral("TrackBar1"))->value(), 8);
  }

  // With no log loaded the shortcut has nothing to read: exactly one error is expected, naming
  // "Source file".
  void asksForALogFirst() {
    WindowDriver ui;
    ui.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui.window.get()));
    QTest::keyClick(ui.window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ui.presenter->errors.size(), 1);
    QVERIFY(ui.presenter->errors[0].contains(QStringLiteral("\"Source file\"")));
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::WindowDetectionTest)
#include "window_detection_test.moc"
