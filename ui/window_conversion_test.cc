// Whole conversions started from the window: load, mark, choose, "Go!".
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// Counts how often a widget is shown.
class ShowCounter final : public QObject {
 public:
  // Counts from the moment the filter is installed, over each widget it is installed on.
  int shows = 0;

 protected:
  // Passes on the result of the base class, which is false, so the widget still gets the event.
  // Returning true would swallow the Show being counted.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shows;
    return QObject::eventFilter(watched, event);
  }
};

// Marks "hhmm" time at 0..4 and the call at 5..9, with a fixed date, band
// and mode: all a run needs.
void MarkTimeAndCall(const WindowDriver& ui) {
  QTest::mouseClick(ui.find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
  auto* pointer = ui.find<QSlider>(QStringLiteral("TrackBar1"));
  // The pointer has to be moved before each click, since a button marks the place where the
  // pointer stands. In "0930 DL1A" the time button alone sets 0 and, four characters on, 4; the
  // call has no fixed width and needs a start at 5 and an end at 9, just past its last letter.
  for (const auto& [position, button] : {std::pair{0, "Button5"}, {5, "Button9"}, {9, "Button10"}}) {
    pointer->setValue(position);
    ui.click(QString::fromLatin1(button));
  }
  // Chosen by place in the list, so reordering the entries changes what the runs below are given.
  ui.find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(5);
  ui.find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
}

// An empty value counts as unset. qFatal() ends the program, so a caller gets a value that is not
// empty.
QString Environment(const char* name) {
  const QString value = qEnvironmentVariable(name);
  if (value.isEmpty()) qFatal("%s is not set; run the test through ctest", name);
  return value;
}

}  // namespace

// The tests share no state: each makes its own folder and then its own window. In that order the
// window is destroyed first, while the folder with its files is still there.
class WindowConversionTest : public QObject {
  Q_OBJECT

 private slots:
  // Five lines go in, three come out as records and two as bad lines. The marks cover each column
  // of the log, and the three outputs, message, .adi and .bad file, are compared in full.
  void goConvertsTheMarkedColumns() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("may.txt"));
    WriteFile(source,
              "03 Mar 2024 09:22 DL1ABC   cw   3.525   599 Hans\r\n"
              "03 Mar 2024 09:26 G4XYZ    ph   14.205  59  John\r\n"
              "31 Apr 2024 10:15 IK2QEI   CW   14.031  599 Luca\r\n"
              "3  Mar 2024 12:45 yu1ab    psk3 7.012   579 Goran\r\n"
              "03 Mar 2024 25:99 XX       SSB  21.295  59  Kurt\r\n");
    WindowDriver ui;
    ui.window->show();
    ui.loadSource(source);
    ui.chooseClassicForms(dir.path());
    // The form of the time decides its width, so it is chosen before the time is marked: "hh:mm"
    // makes it five characters wide, against four in MarkTimeAndCall().
    QTest::mouseClick(ui.find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    QTest::mouseClick(ui.find<QRadioButton>(QStringLiteral("MHz")), Qt::LeftButton);
    ui.find<QComboBox>(QStringLiteral("ComboBox4"))->setCurrentIndex(1);
    TypeText(ui.find<QLineEdit>(QStringLiteral("Edit27")), QStringLiteral("portable"));
    TypeText(ui.find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("DL0XX"));
    auto* pointer = ui.find<QSlider>(QStringLiteral("TrackBar1"));
    // Ends lie one past the last character, so the end of one column can be the start of the next,
    // as at 27, 32 and 40. The name ends at 60 although the first line has just 48 characters: an
    // end beyond the line takes what is there.
    const std::initializer_list<std::pair<int, const char*>> marks = {
        {0, "Button3"},   {3, "Button18"},  {6, "Button17"},  {7, "Button20"},  {11, "Button19"},
        {12, "Button5"},  {18, "Button9"},  {27, "Button10"}, {27, "Button15"}, {32, "Button16"},
        {32, "Button21"}, {40, "Button22"}, {40, "Button11"}, {44, "Button23"}, {60, "Button24"}};
    for (const auto& [position, button] : marks) {
      pointer->setValue(position);
      ui.click(QString::fromLatin1(button));
    }
    // Both ends were set by the start button alone: 12 and five characters for the time make 17,
    // 40 and three for the report make 43.
    QCOMPARE(ui.text(QStringLiteral("Edit6")), QStringLiteral("17"));
    QCOMPARE(ui.text(QStringLiteral("Edit12")), QStringLiteral("43"));

    // Installed right before the run, so that showing the window itself is not counted. The run
    // must show the bar exactly once and hide it again.
    ShowCounter progress_shows;
    auto* progress = ui.find<QProgressBar>(QStringLiteral("ProgressBar1"));
    progress->installEventFilter(&progress_shows);
    QCOMPARE(ui.go(), RunOutcome::kCompleted);

    QCOMPARE(ui.presenter->errors, QStringList{});
    // Compared letter for letter, so a change of the wording has to be made here as well.
    QCOMPARE(ui.presenter->information,
             QStringList{QStringLiteral("End of conversion!\n3 recors are saved in \"%1/may.adi\" file.\n"
                                        "2 records with bad data are saved in \"%1/may.bad file.")
                             .arg(dir.path())});
    // The column at 40 is the report received; the one sent is filled in by mode, 59 for SSB and
    // 599 for the others, which is why the line with 579 has 599 beside it. The band follows from
    // the frequency, 3.525 giving 80M. "ph" becomes SSB, "psk3" PSK31 and the call is put in
    // capitals. The number after each colon is the length of the value.
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("may.adi"))),
             QByteArray("Quenlo converter\r\n<EOH>\r\n"
                        "<QSO_DATE:8>20240303 <TIME_ON:4>0922 <MODE:2>CW <CALL:6>DL1ABC <RST_SENT:3>599 "
                        "<RST_RCVD:3>599 <NAME:4>Hans <BAND:3>80M <FREQ:5>3.525 <COMMENT:8>portable "
                        "<OPERATOR:5>DL0XX <EOR>\r\n"
                        "<QSO_DATE:8>20240303 <TIME_ON:4>0926 <MODE:3>SSB <CALL:5>G4XYZ <RST_SENT:2>59 "
                        "<RST_RCVD:2>59 <NAME:4>John <BAND:3>20M <FREQ:6>14.205 <COMMENT:8>portable "
                        "<OPERATOR:5>DL0XX <EOR>\r\n"
                        "<QSO_DATE:8>20240303 <TIME_ON:4>1245 <MODE:5>PSK31 <CALL:5>YU1AB <RST_SENT:3>599 "
                        "<RST_RCVD:3>579 <NAME:5>Goran <BAND:3>40M <FREQ:5>7.012 <COMMENT:8>portable "
                        "<OPERATOR:5>DL0XX <EOR>\r\n"));
    // 31 April is no date and 25:99 no time. Such lines are kept byte for byte and in their order,
    // so that they can be corrected and converted again.
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("may.bad"))),
             QByteArray("31 Apr 2024 10:15 IK2QEI   CW   14.031  599 Luca\r\n"
                        "03 Mar 2024 25:99 XX       SSB  21.295  59  Kurt\r\n"));
    QCOMPARE(progress_shows.shows, 1);
    QVERIFY(!progress->isVisible());
    QVERIFY(ui.window->isVisible());
    QVERIFY(ui.find<QPushButton>(QStringLiteral("Button2"))->isEnabled());
  }

  // A run too short for its progress dialog leaves none behind to show
  // itself over the summary while it waits to be read.
  void theSummaryIsShownAlone() {
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("log.txt"));
    WriteFile(source, "0930 DL1A\r\n");
    WindowDriver ui;
    ui.window->show();
    ui.loadSource(source);
    MarkTimeAndCall(ui);
    QStringList dialogs_left;
    // Looks for dialogs at the moment the message is given, while go() is still running.
    // Afterwards would be too late, as a dialog left over could be gone by then.
    ui.presenter->onMessage = [&] {
      for (const QProgressDialog* dialog : ui.window->findChildren<QProgressDialog*>()) {
        dialogs_left.append(dialog->objectName());
      }
    };
    QCOMPARE(ui.go(), RunOutcome::kCompleted);
    // Also shows that the callback has run; otherwise the empty list below would prove nothing.
    QCOMPARE(ui.presenter->information.size(), 1);
    QCOMPARE(dialogs_left, QStringList{});
  }

  // "Go!" converts the log as it is on disk: one corrected since it was
  // loaded, or another one typed into the source box, is loaded first, and
  // the summary says so.
  void goLoadsTheSourceAsItIsOnDisk_data() {
    // The note keeps its %1 because the folder does not exist yet when the rows are made; the test
    // fills in the path.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("note");
    QTest::newRow("corrected on disk") << false << "\"%1\" had changed since it was loaded, so it was loaded again.";
    QTest::newRow("another file typed") << true << "\"%1\" was loaded, as the source file box names it.";
  }
  void goLoadsTheSourceAsItIsOnDisk() {
    QFETCH(bool, typed);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString loaded = dir.filePath(QStringLiteral("log.txt"));
    const QString converted = typed ? dir.filePath(QStringLiteral("other.txt")) : loaded;
    // Grows from 20 to 34 bytes when written again below, so the change shows in the size even if
    // both writes carry the same time.
    WriteFile(loaded, "0930 DL1A\r\n0931 XX\r\n");
    WindowDriver ui;
    ui.window->show();
    ui.loadSource(loaded);
    MarkTimeAndCall(ui);
    // Written after loading and marking, so the window still holds the two old lines when "Go!" is
    // pressed.
    WriteFile(converted, "0930 DL1A\r\n0931 G4XY\r\n1200 OK1RR\r\n");
    // Just changes the text in the box; loading the file is left to "Go!".
    if (typed) ui.find<QLineEdit>(QStringLiteral("Edit2"))->setText(converted);

    QCOMPARE(ui.go(), RunOutcome::kCompleted);
    QCOMPARE(ui.presenter->errors, QStringList{});
    // Without ".txt" the path is the common stem of both outputs, as in log.adi and log.bad.
    const QString base = converted.chopped(4);
    // The note stands before the summary, with a blank line between. Three good records prove that
    // the new content was converted, since the old log had just two lines.
    QCOMPARE(ui.presenter->information,
             QStringList{note.arg(converted) +
                         QStringLiteral("\n\nEnd of conversion!\n3 recors are saved in \"%1.adi\" file.\n"
                                        "0 records with bad data are saved in \"%1.bad file.")
                             .arg(base)});
    QCOMPARE(ui.find<LinePreview>(QStringLiteral("ListBox1"))->lines().size(), std::size_t{3});
    // Loading again for the run must keep the marks, or the user's columns would be lost at "Go!".
    QCOMPARE(ui.text(QStringLiteral("Edit9")), QStringLiteral("5"));

    // Unchanged since, it is not loaded again, and nothing more is said.
    QCOMPARE(ui.go(), RunOutcome::kCompleted);
    QVERIFY(ui.presenter->information.last().startsWith(QStringLiteral("End of conversion!")));
  }

  // A refused run leaves things as they were: the folder holds the log and no output or temporary
  // file, and the preview still shows the one line loaded before.
  void aTypedSourceThatDoesNotExistIsReported() {
    QTemporaryDir dir;
    const QString loaded = dir.filePath(QStringLiteral("log.txt"));
    WriteFile(loaded, "0930 DL1A\r\n");
    WindowDriver ui;
    ui.window->show();
    ui.loadSource(loaded);
    MarkTimeAndCall(ui);
    const QString missing = dir.filePath(QStringLiteral("no such log.txt"));
    ui.find<QLineEdit>(QStringLiteral("Edit2"))->setText(missing);
    QCOMPARE(ui.go(), RunOutcome::kRefused);
    QCOMPARE(ui.presenter->errors, QStringList{QStringLiteral("File \"%1\" not exists!").arg(missing)});
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"log.txt"});
    QCOMPARE(ui.find<LinePreview>(QStringLiteral("ListBox1"))->lines().size(), std::size_t{1});
  }

  // Cancel in the progress dialog, the close box and "Exit" stop a run
  // between lines; the outputs of the run before stay exactly as they were
  // and no temporary file is left. Closing closes the window once stopped.
  void stoppingARunKeepsEarlierOutputs_data() {
    QTest::addColumn<QString>("how");
    // The third row holds the object name of a button, which the last branch of the test clicks as
    // it stands. The other two words have branches of their own.
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("close box") << "close";
    QTest::newRow("Exit") << "Button28";
  }
  void stoppingARunKeepsEarlierOutputs() {
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QByteArray log;
    // Long enough that the run is still working when it is stopped.
    for (int i = 0; i < 1000000; ++i) log += "0930 DL1A\r\n";
    WriteFile(folder.filePath(QStringLiteral("log.txt")), log);
    WriteFile(folder.filePath(QStringLiteral("log.adi")), "the ADIF file of an earlier run\r\n");
    WriteFile(folder.filePath(QStringLiteral("log.bad")), "the bad lines of an earlier run\r\n");
    // Taken once the log and both earlier outputs are in place. Compared again after the stop, it
    // gives away a temporary file left behind as well as an output that has gone missing.
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    WindowDriver ui;
    ui.window->show();
    ui.loadSource(folder.filePath(QStringLiteral("log.txt")));
    MarkTimeAndCall(ui);

    QSignalSpy ended(ui.window.get(), &MainWindow::runEnded);
    // Clicked directly and not through go(), because the test has to act while the run is under
    // way.
    ui.click(QStringLiteral("Button2"));
    if (how == u"Cancel") {
      auto* dialog = ui.window->findChild<QProgressDialog*>(QStringLiteral("RunProgress"));
      // The dialog is there as soon as the run has started, whether or not it has been shown yet.
      QVERIFY(dialog);
      dialog->findChild<QPushButton*>()->click();
    } else if (how == u"close") {
      // While a run is going, close() is turned down and returns false; the window closes by
      // itself when the run has stopped.
      QVERIFY(!ui.window->close());
    } else {
      ui.click(how);
    }
    // Counts on the run ending after the stop was asked for, once events are handled again. A
    // signal sent before this line would not end the wait.
    QVERIFY(ended.wait(60000));
    QCOMPARE(ended.first().first().value<RunOutcome>(), RunOutcome::kStopped);
    QCOMPARE(ui.presenter->errors, QStringList{});
    QCOMPARE(ui.presenter->information, QStringList{});
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    QCOMPARE(ReadFile(folder.filePath(QStringLiteral("log.adi"))), QByteArray("the ADIF file of an earlier run\r\n"));
    QCOMPARE(ReadFile(folder.filePath(QStringLiteral("log.bad"))), QByteArray("the bad lines of an earlier run\r\n"));
    QCOMPARE(ui.window->isVisible(), how == u"Cancel");
    QVERIFY(!ui.find<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
  }

  // The window and quenlo-convert give the same files for the same log and
  // layout, whatever the shape of the log.
  void windowAndCommandLineAgree_data() {
    QTest::addColumn<QString>("log");     // in the source folder
    QTest::addColumn<QString>("layout");  // in the source folder, or the layout's text
    QTest::newRow("fixed columns") << "examples/station-log.txt" << "examples/station-log.toml";
    QTest::newRow("words") << "tests/data/corpus/cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log"
                           << "examples/layouts/cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.toml";
    // Day, month and year come from one field: of "1[0:2]", "1[3:5]" and "1[6:10]" the first takes
    // characters 0 and 1 of field 1, the others 3 to 4 and 6 to 9.
    QTest::newRow("CSV with semicolons")
        << "tests/cli/spreadsheet-csv/in/export.csv"
        << "[source]\ntype = \"csv\"\nseparator = \";\"\n[columns]\nday = \"1[0:2]\"\nmonth = \"1[3:5]\"\n"
           "year = \"1[6:10]\"\ntime = 2\ncall = 3\nband = 4\nfreq = 5\nmode = 6\nname = 7\ncomment = 8\n";
    QTest::newRow("UTF-8 in ASCII letters")
        << "tests/cli/utf8-log/in/log.txt"
        << "[columns]\nyear = [0, 4]\nmonth = [5, 7]\nday = [8, 10]\ntime = [11, 15]\ncall = [16, 24]\n"
           "name = [24, 32]\nqth = [32, 40]\n[choices]\nband = \"20M\"\nmode = \"CW\"\noperator = \"J\u00D6RG\"\n"
           "ascii = true\n";
  }
  // Runs the same log through the window and through the program, each in its own folder, then
  // compares the message with the printed text and the two pairs of outputs.
  void windowAndCommandLineAgree() {
    QFETCH(QString, log);
    QFETCH(QString, layout);
    const QDir source(Environment("QUENLO_SOURCE_DIR"));
    QTemporaryDir window_dir;
    QTemporaryDir command_line_dir;
    // Both copies get the same name, so the outputs are log.adi and log.bad in either folder; the
    // suffix of the log is kept, as in log.csv.
    const QString name = QStringLiteral("log.") + QFileInfo(log).suffix();
    for (const QTemporaryDir* dir : {&window_dir, &command_line_dir}) {
      QVERIFY(QFile::copy(source.filePath(log), dir->filePath(name)));
    }
    // A line break tells the text of a layout from a path. The text is written to a file first,
    // and both runs read that one file.
    if (layout.contains(u'\n')) {
      WriteFile(window_dir.filePath(QStringLiteral("layout.toml")), layout.toUtf8());
      layout = window_dir.filePath(QStringLiteral("layout.toml"));
    } else {
      layout = source.filePath(layout);
    }

    WindowDriver ui;
    ui.window->show();
    ui.window->openSource(window_dir.filePath(name));
    QVERIFY(ui.window->openLayout(layout));
    QCOMPARE(ui.go(), RunOutcome::kCompleted);
    QCOMPARE(ui.presenter->errors, QStringList{});
    QCOMPARE(ui.presenter->information.size(), 1);

    QProcess command_line;
    command_line.start(Environment("QUENLO_CONVERT"),
                       {QStringLiteral("--layout"), layout, command_line_dir.filePath(name)});
    QVERIFY(command_line.waitForFinished());
    QCOMPARE(command_line.exitCode(), 0);
    // The folders are the one difference allowed in the text, so the path is replaced before
    // comparing; the program ends its output with a line break that the message does not have.
    QCOMPARE(QString::fromLocal8Bit(command_line.readAllStandardOutput()).replace(command_line_dir.path(), window_dir.path()),
             ui.presenter->information[0] + QLatin1Char('\n'));
    // At least three records must be there, or two files equally empty would pass as agreement.
    QVERIFY(ReadFile(window_dir.filePath(QStringLiteral("log.adi"))).count("<EOR>") >= 3);
    // The two runs may fall in different seconds: their headers' times are
    // left out of the comparison.
    const auto without_time = [](QByteArray adif) {
      // The tag itself is 22 characters long and its value 15, so 37 bytes are removed. A file
      // without the tag is compared as it is.
      const qsizetype at = adif.indexOf("<CREATED_TIMESTAMP:15>");
      return at < 0 ? adif : adif.remove(at, 22 + 15);
    };
    for (const char* output : {"log.adi", "log.bad"}) {
      QCOMPARE(without_time(ReadFile(window_dir.filePath(QString::fromLatin1(output)))),
               without_time(ReadFile(command_line_dir.filePath(QString::fromLatin1(output)))));
    }
  }
};

}  // namespace quenlo

// The environment variables that windowAndCommandLineAgree() asks for are set by ctest; started by
// hand without them, the program ends at that test.
QTEST_MAIN(quenlo::WindowConversionTest)
#include "window_conversion_test.moc"
