// The choices of the window of more choices reach the converted file, are
// undone and kept in layouts like the others, and a run's summary offers
// the folder, the ADIF file and the bad lines, which go onto the first file
// once fixed.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "ui/desktop_launcher.h"
#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// A contact on 70 cm, which only the wide rules read, and one in a mode
// ADIF does not know.
const QByteArray kLog =
    "2024-03-04;0922;DL1ABC;70cm;CW;599;579\n"
    "2024-03-04;1015;OK2XYZ;20m;DG;-05;+03\n";
// The numbers count fields from 1 in the order of kLog: in its first line field 3 is DL1ABC, field
// 4 is 70cm and field 7 is 579.
const QByteArray kLayout =
    "[source]\ntype = \"csv\"\nseparator = ';'\n"
    "[columns]\ndate = 1\ntime = 2\ncall = 3\nband = 4\nmode = 5\nrst-sent = 6\nrst-rcvd = 7\n";

// Records what would be opened.
class RecordingLauncher final : public DesktopLauncher {
 public:
  // The window takes ownership of the launcher, so the test keeps the list and hands in a
  // reference to it.
  explicit RecordingLauncher(QStringList& opened) : opened_(opened) {}
  // Answers that the path was opened, without starting a program on the desktop.
  bool open(const QString& path) override {
    opened_ << path;
    return true;
  }

 private:
  // The list must outlive the launcher, and so the window that owns it.
  QStringList& opened_;
};

// A change of one control of the window of more choices: a list's item,
// or a text typed in place of the box's.
struct ChoiceStep {
  // The control's object name, by which the driver finds it.
  QString control;
  // For a list this must be the exact text of one of its items; in a table, lines are parted by
  // "\n".
  QString value;
};

}  // namespace

// Qt Test calls init before and cleanup after each row of a test, so no row sees another's window,
// files or opened paths. A slot ending in _data fills the rows for the slot of the same name,
// which takes them out with QFETCH. The helpers above the slots do the user's part: they load the
// marked log, change a control and press keys; the tests then look at controls, settings or
// written files.
class WindowChoicesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowDriver> driver_;
  // Holds the files of one row and removes them when it is destroyed.
  std::unique_ptr<QTemporaryDir> dir_;
  QStringList opened_;

  WindowDriver& ui() { return *driver_; }
  const WindowDriver& ui() const { return *driver_; }
  QString path(const QString& name) const { return dir_->filePath(name); }
  // Keys as the user presses them over the lines.
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The keys go to the lines and not to the box edited last, so Ctrl+Z reaches the window's undo
    // and not the box's own.
    QWidget* lines = ui().find(QStringLiteral("ListBox1"));
    lines->setFocus();
    QTest::keyClick(lines, key, modifiers);
  }

  // The log and its layout loaded, as a user who has marked it.
  void loadMarkedLog(const QByteArray& log = kLog) {
    // Log and layout share a folder and a base name; the runs write log.adi and log.bad beside
    // them.
    WriteFile(path(QStringLiteral("log.txt")), log);
    WriteFile(path(QStringLiteral("log.toml")), kLayout);
    ui().loadSource(path(QStringLiteral("log.txt")));
    // A failed check here returns from this helper only. The failure is recorded, but the calling
    // test goes on.
    QVERIFY(ui().window->openLayout(path(QStringLiteral("log.toml"))));
  }
  // Changes a control the way its kind allows: an item is selected, a line is typed key by key, a
  // table is pasted. A control of another kind fails the check in the last branch.
  void apply(const ChoiceStep& step) {
    QWidget* control = ui().find(step.control);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
      // findText gives -1 for a text that is not in the list, and setting that index would
      // silently clear the choice.
      const int index = list->findText(step.value);
      QVERIFY2(index >= 0, qPrintable(step.value));
      list->setCurrentIndex(index);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
      // The selection makes the first key replace the old text.
      box->selectAll();
      QTest::keyClicks(box, step.value);
      // An empty value sends no keys at all, so the selected text has to be deleted.
      if (step.value.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    } else {
      auto* table = qobject_cast<QPlainTextEdit*>(control);
      QVERIFY(table);
      // As pasted: keys cannot carry a line's end.
      table->selectAll();
      // Replaces the selection in one edit, with the line ends as they are.
      table->insertPlainText(step.value);
    }
  }
  // What a control of the window of more choices shows.
  QString shown(const QString& name) const {
    // Knows the same three kinds of control as apply(), so what was put in and what is shown can
    // be compared as texts.
    QWidget* control = ui().find(name);
    if (const auto* list = qobject_cast<QComboBox*>(control)) return list->currentText();
    if (const auto* box = qobject_cast<QLineEdit*>(control)) return box->text();
    return qobject_cast<QPlainTextEdit*>(control)->toPlainText();
  }
  QString adif() const { return QString::fromUtf8(ReadFile(path(QStringLiteral("log.adi")))); }

 private slots:
  // The launcher is replaced before the window is shown, so no test opens a real folder or file.
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    opened_.clear();
    ui().window->setDesktopLauncher(std::make_unique<RecordingLauncher>(opened_));
    ui().window->show();
    // Focus, key presses and the isVisible() checks need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
  }
  // The window goes first, so it is gone before the folder with its files is removed.
  void cleanup() {
    driver_.reset();
    dir_.reset();
  }

  // The `before` column is what the control shows once kLayout is loaded. That layout sets none of
  // these choices, so these are the window's defaults.
  void aChoiceChangeIsUndoneAndRedone_data() {
    QTest::addColumn<ChoiceStep>("step");
    QTest::addColumn<QString>("before");
    QTest::newRow("list") << ChoiceStep{"RuleSet", "classic"} << "wide";
    // Six keys are typed here, yet one undo must lead back to the empty box: typing in one box
    // counts as one change.
    QTest::newRow("typed text") << ChoiceStep{"StationCallsign", "DL0ABC"} << "";
    QTest::newRow("checked text") << ChoiceStep{"UtcOffset", "-05:00"} << "+00:00";
    QTest::newRow("table") << ChoiceStep{"BandLabels", "uhf=70CM"} << "";
  }
  // Checks the control after the change, after Ctrl+Z and after Ctrl+Shift+Z. The undo has to take
  // back the step alone, not the layout loaded before it.
  void aChoiceChangeIsUndoneAndRedone() {
    QFETCH(ChoiceStep, step);
    QFETCH(QString, before);
    loadMarkedLog();
    apply(step);
    QCOMPARE(shown(step.control), step.value);
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(step.control), before);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(step.control), step.value);
  }

  // A text no run can use is tinted with why, the run waits for it, and
  // the choice keeps its value until the text is usable.
  void aRefusedTextSaysWhyAndStopsTheRun_data() {
    QTest::addColumn<ChoiceStep>("step");
    QTest::addColumn<QString>("why");
    QTest::newRow("UTC offset") << ChoiceStep{"UtcOffset", "1h"}
                                << "UTC offset: \"1h\" is not +HH:MM or -HH:MM, such as +01:00";
    QTest::newRow("fixed year") << ChoiceStep{"FixedYear", "24"}
                                << "Fixed year: \"24\" is no year; write it with four digits, such as 2024";
    QTest::newRow("band label of no band")
        << ChoiceStep{"BandLabels", "uhf=70CM\n70=71CM"}
        << "Band labels: Line 2: \"70=71CM\" is not LABEL=BAND, such as 70=70CM; BAND is one of ";
  }
  void aRefusedTextSaysWhyAndStopsTheRun() {
    QFETCH(ChoiceStep, step);
    QFETCH(QString, why);
    loadMarkedLog();
    // A copy taken after the layout is loaded and before the text is typed. If the choices are
    // equal afterwards, nothing of the refused text has reached them.
    const ConversionChoices before = ui().window->conversionSettings().choices;
    apply(step);
    QWidget* control = ui().find(step.control);
    QVERIFY(control->property("unusable").toBool());
    // The tooltip need not begin with the caption, and for the band labels it may go on beyond the
    // expected text. So its first 20 characters are looked for anywhere in `why`.
    QVERIFY2(why.contains(control->toolTip().left(20)), qPrintable(control->toolTip()));
    QVERIFY(ui().window->conversionSettings().choices == before);
    // Another choice changed meanwhile leaves the text to be corrected.
    const QString typed = shown(step.control);
    // A good change elsewhere may refresh the window's controls; it must not put the old value
    // back over the text still to be corrected.
    apply({QStringLiteral("MyGrid"), QStringLiteral("JO62QM")});
    QCOMPARE(shown(step.control), typed);
    QVERIFY(control->property("unusable").toBool());
    QCOMPARE(ui().go(), RunOutcome::kRefused);
    // One error for the one text, however many choices were changed.
    QCOMPARE(ui().presenter->errors.size(), 1);
    QVERIFY2(ui().presenter->errors.first().startsWith(why), qPrintable(ui().presenter->errors.first()));
    // ReadFile gives "<missing>" when there is no such file: the refused run has not even begun
    // one.
    QCOMPARE(ReadFile(path(QStringLiteral("log.adi"))), QByteArray("<missing>"));
  }

  // Follows the keys both ways: from a layout into the controls, then by Ctrl+S into a second
  // file. A key that is read but not written, or the reverse, fails one of the two halves.
  void aLayoutsNewKeysLoadIntoTheControlsAndSaveBackTheSame() {
    const QByteArray keys =
        "rules = \"classic\"\nadif = \"adif3\"\nformat = \"adx\"\nstation-callsign = 'DL0ABC'\nmy-grid = 'JO62QM'\n"
        "date-format = 'MON DD'\nfixed-year = '2023'\nutc-offset = \"-05:30\"\n";
    const QByteArray tables = "[band-labels]\n'uhf' = \"70CM\"\n'70' = \"4M\"\n[mode-labels]\n'DG' = \"MFSK/FT4\"\n";
    WriteFile(path(QStringLiteral("new.toml")), kLayout + "[choices]\n" + keys + tables);
    QVERIFY(ui().window->openLayout(path(QStringLiteral("new.toml"))));
    // The layout has 'uhf' before '70', but the table shows 70 first, so its lines do not follow
    // the order of the file.
    const QStringList expected = {"RuleSet=classic",         "AdifForm=adif3",      "OutputFormat=adx",
                                  "StationCallsign=DL0ABC",  "MyGrid=JO62QM",       "DateFormat=MON DD",
                                  "FixedYear=2023",          "UtcOffset=-05:30",    "BandLabels=70=4M\nuhf=70CM",
                                  "ModeLabels=DG=MFSK/FT4"};
    // Collected into one list and compared once, so a control's name stands beside its value when
    // they differ.
    QStringList controls;
    for (const QString& entry : expected) {
      const QString name = entry.section(u'=', 0, 0);
      controls << name + u'=' + shown(name);
    }
    QCOMPARE(controls, expected);

    // The answer is queued before the key press, since saving asks for a file name at once.
    ui().chooser->answers.push_back(path(QStringLiteral("saved.toml")));
    press(Qt::Key_S, Qt::ControlModifier);
    // The writer's quotes and comments may differ; each key keeps its value.
    const auto entries = [](const QByteArray& text) {
      // Reduces a layout to its key=value lines. Comments, quotes and spaces go on both sides
      // alike: date-format = 'MON DD' becomes date-format=MONDD in the written keys and in the
      // saved ones.
      QStringList found;
      for (QString line : QString::fromUtf8(text).split(u'\n')) {
        line = line.section(u'#', 0, 0).remove(u'\'').remove(u'"').remove(u' ');
        // Table headings are dropped, so an entry is found whichever table it stands in.
        if (line.contains(u'=') && !line.startsWith(u'[')) found << line;
      }
      return found;
    };
    const QStringList saved = entries(ReadFile(path(QStringLiteral("saved.toml"))));
    // Contained, not equal, since the saved layout also holds the columns and the other choices.
    for (const QString& entry : entries(keys + tables)) QVERIFY2(saved.contains(entry), qPrintable(entry));
  }

  // An empty `opened` stands for the folder itself, which is what path() gives for an empty name.
  void theSummaryOpensTheFolderAndTheAdifFile_data() {
    QTest::addColumn<QString>("offer");
    QTest::addColumn<QString>("opened");
    QTest::newRow("folder") << "OpenFolder" << "";
    QTest::newRow("ADIF file") << "OpenAdifFile" << "log.adi";
  }
  void theSummaryOpensTheFolderAndTheAdifFile() {
    QFETCH(QString, offer);
    QFETCH(QString, opened);
    loadMarkedLog();
    QCOMPARE(ui().go(), RunOutcome::kCompleted);
    // The end of the run alone opens nothing; only taking an offer does.
    QVERIFY(opened_.isEmpty());
    QVERIFY(ui().presenter->take(offer));
    QCOMPARE(opened_.size(), 1);
    // Both sides are made absolute, so a different spelling of the same path does not count as a
    // difference.
    QCOMPARE(QFileInfo(opened_.first()).absoluteFilePath(), QFileInfo(path(opened)).absoluteFilePath());
  }

  // The bad-lines count is a link that loads them; once fixed, they are
  // added to the first run's file, and the lines still bad go beside it:
  // from the bar over the lines, or from the File menu once the bar is gone.
  void fixedBadLinesAreAddedToTheFirstFile_data() {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("the bar's offer") << false;
    QTest::newRow("the File menu, after another change") << true;
  }
  // Two runs are needed: the first leaves two bad lines, the second reads them back and adds the
  // good one to log.adi.
  void fixedBadLinesAreAddedToTheFirstFile() {
    QFETCH(bool, fromMenu);
    // Both added lines name 11m, which is no band for the converter, while the two of kLog are
    // good. Hence the "2 records with bad data" checked below.
    loadMarkedLog(kLog + "2024-03-05;1100;SP9KR;11m;SSB;59;59\n2024-03-05;1101;G4XYZ;11m;SSB;59;59\n");
    QCOMPARE(ui().go(), RunOutcome::kCompleted);
    QVERIFY(ui().presenter->information.last().contains(QStringLiteral("2 records with bad data")));
    // The offer must hang on exactly these words, which are also in the message, or there would be
    // nothing to turn into a link.
    const bool linked = std::any_of(ui().presenter->offers.begin(), ui().presenter->offers.end(), [](const Offer& offer) {
      return offer.name == u"LoadBadLines" && offer.linkWords == u"2 records with bad data";
    });
    QVERIFY(linked);
    QVERIFY(ui().presenter->take(QStringLiteral("LoadBadLines")));
    // Taking the offer has made log.bad the source, and its two lines are the ones now shown.
    QCOMPARE(ui().text(QStringLiteral("Edit2")), path(QStringLiteral("log.bad")));
    QCOMPARE(ui().find<LinePreview>(QStringLiteral("ListBox1"))->lines().size(), std::size_t{2});
    QVERIFY(ui().find(QStringLiteral("OfferBar"))->isVisible());
    QVERIFY(ui().find<QLabel>(QStringLiteral("OfferText"))->text().contains(QStringLiteral("log.adi")));

    // SP9KR is moved to 15m and G4XYZ stays on 11m, so this run has one line to add and one still
    // bad. The file changes on disk after it was loaded, so the run must read it anew.
    WriteFile(path(QStringLiteral("log.bad")),
              "2024-03-05;1100;SP9KR;15m;SSB;59;59\n2024-03-05;1101;G4XYZ;11m;SSB;59;59\n");
    // Set up before the run is started, as a short run could end before a later spy is listening.
    QSignalSpy ended(ui().window.get(), &MainWindow::runEnded);
    if (fromMenu) {
      // A choice unrelated to the bad lines is enough to take the bar away; the menu entry must
      // still be there.
      apply({QStringLiteral("StationCallsign"), QStringLiteral("DL0ABC")});
      QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());
      // popup() returns at once, where exec() would wait for the user.
      ui().find<QMenu>(QStringLiteral("FileMenu"))->popup(QPoint());
      auto* again = ui().window->findChild<QAction*>(QStringLiteral("ConvertAgain"));
      QVERIFY(again->isEnabled());
      ui().find<QMenu>(QStringLiteral("FileMenu"))->close();
      again->trigger();
    } else {
      QTest::mouseClick(ui().find<QPushButton>(QStringLiteral("OfferYes")), Qt::LeftButton);
    }
    // A run that has already ended sends no second signal, so the spy is looked at before waiting.
    // The wait gives up after a minute.
    QVERIFY(!ended.isEmpty() || ended.wait(60000));
    QCOMPARE(ended.first().first().value<RunOutcome>(), RunOutcome::kCompleted);
    const QString merged = adif();
    // The first two calls come from the first run and the third from this one, so the old records
    // were kept.
    for (const char* call : {"DL1ABC", "OK2XYZ", "SP9KR"}) QVERIFY2(merged.contains(QLatin1String(call)), qPrintable(merged));
    // Added records must go in under the header already there, not bring a second one.
    QCOMPARE(merged.count(QStringLiteral("<ADIF_VER")), 1);
    // The line goes to a file of its own, as log.bad is now the source. It ends in "\r\n",
    // although the test wrote it with "\n".
    QCOMPARE(ReadFile(path(QStringLiteral("log-still-bad.txt"))), QByteArray("2024-03-05;1101;G4XYZ;11m;SSB;59;59\r\n"));
  }

  // The date column is marked as the other fields are: by its keys at the
  // pointer, into its boxes in the window of more choices.
  void theDateColumnIsMarkedByItsKeys() {
    // The date fills characters 0 to 9 and the space after it is character 10, which is where the
    // end marker goes: the end is the first character outside the column.
    WriteFile(path(QStringLiteral("fixed.txt")), "04.03.2024 0922 DL1ABC   20m CW\n");
    ui().loadSource(path(QStringLiteral("fixed.txt")));
    auto* pointer = ui().find<QSlider>(QStringLiteral("TrackBar1"));
    pointer->setValue(0);
    // Alt+A marks the start at the pointer, and with Shift it marks the end.
    press(Qt::Key_A, Qt::AltModifier);
    pointer->setValue(10);
    press(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(ui().text(QStringLiteral("DateStartBox")), QStringLiteral("0"));
    QCOMPARE(ui().text(QStringLiteral("DateEndBox")), QStringLiteral("10"));
    // The boxes only show the marks; a run works from the settings, so these are checked as well.
    const ColumnRange date = ui().window->conversionSettings().columns[Field::kDate];
    QCOMPARE(date.start, std::optional<std::size_t>(0));
    QCOMPARE(date.end, std::optional<std::size_t>(10));
  }

  void detectionMarksADateColumnAndItsFormat() {
    // Dates of varying width, which no day, month and year columns cut.
    QByteArray log;
    // The days run from 5 to 16, so the date is 8 characters wide in the first five lines and 9 in
    // the rest. Days 13 to 16 can be no month, which settles the order as day before month. The
    // times go from 1000 to 2155, for example 1315 for i = 3.
    for (int i = 0; i < 12; ++i) {
      log += QStringLiteral("%1/1/2023 %2 DL%3ABC 14074 FT8 -05 +03\n")
                 .arg(5 + i)
                 .arg((10 + i) * 100 + 5 * i, 4, 10, QLatin1Char('0'))
                 .arg(i)
                 .toUtf8();
    }
    WriteFile(path(QStringLiteral("dated.txt")), log);
    ui().loadSource(path(QStringLiteral("dated.txt")));
    press(Qt::Key_D, Qt::ControlModifier);
    // Ctrl+D has to find both: the column that holds the date and the format that reads it.
    QVERIFY(FieldIsSet(ui().window->conversionSettings(), Field::kDate));
    QCOMPARE(shown(QStringLiteral("DateFormat")), QStringLiteral("DD/MM/YYYY"));
  }

  // What the user wrote in the label tables stays over a detection, as a
  // typed text does.
  void detectionKeepsTheLabelTables() {
    // The tables are filled after the layout is loaded and before the detection, so they are the
    // user's own entries when Ctrl+D looks for choices.
    loadMarkedLog();
    apply({QStringLiteral("BandLabels"), QStringLiteral("uhf=70CM")});
    apply({QStringLiteral("ModeLabels"), QStringLiteral("DG=FT8")});
    press(Qt::Key_D, Qt::ControlModifier);
    // The detection itself must succeed, or unchanged tables would prove nothing.
    QCOMPARE(ui().presenter->errors, QStringList());
    QCOMPARE(shown(QStringLiteral("BandLabels")), QStringLiteral("uhf=70CM"));
    QCOMPARE(shown(QStringLiteral("ModeLabels")), QStringLiteral("DG=FT8"));
  }

  // The message box itself: an offer on the message's words is a link, the
  // others are buttons, and the one taken is acted on once the box closes.
  void theSummaryBoxActsOnTheOfferTaken_data() {
    QTest::addColumn<QString>("taken");
    QTest::newRow("link") << "Link";
    QTest::newRow("button") << "Button";
  }
  // Uses the real message box and not the recording presenter of the other tests.
  void theSummaryBoxActsOnTheOfferTaken() {
    QFETCH(QString, taken);
    QStringList acted;
    // The third text decides the form: with words from the message the offer becomes a link,
    // without any it becomes a button.
    const std::vector<Offer> offers = {
        {QStringLiteral("Link"), QStringLiteral("Load"), QStringLiteral("2 records with bad data"),
         [&acted] { acted << QStringLiteral("Link"); }},
        {QStringLiteral("Button"), QStringLiteral("Open folder"), {}, [&acted] { acted << QStringLiteral("Button"); }},
    };
    // showInformation waits in the box's own event loop. The timer is started before it and fires
    // inside that loop, when the box is the active modal window.
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      QVERIFY(!box->findChild<QPushButton*>(QStringLiteral("Link")));
      // The name Qt gives the label that holds a message box's text.
      auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      QVERIFY(label->text().contains(QStringLiteral("<a href=\"Link\">2 records with bad data</a>")));
      // The box is still open, so neither action may have run yet.
      QVERIFY(acted.isEmpty());
      if (taken == u"Link") {
        // A link within a label is no widget that could be clicked, so its signal is sent in its
        // place.
        emit label->linkActivated(taken);
      } else {
        box->findChild<QPushButton*>(taken)->click();
      }
    });
    MessageBoxPresenter(ui().window.get())
        .showInformation(QStringLiteral("End of conversion!\n2 records with bad data are saved"), offers);
    // showInformation has returned by now, so exactly one action has run, and it is the one taken.
    QCOMPARE(acted, QStringList{taken});
  }

  // Each row names a log, the changes made in order, the file to read, and texts that must and
  // must not be in it. The absent texts show that the old value was replaced and not merely joined
  // by the new one.
  void eachChoiceReachesTheConvertedFile_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QList<ChoiceStep>>("steps");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("wide rules, ADIF 3 (the defaults)") << kLog
        << QList<ChoiceStep>{} << "log.adi" << QStringList{"<ADIF_VER:5>3.1.6", "<CALL:6>DL1ABC", "<BAND:4>70CM"}
        << QStringList{};
    // DL1ABC is the contact on 70cm, so under these rules it is missing, while OK2XYZ on 20m is
    // still written.
    QTest::newRow("classic rules: 70cm is no band") << kLog
        << QList<ChoiceStep>{{"RuleSet", "classic"}} << "log.adi" << QStringList{"<CALL:6>OK2XYZ"}
        << QStringList{"DL1ABC"};
    QTest::newRow("classic records: no ADIF 3 header") << kLog
        << QList<ChoiceStep>{{"AdifForm", "classic"}} << "log.adi" << QStringList{"<CALL:6>DL1ABC"}
        << QStringList{"ADIF_VER"};
    QTest::newRow("ADX") << kLog << QList<ChoiceStep>{{"OutputFormat", "adx"}} << "log.adx"
                         << QStringList{"<ADX>", "<CALL>DL1ABC</CALL>"} << QStringList{};
    // Typed in small letters on purpose: the capitals in the file show that the text was changed
    // on its way.
    QTest::newRow("station call, in capitals") << kLog
        << QList<ChoiceStep>{{"StationCallsign", "dl0abc"}} << "log.adi"
        << QStringList{"<STATION_CALLSIGN:6>DL0ABC"} << QStringList{};
    QTest::newRow("my locator") << kLog << QList<ChoiceStep>{{"MyGrid", "jo62qm"}} << "log.adi"
                                << QStringList{"<MY_GRIDSQUARE:6>JO62QM"} << QStringList{};
    QTest::newRow("UTC offset: local 09:22 at +01:00 is 08:22 UTC") << kLog
        << QList<ChoiceStep>{{"UtcOffset", "+01:00"}} << "log.adi" << QStringList{"<TIME_ON:4>0822"}
        << QStringList{"<TIME_ON:4>0922"};
    // Read as year, day, month, "2024-03-04" is the third of April, hence 20240403. The usual
    // reading, 20240304, must not turn up.
    QTest::newRow("date format") << kLog << QList<ChoiceStep>{{"DateFormat", "YYYY-DD-MM"}} << "log.adi"
                                 << QStringList{"<QSO_DATE:8>20240403"} << QStringList{"20240304"};
    // The log's "03-04" is read as month and day and takes its year from the box: 20230304.
    QTest::newRow("fixed year of a format without one")
        << QByteArray("03-04;0922;DL1ABC;20m;CW;599;579\n")
        << QList<ChoiceStep>{{"FixedYear", "2023"}, {"DateFormat", "MM-DD"}} << "log.adi"
        << QStringList{"<QSO_DATE:8>20230304"} << QStringList{};
    // The blank lines at the end of the table are passed over and do not count as wrong labels.
    QTest::newRow("band label wins over the band's name") << kLog
        << QList<ChoiceStep>{{"BandLabels", "70cm=23CM\n\n"}} << "log.adi" << QStringList{"<BAND:4>23CM"}
        << QStringList{"<BAND:4>70CM"};
    QTest::newRow("mode label") << kLog << QList<ChoiceStep>{{"ModeLabels", "DG=FT8"}} << "log.adi"
                                << QStringList{"<MODE:3>FT8"} << QStringList{"<MODE:2>DG"};
  }
  // The layout is the same for each row, so a log of its own must keep the seven fields of kLog in
  // their order.
  void eachChoiceReachesTheConvertedFile() {
    QFETCH(QByteArray, log);
    QFETCH(QList<ChoiceStep>, steps);
    QFETCH(QString, file);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    loadMarkedLog(log);
    for (const ChoiceStep& step : steps) apply(step);
    QCOMPARE(ui().go(), RunOutcome::kCompleted);
    // A completed run could still have complained, so the list of errors is checked too.
    QCOMPARE(ui().presenter->errors, QStringList());
    const QString written = QString::fromUtf8(ReadFile(path(file)));
    // On failure the text looked for is printed with the whole file, so the cause can be seen
    // without running the test again.
    for (const QString& text : present) QVERIFY2(written.contains(text), qPrintable(text + u'\n' + written));
    for (const QString& text : absent) QVERIFY2(!written.contains(text), qPrintable(text + u'\n' + written));
  }
};

}  // namespace quenlo

// Supplies a main() with an application object for the widgets. The .moc file is included because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(quenlo::WindowChoicesTest)
#include "window_choices_test.moc"
