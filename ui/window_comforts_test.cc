// What a desktop user reaches for: undo and redo of every change of the
// settings, a file dropped or typed to open it, the files opened before,
// and a word about a file that is no log.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// In both lines the time takes characters 12 to 15 and the call 17 to 22, so a pointer at 12 or 17
// and a layout of [17, 24] fall on the start of a column. The line end after the second line adds
// no third one: loaded, this log counts as two lines.
const QByteArray kLog =
    "03 Mar 2024 0922 DL1ABC  CW  599 599\r\n"
    "03 Mar 2024 0925 OK2XYZ  CW  579 599\r\n";

}  // namespace

// Qt Test runs init() and cleanup() around each test and each of its data rows, so a row starts
// with a window and a folder of its own. The tests work on the controls by object name and read
// the results from the same controls, from the preview and from the messages the presenter has
// gathered.
class WindowComfortsTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in the middle of a test to play a restart. Pointers to controls of the window before
  // are dead from then on and have to be looked up again.
  std::unique_ptr<WindowDriver> driver_;
  std::unique_ptr<QTemporaryDir> dir_;

  // The helpers below go through this on each call and so reach the window of the moment, also
  // after a restart.
  WindowDriver& ui() { return *driver_; }
  QString tempFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  LinePreview* preview() { return ui().find<LinePreview>(QStringLiteral("ListBox1")); }
  void setPointer(int position) { ui().find<QSlider>(QStringLiteral("TrackBar1"))->setValue(position); }
  // The keys go to the lines and not to a text box, because a QLineEdit has an undo of its own on
  // the same keys.
  void undo() { QTest::keyClick(preview(), Qt::Key_Z, Qt::ControlModifier); }
  void redo() { QTest::keyClick(preview(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

  // Everything the window shows of its settings, control by control.
  QStringList shownSettings() {
    // The result is compared as a whole before and after a change. The source box, Edit2, is left
    // out, since its path is no setting. Of the radio buttons just the checked ones are listed, so
    // a changed choice swaps one name for another.
    QStringList shown;
    for (const QLineEdit* box : ui().window->findChildren<QLineEdit*>()) {
      if (box->objectName() != u"Edit1" && box->objectName() != u"Edit2" && !box->objectName().isEmpty()) {
        shown << box->objectName() + u'=' + box->text();
      }
    }
    for (const QComboBox* list : ui().window->findChildren<QComboBox*>()) {
      shown << list->objectName() + u'=' + list->currentText();
    }
    for (const QRadioButton* choice : ui().window->findChildren<QRadioButton*>()) {
      if (choice->isChecked()) shown << choice->objectName();
    }
    // Sorted, so that a comparison does not hang on the order in which the controls are found.
    shown.sort();
    return shown;
  }

  // Sends a drag of the file and its drop to the widget.
  static void dropFile(QWidget* target, const QString& path) {
    // May live on the stack: sendEvent() returns after the event is handled, so the data outlives
    // both events that point to it.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that does not accept the drag would not be given the drop on a real desktop, so
    // this is checked before the drop is sent.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
  }

 private slots:
  // The window is shown and waited for because the tests set the focus and ask for visibility, and
  // a child of a hidden window does not count as visible.
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    ui().window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
  }
  // Takes the window down while the test's folder still exists; the folder goes when the next
  // init() replaces it.
  void cleanup() { driver_.reset(); }

  // Each change is one step back and one forward, whatever it touched.
  void everyChangeOfTheSettingsIsUndoneAndRedone_data() {
    // The word in the column picks the branch in the test. "detect" has no branch of its own but
    // falls to the last else, so a new row needs a branch before that one, or it would run a
    // detection.
    QTest::addColumn<QString>("change");
    QTest::newRow("a mark and its fixed width") << "mark";
    QTest::newRow("a day mark, which also takes the date from the file") << "date mark";
    QTest::newRow("a choice") << "choice";
    QTest::newRow("typed text, one step for all its letters") << "typing";
    QTest::newRow("a typed marker box") << "typed box";
    QTest::newRow("clear all sets") << "clear";
    QTest::newRow("a layout loaded") << "layout";
    QTest::newRow("a detection") << "detect";
  }
  // Takes the shown settings before and after one change, then expects a single undo to give the
  // first list and a single redo the second. The setup has already made changes that can be
  // undone, so a step that reaches too far back shows up as a lost call mark or choice.
  void everyChangeOfTheSettingsIsUndoneAndRedone() {
    QFETCH(QString, change);
    ui().window->openSource(tempFile(QStringLiteral("log.txt"), kLog));
    setPointer(12);
    ui().click(QStringLiteral("Button9"));
    ui().find<QRadioButton>(QStringLiteral("RadioButton2"))->click();
    // Lets pending events run, so that what the setup has queued is part of the first list and is
    // not taken for an effect of the change.
    QTest::qWait(0);
    const QStringList before = shownSettings();

    if (change == u"mark") {
      setPointer(17);
      ui().click(QStringLiteral("Button5"));
    } else if (change == u"date mark") {
      ui().click(QStringLiteral("Button3"));
    } else if (change == u"choice") {
      ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    } else if (change == u"typing") {
      // Nine characters are typed, and one undo has to remove them all. Moving the focus to the
      // lines ends the editing in the box before the settings are read.
      QLineEdit* comment = ui().find<QLineEdit>(QStringLiteral("Edit27"));
      comment->setFocus();
      TypeText(comment, QStringLiteral("paper log"));
      preview()->setFocus();
    } else if (change == u"typed box") {
      QTest::keyClicks(ui().find<QLineEdit>(QStringLiteral("Edit23")), QStringLiteral("25"));
      preview()->setFocus();
    } else if (change == u"clear") {
      ui().click(QStringLiteral("Button27"));
    } else if (change == u"layout") {
      // The setup has put the start of the call at 12; the layout moves it to 17 and gives it an
      // end, and one undo has to bring the 12 back.
      const QString layout = tempFile(QStringLiteral("log.toml"), "[columns]\ncall = [17, 24]\n");
      QVERIFY(ui().window->openLayout(layout));
    } else {
      QTest::keyClick(ui().window.get(), Qt::Key_D, Qt::ControlModifier);
    }
    QTest::qWait(0);
    const QStringList after = shownSettings();
    // Without a visible change the two comparisons below would have nothing to tell apart.
    QVERIFY(after != before);

    undo();
    QCOMPARE(shownSettings(), before);
    redo();
    QCOMPARE(shownSettings(), after);
  }

  // The way to a mistake and back: undo twice, then a new change drops
  // what could have been redone.
  void aNewChangeAfterUndoCannotBeRedone() {
    ui().window->openSource(tempFile(QStringLiteral("log.txt"), kLog));
    // Start of the call at 12 and its end at 17 are two steps, hence two undos to empty Edit9. The
    // mark at 5 is then the new change: the redo after it must neither bring back the 12 nor
    // disturb the 5.
    setPointer(12);
    ui().click(QStringLiteral("Button9"));
    setPointer(17);
    ui().click(QStringLiteral("Button10"));
    undo();
    undo();
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    setPointer(5);
    ui().click(QStringLiteral("Button15"));
    redo();
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    QCOMPARE(ui().text(QStringLiteral("Edit15")), QStringLiteral("5"));
  }

  // Wherever the file lands, its path takes the place of what the box
  // held, and the log is loaded.
  void aDroppedFileIsOpened_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("on the source box") << "Edit2";
    QTest::newRow("on the lines") << "ListBox1";
    QTest::newRow("on a typed text") << "Edit27";
    QTest::newRow("on the field groups") << "FieldGroups";
  }
  void aDroppedFileIsOpened() {
    QFETCH(QString, target);
    ui().find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("/some/typed/path"));
    const QString path = tempFile(QStringLiteral("dropped.txt"), kLog);
    QWidget* widget = ui().find(target);
    // A scroll area receives drags through its viewport, the widget that lies under the pointer,
    // so the events have to be sent there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
    dropFile(widget, path);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), path);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    // A QLineEdit takes dropped text by itself. For the row that drops on Edit27 this shows that
    // the file was opened and its path not inserted into the box.
    QCOMPARE(ui().text(QStringLiteral("Edit27")), QString());
  }

  // Filling the box from code loads nothing yet; the two lines in the preview come from the Return
  // key.
  void enterInTheSourceBoxLoadsIt() {
    const QString path = tempFile(QStringLiteral("typed.txt"), kLog);
    QLineEdit* source = ui().find<QLineEdit>(QStringLiteral("Edit2"));
    source->setFocus();
    source->setText(path);
    QTest::keyClick(source, Qt::Key_Return);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  // The recent files are remembered from one start to the next, the last
  // one first and each once; "Forget" empties the list.
  void recentFilesSurviveARestart() {
    const QString first = tempFile(QStringLiteral("first.txt"), kLog);
    const QString second = tempFile(QStringLiteral("second.txt"), kLog);
    // Three openings of two files: the second opening of the first file moves it to the front and
    // adds no further entry, so the expected list is first, second.
    for (const QString& path : {first, second, first}) ui().window->openSource(path);
    // The new window is built before the assignment destroys the old one, so the list has to be
    // stored by then and cannot wait for the old window to go.
    driver_ = std::make_unique<WindowDriver>(WindowDriver::Start::kRestarted);
    auto* recent = ui().find<QMenu>(QStringLiteral("RecentMenu"));
    QStringList shown;
    for (const QAction* entry : recent->actions()) {
      if (!entry->isSeparator() && entry->objectName() != u"ForgetRecent") shown << entry->text();
    }
    QCOMPARE(shown, (QStringList{first, second}));

    // The front entry is the file opened last. Triggering it must fill the source box and load the
    // file, not just name it.
    recent->actions().front()->trigger();
    QCOMPARE(ui().text(QStringLiteral("Edit2")), first);
    QCOMPARE(preview()->lines().size(), std::size_t{2});

    ui().find<QAction>(QStringLiteral("ForgetRecent"))->trigger();
    driver_ = std::make_unique<WindowDriver>(WindowDriver::Start::kRestarted);
    QCOMPARE(ui().find<QMenu>(QStringLiteral("RecentMenu"))->actions().size(), 2);  // a separator and "Forget"
  }

  // Named in a message when loaded, and left alone by a detection.
  void aFileThatIsNoLogIsNamed_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "is empty";
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n") << "is empty";
    // The length of 20 is needed: without it the array would end at the first zero byte, after
    // four bytes, and the row would hold no zero byte at all.
    QTest::newRow("a zero byte") << QByteArray("PK\x03\x04\0\0\x14\0 DL1ABC 0922", 20) << "is not a text file";
    // Ten of the 16 bytes are control bytes and none is zero, so the file has to be refused for
    // their share. The spaces after the escapes matter: "a" to "d" are hex digits and would
    // otherwise be read as part of the number.
    QTest::newRow("control bytes throughout") << QByteArray("\x01\x02\x03\x04 ab\x05\x06\x07\x08 cd\x0e\x0f") << "is not a text file";
  }
  // Loading gives the first error, with the reason and the path; Ctrl+D gives a second one, with
  // no other message and no setting touched.
  void aFileThatIsNoLogIsNamed() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = tempFile(QStringLiteral("odd.bin"), bytes);
    ui().window->openSource(path);
    QCOMPARE(ui().presenter->errors.size(), 1);
    QVERIFY2(ui().presenter->errors[0].contains(message), qPrintable(ui().presenter->errors[0]));
    QVERIFY(ui().presenter->errors[0].contains(path));
    const QStringList before = shownSettings();
    QTest::keyClick(ui().window.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(ui().presenter->errors.size(), 2);
    QCOMPARE(ui().presenter->information, QStringList{});
    QCOMPARE(shownSettings(), before);
  }

  // The counterpart of the refused files: two tabs and a single control byte at the end of a line
  // must not make a log unreadable.
  void aLogWithATabOrAStrayControlByteIsText() {
    ui().window->openSource(tempFile(QStringLiteral("tabs.txt"), "03 Mar 2024\t0922\tDL1ABC\x1a\r\n"));
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  // A layout loaded for a log is offered the next time the same log (same
  // path, same size) is opened; only when the user takes it does it apply.
  void aRememberedLayoutIsOffered() {
    const QString log = tempFile(QStringLiteral("log.txt"), kLog);
    // Same bytes and so the same size as the log, but another path: no offer for it shows that the
    // size alone is not enough.
    const QString other = tempFile(QStringLiteral("other.txt"), kLog);
    const QString layout = tempFile(QStringLiteral("calls.toml"), "[columns]\ncall = [17, 24]\n");
    ui().window->openSource(log);
    QVERIFY(ui().window->openLayout(layout));
    ui().window->openSource(other);
    QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());
    // Empties the columns, so that the 17 seen at the end comes from the accepted offer and not
    // from the layout loaded before.
    ui().click(QStringLiteral("Button27"));

    driver_ = std::make_unique<WindowDriver>(WindowDriver::Start::kRestarted);
    // A restarted window starts hidden as far as init() is concerned, and the bar could not be
    // visible in it.
    ui().window->show();
    ui().window->openSource(log);
    QVERIFY(ui().find(QStringLiteral("OfferBar"))->isVisible());
    QVERIFY(ui().find<QLabel>(QStringLiteral("OfferText"))->text().contains(QStringLiteral("calls.toml")));
    // The offer is on screen, yet the call is still unmarked: opening the log has applied nothing.
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    ui().click(QStringLiteral("OfferYes"));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("17"));
    QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());

    // The log has grown since: another log, nothing offered.
    WriteFile(log, kLog + kLog);
    ui().window->openSource(log);
    QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());
  }

  // With detection of new logs on, a new log starts afresh (not in the
  // source type of the log before) with its columns detected, and "Undo"
  // on the bar takes the detection back.
  void aNewLogIsDetectedAndTheBarUndoesIt() {
    // Has to be set before the log is opened, as opening is what starts the detection.
    QSettings().setValue(QStringLiteral("detectNewLogs"), true);
    const QDir source(qEnvironmentVariable("QUENLO_SOURCE_DIR"));
    const QString log = dir_->filePath(QStringLiteral("station.txt"));
    QVERIFY(QFile::copy(source.filePath(QStringLiteral("examples/station-log.txt")), log));
    QVERIFY(ui().window->openLayout(source.filePath(QStringLiteral("examples/club-export.toml"))));
    // Makes sure that the window really is in another source type, or the check for fixed columns
    // after opening would prove nothing.
    QCOMPARE(ui().window->conversionSettings().source.type, SourceType::kCsv);

    ui().window->openSource(log);
    QCOMPARE(ui().window->conversionSettings().source.type, SourceType::kFixed);
    QVERIFY(ui().find(QStringLiteral("OfferBar"))->isVisible());
    QVERIFY(ui().find<QLabel>(QStringLiteral("OfferText"))->text().startsWith(QStringLiteral("Columns detected: ")));
    const QString call = ui().text(QStringLiteral("Edit9"));
    QVERIFY(!call.isEmpty());
    // Undone another way, the detection is no longer offered.
    undo();
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());
    redo();
    QCOMPARE(ui().text(QStringLiteral("Edit9")), call);

    // Opening the same log again detects afresh, which brings the bar back for its own button to
    // be tried.
    ui().window->openSource(log);
    QVERIFY(ui().find(QStringLiteral("OfferBar"))->isVisible());
    ui().click(QStringLiteral("OfferNo"));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    // Taking back the detection clears the columns but not the fresh start: the source type does
    // not return to the CSV of the layout before.
    QCOMPARE(ui().window->conversionSettings().source.type, SourceType::kFixed);
    QVERIFY(!ui().find(QStringLiteral("OfferBar"))->isVisible());
  }

  // With no log loaded the run is refused, which is enough to show that the keys reach "Go!".
  void goHasCtrlReturn() {
    QSignalSpy ended(ui().window.get(), &MainWindow::runEnded);
    QTest::keyClick(preview(), Qt::Key_Return, Qt::ControlModifier);
    // The signal may come while the key is still being handled. wait() sees just signals that
    // arrive after it is called, so the spy is made first and looked at before waiting.
    QVERIFY(!ended.isEmpty() || ended.wait(10000));
    QCOMPARE(ended.first().first().value<RunOutcome>(), RunOutcome::kRefused);
  }
};

}  // namespace quenlo

// Provides main() with a QApplication. The moc file after it is needed because the class with
// Q_OBJECT is declared in a .cc file.
QTEST_MAIN(quenlo::WindowComfortsTest)
#include "window_comforts_test.moc"
