// The window driven through its controls, by name, as a user would.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include "layout/layout_file.h"
#include "ui/line_preview.h"
#include "ui/marker_fields.h"
#include "ui/pointer_slider.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// Colour of the pointer's line. linesIn compares pixels exactly, so this must be the very colour
// the preview draws with.
const QColor kRed(255, 0, 0);

// The colour of the field whose group has this caption.
QColor FieldColour(const QString& caption) {
  // The length is passed along with the data, so the caption need not end in a null character.
  for (const MarkerField& field : kMarkerFields) {
    if (QLatin1String(field.caption().data(), static_cast<qsizetype>(field.caption().size())) == caption) {
      return QColor::fromRgb(field.colour);
    }
  }
  // A misspelt caption ends the test program here; returning some default colour could let a check
  // for "no lines" pass by mistake.
  qFatal("no field %s", qPrintable(caption));
}

}  // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, and does so
// anew for each row of a table. A slot whose name ends in _data fills the table that its namesake
// reads with QFETCH. Window and directory are fresh each time, so markers set in one test do not
// reach the next. Controls are found by object name, and their effects are read back from boxes,
// settings or drawn pixels.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owns the window together with the scripted chooser and presenter that stand in for dialogs and
  // message boxes.
  std::unique_ptr<WindowDriver> driver_;
  // Replaced by the next init and not by cleanup, so the window is gone before the files it has
  // loaded are.
  std::unique_ptr<QTemporaryDir> dir_;

  WindowDriver& ui() { return *driver_; }
  QString tempFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  // Goes through the slider, so the pointer's box and its line follow by the window's own
  // connections.
  void setPointer(int position) { ui().find<QSlider>(QStringLiteral("TrackBar1"))->setValue(position); }
  LinePreview* preview() { return ui().find<LinePreview>(QStringLiteral("ListBox1")); }

  // Runs steps such as "pointer 7" or "click Button9".
  void run(const QStringList& steps) {
    // Steps run in order and their words are parted by single spaces. A step of an unknown kind
    // aborts, so a typing error cannot pass unnoticed.
    for (const QString& step : steps) {
      const QStringList words = step.split(u' ');
      if (words[0] == u"pointer") {
        setPointer(words[1].toInt());
      } else if (words[0] == u"click") {
        ui().click(words[1]);
      } else {
        qFatal("unknown step %s", qPrintable(step));
      }
    }
  }

  // The boundaries whose line shows in `color`, read from one pixel row of
  // the preview below the text; a line off every boundary shows as -x.
  QList<int> linesIn(const QColor& color) {
    // Taken from the widget as drawn, so the checks cover the painting and not just the stored
    // marks.
    const QImage image = preview()->viewport()->grab().toImage();
    const int cw = preview()->charWidth();
    const int first = preview()->firstColumn();
    QList<int> boundaries;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, image.height() - 2) != color) continue;
      // Turns a pixel back into a boundary: with the first column at 3, a line four character
      // widths right of kTextLeft is boundary 7. A line between two boundaries gives a negative
      // number, which matches no expected boundary.
      boundaries.append((x - LinePreview::kTextLeft) % cw == 0 ? first + (x - LinePreview::kTextLeft) / cw : -x);
    }
    return boundaries;
  }
  // The lines of the pointer ("pointer") or of the field with this caption.
  QList<int> linesOf(const QString& who) { return linesIn(who == u"pointer" ? kRed : FieldColour(who)); }

  // A log whose lines are `width` characters long.
  QString wideLog(int width) {
    QByteArray line(width, ' ');
    // The text is exactly 28 characters, so the line keeps its length; `width` must be at least
    // 28. It puts the day at 0 to 2, month 3 to 6, year 7 to 11, time 12 to 16, call 17 to 23 and
    // mode 25 to 27. Tests below count on these places.
    line.replace(0, 28, "03 Mar 2024 0922 DL1ABC  CW ");
    return tempFile(QStringLiteral("wide.txt"), line + "\r\n" + line + "\r\n");
  }
  // Where boundary b is on the preview's lines, in the viewport.
  QPoint atBoundary(int boundary, int row = 0) {
    // The height is the middle of the row, so a pixel of error up or down still hits the intended
    // line. The x depends on the sideways scroll: ask for it after scrolling.
    return QPoint(static_cast<int>(preview()->boundaryX(static_cast<std::size_t>(boundary))),
                  row * LinePreview::kItemHeight + LinePreview::kItemHeight / 2);
  }

 private slots:
  void init() {
    // The window is built anew for each test and each table row; the tests assume unmarked columns
    // and the pointer at 0.
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    ui().window->show();
    // Grabbed images and mouse events need a window that is really on screen, so a test does not
    // start before that.
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
  }
  // Destroys the window while its directory still exists.
  void cleanup() { driver_.reset(); }

  // The state the other tests start from: the pointer at 0 of 100, no log, every marker box empty,
  // today's date in the picker but the date read from the file, hhmm and kHz chosen.
  void startsWithDefaults() {
    QCOMPARE(ui().window->windowTitle(), QStringLiteral("Quenlo Converter"));
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("0"));
    // Takes in the source box, Edit2, and the three boxes for typed text as well as the marker
    // boxes.
    for (int number = 2; number <= 35; ++number) QCOMPARE(ui().text(QStringLiteral("Edit%1").arg(number)), QString());
    QCOMPARE(ui().find<QSlider>(QStringLiteral("TrackBar1"))->value(), 0);
    QCOMPARE(ui().find<QSlider>(QStringLiteral("TrackBar1"))->maximum(), 100);
    QCOMPARE(preview()->lines().size(), std::size_t{0});
    QCOMPARE(ui().find<QDateEdit>(QStringLiteral("DateTimePicker1"))->date(), QDate::currentDate());
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton1"))->isChecked());
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton3"))->isChecked());
    QVERIFY(!ui().find<QCheckBox>(QStringLiteral("CheckBox1"))->isChecked());
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("hhmm"))->isChecked());
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("kHz"))->isChecked());
    for (int number = 1; number <= 4; ++number) {
      QCOMPARE(ui().find<QComboBox>(QStringLiteral("ComboBox%1").arg(number))->currentText(), QStringLiteral("From file"));
    }
    QVERIFY(!ui().find<QProgressBar>(QStringLiteral("ProgressBar1"))->isVisible());
  }

  // The opening size is also the minimum, while the maximum must leave room to grow. A window
  // fixed at this size would fail on the maximum and the maximize button.
  void windowOpensAtItsSmallestSize() {
    MainWindow& window = *ui().window;
    QCOMPARE(window.size(), QSize(821, 563));
    QCOMPARE(window.minimumSize(), QSize(821, 563));
    QVERIFY(window.maximumSize().width() > 821 && window.maximumSize().height() > 563);
    QVERIFY(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    // At this size the record of a line shows in one line at the top.
    QVERIFY(!ui().find(QStringLiteral("RecordPanel"))->isVisible());
  }

  // A larger window gives its room to the slider, the preview and the
  // record panel; the field groups keep their size, at the bottom.
  void aLargerWindowGivesItsRoomToThePreviewAndTheRecord_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("panel");
    // 1221 x 763 is 400 wider and 200 taller than the smallest. 400 is enough for a panel beside
    // the groups: its left edge is at 821, its top at 280 + 200 = 480, its width 400 - 8 = 392,
    // its height 553 - 280 = 273.
    QTest::newRow("wider and taller: panel beside the groups") << QSize(1221, 763) << QRect(821, 480, 392, 273);
    // 200 taller and no wider: half of that, 100, goes to the panel below. The preview then ends
    // at 270 + 100 = 370, the panel starts 4 further down at 374 and is 100 - 8 = 92 high.
    QTest::newRow("taller only: panel below the preview") << QSize(821, 763) << QRect(4, 374, 813, 92);
  }
  void aLargerWindowGivesItsRoomToThePreviewAndTheRecord() {
    QFETCH(QSize, size);
    QFETCH(QRect, panel);
    MainWindow& window = *ui().window;
    // Places are compared in window coordinates, because a control's own position is relative to
    // its parent and some parents move when the window grows.
    const auto place = [&](const QString& name) {
      const QWidget* control = ui().find(name);
      return QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    };
    window.resize(size);
    const int wider = size.width() - 821;
    const int taller = size.height() - 563;
    QCOMPARE(place(QStringLiteral("TrackBar1")), QRect(0, 48, 823 + wider, 45));
    QCOMPARE(place(QStringLiteral("Edit2")), QRect(440, 16, 281 + wider, 21));
    QCOMPARE(place(QStringLiteral("Button1")), QRect(736 + wider, 16, 75, 25));
    // A panel at x 4 stands below the preview and takes its height plus 8 from it: 196 + 200 - 100
    // = 296. Beside the groups it takes nothing, and the preview gets the whole 200.
    QCOMPARE(place(QStringLiteral("ListBox1")).size(),
             QSize(813 + wider, 196 + taller - (panel.x() == 4 ? panel.height() + 8 : 0)));
    QCOMPARE(place(QStringLiteral("Button2")), QRect(600, 480 + taller, 129, 73));
    QCOMPARE(place(QStringLiteral("Band/Freq")), QRect(8, 280 + taller, 105, 273));
    QVERIFY(ui().find(QStringLiteral("RecordPanel"))->isVisible());
    QCOMPARE(place(QStringLiteral("RecordPanel")), panel);

    // Shrinking back must undo everything, hiding the panel too; a layout that added to the
    // current places instead of starting from fixed ones would drift here.
    window.resize(821, 563);
    QCOMPARE(place(QStringLiteral("ListBox1")), QRect(4, 74, 813, 196));
    QCOMPARE(place(QStringLiteral("Button2")), QRect(600, 480, 129, 73));
    QVERIFY(!ui().find(QStringLiteral("RecordPanel"))->isVisible());
  }

  // Places at the smallest size, in window coordinates, for a sample of controls from every part
  // of the window. A control moved in the layout needs its row changed here.
  void controlsStandAtTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("pointer box") << "Edit1" << QRect(8, 16, 81, 21) << "";
    QTest::newRow("progress") << "ProgressBar1" << QRect(104, 16, 321, 21) << "";
    QTest::newRow("source box") << "Edit2" << QRect(440, 16, 281, 21) << "";
    QTest::newRow("source button") << "Button1" << QRect(736, 16, 75, 25) << "Source file";
    QTest::newRow("track bar") << "TrackBar1" << QRect(0, 48, 823, 45) << "";
    QTest::newRow("preview") << "ListBox1" << QRect(4, 74, 813, 196) << "";
    QTest::newRow("band/freq") << "Band/Freq" << QRect(8, 280, 105, 273) << "Band/Freq";
    QTest::newRow("frequency") << "Frequency" << QRect(16, 368, 89, 121) << "Frequency";
    QTest::newRow("freq format") << "RadioGroup3" << QRect(24, 432, 73, 49) << "Freq. format";
    QTest::newRow("month") << "Month" << QRect(136, 356, 89, 60) << "Month";
    QTest::newRow("date picker") << "DateTimePicker1" << QRect(136, 510, 90, 21) << "";
    QTest::newRow("time format") << "RadioGroup2" << QRect(256, 416, 73, 49) << "Time Format";
    QTest::newRow("typed stx") << "Edit35" << QRect(400, 502, 57, 17) << "";
    QTest::newRow("received") << "Received" << QRect(456, 376, 89, 65) << "Received";
    QTest::newRow("rst rcvd list") << "ComboBox3" << QRect(456, 440, 89, 21) << "";
    QTest::newRow("mode") << "Mode" << QRect(680, 280, 129, 97) << "Mode";
    QTest::newRow("mode list") << "ComboBox1" << QRect(688, 344, 113, 21) << "";
    QTest::newRow("comment for all") << "Edit27" << QRect(568, 392, 241, 21) << "";
    QTest::newRow("operator") << "Edit28" << QRect(568, 440, 161, 21) << "";
    QTest::newRow("help") << "Button31" << QRect(744, 440, 65, 21) << "Help";
    QTest::newRow("go") << "Button2" << QRect(600, 480, 129, 73) << "Go!";
    QTest::newRow("clear") << "Button27" << QRect(744, 480, 65, 33) << "Clear all sets";
    QTest::newRow("exit") << "Button28" << QRect(744, 520, 65, 33) << "Exit";
  }
  void controlsStandAtTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    const QWidget* control = ui().find(name);
    QCOMPARE(QRect(control->mapTo(ui().window.get(), QPoint(0, 0)), control->size()), place);
    // Captions are compared only for buttons and group boxes; the empty caption in the rows of
    // other controls is not checked.
    if (const auto* button = qobject_cast<const QPushButton*>(control)) QCOMPARE(button->text(), caption);
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) QCOMPARE(group->title(), caption);
  }

  void everyMarkerControlExists() {
    for (int number = 3; number <= 36; ++number) {
      // Of these numbers, 27, 28 and 31 belong to "Clear all sets", "Exit" and "Help", which have
      // sizes of their own.
      if (number == 27 || number == 28 || number == 31 || number == 32) continue;
      const auto* marker = ui().find<QPushButton>(QStringLiteral("Button%1").arg(number));
      // The two mode buttons are wider than the rest, and differ from each other by one pixel.
      QCOMPARE(marker->size(), number == 15 ? QSize(49, 17) : number == 16 ? QSize(50, 17) : QSize(33, 17));
    }
    for (int number = 3; number <= 34; ++number) {
      // Edit27 and Edit28 take the comment and the operator as text, so they are not marker boxes.
      if (number == 27 || number == 28) continue;
      QCOMPARE(ui().find<QLineEdit>(QStringLiteral("Edit%1").arg(number))->size(),
               number == 15 || number == 16 ? QSize(49, 17) : QSize(33, 17));
    }
  }

  // A typed start fills a fixed width as ">" does; only digits are taken.
  void markerBoxesTakeTypedNumbers() {
    auto* day_start = ui().find<QLineEdit>(QStringLiteral("Edit3"));
    day_start->setFocus();
    // The keys go in one by one, so the "x" must be refused without losing the "1" before it.
    QTest::keyClicks(day_start, QStringLiteral("1x2"));
    QCOMPARE(day_start->text(), QStringLiteral("12"));
    // A day is two characters wide, so a start of 12 gives the end 14.
    QCOMPARE(ui().text(QStringLiteral("Edit4")), QStringLiteral("14"));
    auto* call_end = ui().find<QLineEdit>(QStringLiteral("Edit10"));
    // The minus sign is dropped, which keeps a negative position from being typed.
    QTest::keyClicks(call_end, QStringLiteral("-7"));
    QCOMPARE(call_end->text(), QStringLiteral("7"));
    // Shows that the typed number reached the preview's marks and does not merely stand in the
    // box.
    QCOMPARE(preview()->marks()[Field::kCall].end, std::optional<std::size_t>(7));
  }

  // The first items are written out because their order matters: other tests choose by index, such
  // as 5 for 20M.
  void listsHoldOnlyTheirItems_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");
    // The first fixed modes and bands, then every other of ADIF's.
    QStringList modes{"From file", "SSB", "CW", "RTTY", "PSK31", "SSTV"};
    // Starts at index 6, just past the items written out, since kModeChoices is expected to begin
    // with those same items. Modes added to the end of that table are followed without a change
    // here; the bands below do the same from index 12.
    for (auto i = static_cast<std::size_t>(modes.size()); i < kModeChoices.size(); ++i) modes << QString::fromLatin1(kModeChoices[i].name);
    QStringList bands{"From file", "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "6M", "2M"};
    for (auto i = static_cast<std::size_t>(bands.size()); i < kBandChoices.size(); ++i) bands << QString::fromLatin1(kBandChoices[i].name);
    QTest::newRow("mode") << "ComboBox1" << modes;
    QTest::newRow("band") << "ComboBox2" << bands;
    QTest::newRow("report received") << "ComboBox3" << QStringList{"From file", "59/599"};
    QTest::newRow("report sent") << "ComboBox4" << QStringList{"From file", "59/599"};
  }
  void listsHoldOnlyTheirItems() {
    QFETCH(QString, list);
    QFETCH(QStringList, items);
    auto* box = ui().find<QComboBox>(list);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i) shown.append(box->itemText(i));
    QCOMPARE(shown, items);
    QVERIFY(!box->isEditable());
    box->setFocus();
    // Keys that match no item must leave the list with an item selected, since an index of -1
    // would stand for no choice at all.
    TypeText(box, QStringLiteral("zz"));
    QVERIFY(box->currentIndex() >= 0);
  }

  // Each row gives the pointer's position, the button, the box it fills, the partner box and the
  // partner's text afterwards. A start with a fixed width fills its end too, as 35 + 3 = 38 for
  // the band; a start without one, and every end button, leaves the partner empty.
  void markerButtonsCopyThePointer_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("endBox");
    QTest::addColumn<QString>("end");
    QTest::newRow("day start, width 2") << 0 << "Button3" << "Edit3" << "Edit4" << "2";
    QTest::newRow("day end") << 9 << "Button4" << "Edit4" << "Edit3" << "";
    // For month and year the start has the higher number: Button18 fills Edit18, and the end box
    // is Edit17.
    QTest::newRow("month start, width 2") << 4 << "Button18" << "Edit18" << "Edit17" << "6";
    QTest::newRow("month end") << 7 << "Button17" << "Edit17" << "Edit18" << "";
    QTest::newRow("year start, width 2") << 8 << "Button20" << "Edit20" << "Edit19" << "10";
    QTest::newRow("year end") << 12 << "Button19" << "Edit19" << "Edit20" << "";
    QTest::newRow("time start, hhmm width 4") << 10 << "Button5" << "Edit5" << "Edit6" << "14";
    QTest::newRow("call start, no width") << 7 << "Button9" << "Edit9" << "Edit10" << "";
    QTest::newRow("call end") << 17 << "Button10" << "Edit10" << "Edit9" << "";
    QTest::newRow("mode start") << 30 << "Button15" << "Edit15" << "Edit16" << "";
    QTest::newRow("mode end") << 34 << "Button16" << "Edit16" << "Edit15" << "";
    QTest::newRow("band start, width 3") << 35 << "Button7" << "Edit7" << "Edit8" << "38";
    // The pointer is at its highest position without a log, and the end, 106, still goes past it:
    // a computed end is not held to the slider's range.
    QTest::newRow("frequency start at 100, width 6") << 100 << "Button21" << "Edit21" << "Edit22" << "106";
    QTest::newRow("sent start, width 3") << 49 << "Button13" << "Edit13" << "Edit14" << "52";
    QTest::newRow("received start, width 3") << 54 << "Button11" << "Edit11" << "Edit12" << "57";
    QTest::newRow("name start") << 59 << "Button23" << "Edit23" << "Edit24" << "";
    QTest::newRow("qth end") << 83 << "Button26" << "Edit26" << "Edit25" << "";
    QTest::newRow("comment start") << 84 << "Button29" << "Edit29" << "Edit30" << "";
    // Button and box numbers part ways for the exchange fields: Button33 fills Edit32, Button34
    // fills Edit31, Button35 fills Edit33 and Button36 fills Edit34.
    QTest::newRow("srx start") << 12 << "Button33" << "Edit32" << "Edit31" << "";
    QTest::newRow("srx end") << 15 << "Button34" << "Edit31" << "Edit32" << "";
    QTest::newRow("stx start") << 20 << "Button35" << "Edit33" << "Edit34" << "";
    QTest::newRow("stx end") << 25 << "Button36" << "Edit34" << "Edit33" << "";
  }
  void markerButtonsCopyThePointer() {
    QFETCH(int, pointer);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, endBox);
    QFETCH(QString, end);
    setPointer(pointer);
    // Checked before the click, so a pointer that failed to move is not mistaken for a button that
    // copied wrongly.
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QString::number(pointer));
    ui().click(button);
    QCOMPARE(ui().text(box), QString::number(pointer));
    // Runs for start and end buttons alike, so it also catches an end button that fills in a
    // start.
    QCOMPARE(ui().text(endBox), end);
  }

  // Marking any edge of day, month or year means the date is to be read from the log, so the
  // choice must switch over by itself.
  void dateButtonsSelectTheDateFromFile_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("fromFile");
    for (const char* button : {"Button3", "Button4", "Button18", "Button17", "Button20", "Button19"}) {
      QTest::newRow(button) << button << true;
    }
    // The counterexample: marking the time says nothing about the date, so the fixed date stays
    // chosen.
    QTest::newRow("time start") << "Button5" << false;
  }
  void dateButtonsSelectTheDateFromFile() {
    QFETCH(QString, button);
    QFETCH(bool, fromFile);
    // The fixed date is chosen first; "from file" is the default, and without this the test would
    // pass even if the buttons switched nothing.
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
    ui().click(button);
    QCOMPARE(ui().find<QRadioButton>(QStringLiteral("RadioButton1"))->isChecked(), fromFile);
  }

  // Stepping the date is enough to choose the fixed date, while merely clicking into the box is
  // not. The last click shows that the user can still go back to "from file" afterwards.
  void pickingADateSelectsAsBelow() {
    auto* picker = ui().find<QDateEdit>(QStringLiteral("DateTimePicker1"));
    auto* from_file = ui().find<QRadioButton>(QStringLiteral("RadioButton1"));
    // A click into the box picks nothing yet; a day stepped there does.
    QTest::mouseClick(picker->findChild<QLineEdit*>(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(from_file->isChecked());
    // The Up key steps the date within the box, without opening the calendar.
    QTest::keyClick(picker, Qt::Key_Up);
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
    QTest::mouseClick(from_file, Qt::LeftButton);
    QVERIFY(from_file->isChecked());
  }

  // The calendar opened and closed again, with Escape or by a click
  // elsewhere, leaves the date and "from File" as they were, even after the
  // arrow keys walked through its days; a day clicked in it is picked.
  void theCalendarClosedWithoutAPickChangesNothing_data() {
    // `keys` are sent to the open calendar one after another; `picked` tells whether they end in a
    // choice.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("picked");
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << false;
    QTest::newRow("arrow keys, then Escape") << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape} << false;
    // One step to the right and Enter picks the day after the one shown, which is where addDays(1)
    // in the test comes from.
    QTest::newRow("arrow keys, then Enter") << QList<int>{Qt::Key_Right, Qt::Key_Return} << true;
  }
  void theCalendarClosedWithoutAPickChangesNothing() {
    QFETCH(QList<int>, keys);
    QFETCH(bool, picked);
    auto* picker = ui().find<QDateEdit>(QStringLiteral("DateTimePicker1"));
    // Read before the calendar opens, because walking through its days may already change what the
    // box shows.
    const QDate before = picker->date();
    QWidget* calendar = picker->calendarWidget();
    // Six pixels from the right edge is on the arrow that opens the calendar; a click further left
    // would only place the cursor in the text.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 6, picker->height() / 2));
    QTRY_VERIFY(calendar->isVisible());
    // Keys go to whichever widget inside the calendar has the focus, as a real key press would. It
    // is looked up anew for each key, since a key may move the focus.
    for (int key : keys) QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key(key));
    QTRY_VERIFY(!calendar->isVisible());
    if (picked) {
      // The choice may be taken over only after the calendar has closed, so this waits for it.
      QTRY_VERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
      QCOMPARE(picker->date(), before.addDays(1));
    } else {
      QTest::qWait(0);  // the window looks at the closed calendar next
      QVERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton1"))->isChecked());
      QCOMPARE(picker->date(), before);
      // The settings are checked besides the radio button, because they are what a run reads.
      QVERIFY(ui().window->conversionSettings().choices.dateFromFile);
    }
  }

  // A time is 4 characters wide as hhmm and 5 as hh:mm, so a start of 10 gives the end 14, then
  // 15, then 14 again as the format is switched to and fro.
  void timeFormatRecomputesTheTimeEnd() {
    auto* hh_colon_mm = ui().find<QRadioButton>(QStringLiteral("hh:mm"));
    auto* hhmm = ui().find<QRadioButton>(QStringLiteral("hhmm"));
    setPointer(10);
    ui().click(QStringLiteral("Button5"));
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QStringLiteral("14"));
    QTest::mouseClick(hh_colon_mm, Qt::LeftButton);
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QStringLiteral("15"));
    QTest::mouseClick(hhmm, Qt::LeftButton);
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QStringLiteral("14"));

    ui().click(QStringLiteral("Button27"));
    setPointer(20);
    // Only the end is marked this time. With no start to compute it from, switching the format
    // empties it; the 20 does not stay.
    ui().click(QStringLiteral("Button6"));
    QTest::mouseClick(hh_colon_mm, Qt::LeftButton);
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QString());
  }

  // Setting the band's start at 5 fills the end with 8, which is then moved to 9. Pressing the
  // start button again at the same 5 must leave the 9 alone and not put the 8 back.
  void settingTheSameStartKeepsAMovedEnd() {
    run({"pointer 5", "click Button7", "pointer 9", "click Button8", "pointer 5", "click Button7"});
    QCOMPARE(ui().text(QStringLiteral("Edit7")), QStringLiteral("5"));
    QCOMPARE(ui().text(QStringLiteral("Edit8")), QStringLiteral("9"));
  }

  // What is cleared is the markers, the typed texts and the pointer. The log, its lines and the
  // choice lists stay, so the next marking can start on the same log.
  void clearAllSetsEmptiesEveryBoxButTheSource() {
    const QString log = tempFile(QStringLiteral("log.txt"), "one\r\ntwo\r\n");
    ui().loadSource(log);
    // A field with a fixed width, one without, and one edge of each exchange field, so that each
    // kind has something to clear.
    run({"pointer 5", "click Button3", "click Button9", "click Button33", "click Button36"});
    auto* band = ui().find<QComboBox>(QStringLiteral("ComboBox2"));
    band->setCurrentIndex(3);
    for (const char* box : {"Edit27", "Edit28", "Edit35"}) TypeText(ui().find<QLineEdit>(box), QStringLiteral("x"));

    ui().click(QStringLiteral("Button27"));

    // The range includes the three typed texts in Edit27, Edit28 and Edit35, filled just above.
    for (int number = 3; number <= 35; ++number) QCOMPARE(ui().text(QStringLiteral("Edit%1").arg(number)), QString());
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("0"));
    QCOMPARE(ui().find<QSlider>(QStringLiteral("TrackBar1"))->value(), 0);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    QCOMPARE(band->currentIndex(), 3);
    QCOMPARE(linesOf(QStringLiteral("pointer")), QList<int>{0});
    // Empty boxes are not enough: the lines must be gone from the preview as well.
    for (const char* field : {"Day", "Call", "SRX", "STX"}) QCOMPARE(linesOf(QString::fromLatin1(field)), QList<int>{});
  }

  // The capitals show in the box itself, so the user sees what will be written. The operator's
  // call is not treated so, as everyControlReachesTheSettings shows.
  void typedSentExchangeIsInCapitals() {
    auto* typed = ui().find<QLineEdit>(QStringLiteral("Edit35"));
    TypeText(typed, QStringLiteral("ab1c"));
    QCOMPARE(typed->text(), QStringLiteral("AB1C"));
  }

  void pointerFollowsTheSlidersKeys() {
    auto* pointer = ui().find<QSlider>(QStringLiteral("TrackBar1"));
    pointer->setFocus();
    QTest::keyClick(pointer, Qt::Key_Right);
    QTest::keyClick(pointer, Qt::Key_Right);
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("2"));
    QTest::keyClick(pointer, Qt::Key_End);
    // With no log loaded the slider ends at 100; thePointerReachesTheLongestLine covers a longer
    // range.
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("100"));
  }

  // Each field's start and end lines are drawn in the field's own colour;
  // the red pointer is drawn over every marker, so it always shows.
  void linesShowThePointerAndTheMarkers_data() {
    // `steps` go to run(); the other columns give the boundaries at which the pointer, the field
    // under test and a second field must show. An empty list means that no pixel of that colour
    // may be seen.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("pointer");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QList<int>>("otherLines");
    QTest::newRow("pointer alone") << QStringList{"pointer 7"} << QList<int>{7} << "Call" << QList<int>{} << "Day"
                                   << QList<int>{};
    // The marker does stand at 7, but the pointer's line covers it, so no line of Call is expected
    // until the pointer moves away.
    QTest::newRow("pointer over a marker just set")
        << QStringList{"pointer 7", "click Button9"} << QList<int>{7} << "Call" << QList<int>{} << "Day"
        << QList<int>{};
    QTest::newRow("marker shows once the pointer moves on")
        << QStringList{"pointer 7", "click Button9", "pointer 9"} << QList<int>{9} << "Call" << QList<int>{7} << "Day"
        << QList<int>{};
    // Day is two wide, so its start at 0 brings a second line at 2.
    QTest::newRow("day start fills the end")
        << QStringList{"pointer 0", "click Button3", "pointer 20"} << QList<int>{20} << "Day" << QList<int>{0, 2}
        << "Call" << QList<int>{};
    // Day ends and Call starts at 4. Call is drawn later and covers Day's line there, so Day shows
    // nothing although it is marked.
    QTest::newRow("a start and an end at one boundary, the later field on top")
        << QStringList{"pointer 4", "click Button4", "click Button9", "pointer 12", "click Button10", "pointer 30"}
        << QList<int>{30} << "Call" << QList<int>{4, 12} << "Day" << QList<int>{};
    // Sent starts at 1 and is three wide, so its end line stands at 4, between the lines of Name
    // at 3 and 9. Fields may overlap, and both stay visible.
    QTest::newRow("starts and ends of two fields")
        << QStringList{"pointer 3", "click Button23", "pointer 9", "click Button24", "pointer 1", "click Button13",
                       "pointer 20"}
        << QList<int>{20} << "Name" << QList<int>{3, 9} << "Sent" << QList<int>{1, 4};
    // Button33 sets a start and Button36 an end; neither has a fixed width, so one line shows for
    // each.
    QTest::newRow("exchange markers show at once")
        << QStringList{"pointer 12", "click Button33", "pointer 15", "click Button36", "pointer 30"}
        << QList<int>{30} << "SRX" << QList<int>{12} << "STX" << QList<int>{15};
    // Day's lines at 5 and 7 must both go, and the pointer returns to 0.
    QTest::newRow("clear all sets leaves the pointer at 0")
        << QStringList{"pointer 5", "click Button3", "click Button27"} << QList<int>{0} << "Day" << QList<int>{}
        << "Call" << QList<int>{};
  }
  void linesShowThePointerAndTheMarkers() {
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, pointer);
    QFETCH(QString, field);
    QFETCH(QList<int>, lines);
    QFETCH(QString, other);
    QFETCH(QList<int>, otherLines);
    // All steps are done before the first look, so only the final picture is checked.
    run(steps);
    QCOMPARE(linesOf(QStringLiteral("pointer")), pointer);
    QCOMPARE(linesOf(field), lines);
    QCOMPARE(linesOf(other), otherLines);
  }

  // Between its start and its end a field's columns are shaded in a light
  // tint of its colour, and its name stands over them on the ruler.
  void markedColumnsAreShadedInTheirFieldsColour() {
    // Name covers 10 to 20. The pointer is parked at 40, clear of the places sampled below.
    run({"pointer 10", "click Button23", "pointer 20", "click Button24", "pointer 40"});
    const QImage lines = preview()->viewport()->grab().toImage();
    const QColor name = FieldColour(QStringLiteral("Name"));
    // Boundary 15 is inside the field, and three pixels to its right is clear of the boundary
    // itself. The sample is taken below the text, so no letter colours it.
    const QColor shade = lines.pixelColor(atBoundary(15).x() + 3, lines.height() - 2);
    QVERIFY2(shade != Qt::white && shade != name, qPrintable(shade.name()));
    // Ties the tint to the field's own colour: its red falls short of 255 exactly when the field's
    // red does.
    QCOMPARE(shade.red() - 255 < 0, name.red() < 255);
    // Boundary 25 lies past the field's end, where the background must stay white.
    QCOMPARE(lines.pixelColor(atBoundary(25).x() + 3, lines.height() - 2), QColor(Qt::white));
    // On the ruler it is enough that the place over the field is not white, as the name's
    // lettering may or may not cover the sampled pixel.
    QCOMPARE(preview()->ruler()->grab().toImage().pixelColor(atBoundary(15).x() + 3, 4).rgb() == QColor(Qt::white).rgb(),
             false);
  }

  // The pointer reaches the end of the longest line, far past 100; the
  // preview scrolls sideways to keep it in view.
  void thePointerReachesTheLongestLine() {
    // Sixty characters longer than the slider's default range, so the maximum has to rise from 100
    // to 160 on loading.
    ui().loadSource(wideLog(160));
    auto* pointer = ui().find<QSlider>(QStringLiteral("TrackBar1"));
    QCOMPARE(pointer->maximum(), 160);
    preview()->setFocus();
    QTest::keyClick(preview(), Qt::Key_End);
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("160"));
    // Column 0 must have left the view; linesOf then counts from the new first column and still
    // finds the pointer at 160.
    QVERIFY(preview()->firstColumn() > 0);
    QCOMPARE(linesOf(QStringLiteral("pointer")), QList<int>{160});
    QTest::keyClick(preview(), Qt::Key_Left);
    // One step back from 160, the comment's start is marked at 159, so positions past 100 can be
    // marked as well as reached.
    ui().click(QStringLiteral("Button29"));
    QCOMPARE(ui().text(QStringLiteral("Edit29")), QStringLiteral("159"));
  }

  // A click on the lines or on the ruler puts the pointer on the boundary
  // under the mouse, however far the preview is scrolled sideways, and the
  // slider's mark stands right above it.
  void aClickAtABoundaryPutsThePointerThere_data() {
    // `scroll` is the value given to the horizontal scroll bar, `boundary` the place clicked, and
    // `onRuler` tells whether the ruler or the lines are clicked.
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<bool>("onRuler");
    QTest::newRow("not scrolled") << 0 << 7 << false;
    QTest::newRow("scrolled by 3") << 3 << 41 << false;
    // 1000 is far more than there is to scroll; the scroll bar holds it to its own maximum.
    QTest::newRow("scrolled to the end") << 1000 << 150 << false;
    QTest::newRow("on the ruler, scrolled") << 25 << 58 << true;
  }
  void aClickAtABoundaryPutsThePointerThere() {
    QFETCH(int, scroll);
    QFETCH(int, boundary);
    QFETCH(bool, onRuler);
    ui().loadSource(wideLog(150));
    preview()->horizontalScrollBar()->setValue(scroll);
    // Worked out after scrolling, since the same boundary stands elsewhere on screen before it.
    // Row 1 is taken so that a click on the lines has to move the current line away from 0.
    const QPoint at = atBoundary(boundary, 1);
    // A click a little either side of the boundary lands on it too.
    QTest::mouseClick(onRuler ? preview()->ruler() : preview()->viewport(), Qt::LeftButton, {},
                      onRuler ? QPoint(at.x() + 2, 5) : at + QPoint(-3, 0));
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QString::number(boundary));
    QCOMPARE(linesOf(QStringLiteral("pointer")), QList<int>{boundary});
    auto* slider = ui().find<PointerSlider>(QStringLiteral("TrackBar1"));
    // Slider and preview have different origins, so both places are turned into window coordinates
    // before they are compared. This holds only if the slider's scale follows the sideways scroll.
    QCOMPARE(slider->mapTo(ui().window.get(), QPoint(slider->boundaryX(boundary), 0)).x(),
             preview()->viewport()->mapTo(ui().window.get(), at).x());
    // Only clicks on the lines are held to this; the ruler has no rows to choose from.
    if (!onRuler) QCOMPARE(preview()->currentLine(), std::size_t{1});
  }

  // A click on the slider's track puts the pointer where it was clicked.
  void aClickOnTheSliderPutsThePointerThere() {
    auto* slider = ui().find<PointerSlider>(QStringLiteral("TrackBar1"));
    // One pixel beside the mark must still give 78, the nearest boundary. A slider that only pages
    // towards a click on its track would stop elsewhere.
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->boundaryX(78) + 1, 10));
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("78"));
    QCOMPARE(linesOf(QStringLiteral("pointer")), QList<int>{78});
  }

  // No line is ever shown selected: a click and the keys mark the current
  // line in the margin only, so markers stay readable over every line.
  void clickingTheTextSelectsNoLine() {
    ui().loadSource(tempFile(QStringLiteral("log.txt"), "03 Mar 2024 DL1ABC\r\n04 Mar 2024 G4XYZ\r\n"));
    // Four pixels down is within the first line, so the Down key that follows has to end on the
    // second, index 1.
    QTest::mouseClick(preview()->viewport(), Qt::LeftButton, {}, QPoint(40, 4));
    QTest::keyClick(preview(), Qt::Key_Down);
    QCOMPARE(preview()->currentLine(), std::size_t{1});
    const QImage image = preview()->viewport()->grab().toImage();
    const QColor highlight = preview()->palette().color(QPalette::Highlight);
    // Looks at every pixel, so a highlight on any line fails, not just one on the current line.
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) QVERIFY(image.pixelColor(x, y) != highlight);
    }
  }

  // A drag of a start or end handle on the ruler moves it and its box; a
  // fixed width does not drag the end along, and a marker stops one
  // character short of its partner.
  void draggingAMarkerMovesItAndItsBox() {
    ui().loadSource(wideLog(60));
    // Call from 19 to 29 and Day from 0 to 2, with the pointer at 50 so that it covers none of the
    // handles.
    run({"pointer 19", "click Button9", "pointer 29", "click Button10", "pointer 0", "click Button3", "pointer 50"});
    QWidget* ruler = preview()->ruler();
    // Gives a point on the ruler over a boundary; `dx` shifts it sideways, to show that a drag
    // snaps to the nearest boundary.
    const auto on_ruler = [this](int boundary, int dx = 0) { return QPoint(atBoundary(boundary).x() + dx, 8); };
    QTest::mousePress(ruler, Qt::LeftButton, {}, on_ruler(19));
    QTest::mouseMove(ruler, on_ruler(21));
    // The button is still down here: the box has to follow during the drag and not only on
    // release.
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("21"));
    // Let go one pixel right of boundary 22, the marker must land on 22 itself.
    QTest::mouseMove(ruler, on_ruler(22, 1));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, on_ruler(22, 1));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("22"));
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("29"));
    QCOMPARE(linesOf(QStringLiteral("Call")), (QList<int>{22, 29}));
    // Pressing a handle takes hold of the marker and must not move the pointer as a plain click on
    // the ruler does.
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("50"));

    QTest::mousePress(ruler, Qt::LeftButton, {}, on_ruler(29));
    QTest::mouseMove(ruler, on_ruler(10));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, on_ruler(10));
    // The end was dragged to 10, past the start at 22; it stops at 23, so the field keeps at least
    // one character.
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("23"));

    QTest::mousePress(ruler, Qt::LeftButton, {}, on_ruler(0));
    QTest::mouseMove(ruler, on_ruler(1));
    QTest::mouseRelease(ruler, Qt::LeftButton, {}, on_ruler(1));
    QCOMPARE(ui().text(QStringLiteral("Edit3")), QStringLiteral("1"));
    // Day's start moved from 0 to 1 and the end stayed at 2. Typing 1 or pressing the start button
    // there would have made it 3.
    QCOMPARE(ui().text(QStringLiteral("Edit4")), QStringLiteral("2"));
  }

  // On the lines a drag selects columns, however near a marker it starts:
  // on a packed date a drag over the month never moves the year's end.
  void aDragOnTheLinesNearAMarkerSelects_data() {
    // `from` and `to` are boundaries; Call is marked from 19 to 29, so every drag starts on one of
    // its markers.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("on the marker") << 19 << 24;
    QTest::newRow("a pixel left of it") << 19 << 22;
    QTest::newRow("leftwards from the end") << 29 << 25;
  }
  void aDragOnTheLinesNearAMarkerSelects() {
    QFETCH(int, from);
    QFETCH(int, to);
    ui().loadSource(wideLog(60));
    run({"pointer 19", "click Button9", "pointer 29", "click Button10"});
    QWidget* lines = preview()->viewport();
    // Only the row with this name starts a pixel off. The expected selection still begins at 19,
    // as the press is taken to the nearest boundary.
    const int dx = QTest::currentDataTag() == QByteArray("a pixel left of it") ? -1 : 0;
    QTest::mousePress(lines, Qt::LeftButton, {}, atBoundary(from) + QPoint(dx, 0));
    QTest::mouseMove(lines, atBoundary(to));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, atBoundary(to));
    // Both marker boxes must be untouched: had the drag taken hold of a marker, one of them would
    // show the boundary it ended on.
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("19"));
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("29"));
    // A selection is kept with the lower boundary first, whichever way it was drawn: the drag from
    // 29 to 25 gives 25 to 29.
    QCOMPARE(preview()->selection(), (std::optional<ColumnRange>(ColumnRange{static_cast<std::size_t>(std::min(from, to)),
                                                                             static_cast<std::size_t>(std::max(from, to))})));
  }

  // Delete on a handle pressed on the ruler unmarks its field, and undo
  // marks it again.
  void deleteOnAHandleRemovesItsField() {
    ui().loadSource(wideLog(60));
    // Mode gets a start only. It is the bystander that must outlive the deletion of Call.
    run({"pointer 19", "click Button9", "pointer 29", "click Button10", "pointer 5", "click Button15"});
    QWidget* ruler = preview()->ruler();
    QTest::mouseClick(ruler, Qt::LeftButton, {}, QPoint(atBoundary(29).x(), 8));
    // The click was on the ruler, but the key goes to the preview, which has to know the handle
    // chosen there. Pressing the end's handle is enough to remove the start too.
    QTest::keyClick(preview(), Qt::Key_Delete);
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QString());
    QCOMPARE(ui().text(QStringLiteral("Edit15")), QStringLiteral("5"));
    // One undo brings back both ends, so the deletion counts as a single step.
    QTest::keyClick(preview(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("19"));
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("29"));
    // A click on the lines chooses no handle: Delete unmarks nothing.
    QTest::mouseClick(preview()->viewport(), Qt::LeftButton, {}, atBoundary(29));
    QTest::keyClick(preview(), Qt::Key_Delete);
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("29"));
  }

  // Two actions mark a column by mouse: drag over it, press its button.
  void aDraggedRangeMarksAWholeColumn() {
    ui().loadSource(wideLog(60));
    QWidget* lines = preview()->viewport();
    // Press, two moves and a release, as a real drag would send them.
    QTest::mousePress(lines, Qt::LeftButton, {}, atBoundary(17));
    QTest::mouseMove(lines, atBoundary(20));
    QTest::mouseMove(lines, atBoundary(24));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, atBoundary(24));
    QCOMPARE(preview()->selection(), (std::optional<ColumnRange>(ColumnRange{17, 24})));
    // While a range is selected, a start button takes both ends from it instead of copying the
    // pointer.
    ui().click(QStringLiteral("Button9"));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("17"));
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("24"));
    // A range wider than the field's fixed width keeps its own end.
    QTest::mousePress(lines, Qt::LeftButton, {}, atBoundary(30));
    QTest::mouseMove(lines, atBoundary(36));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, atBoundary(36));
    // Time is four wide as hhmm, which would give 34 from a start of 30; the dragged end, 36,
    // wins.
    ui().click(QStringLiteral("Button5"));
    QCOMPARE(ui().text(QStringLiteral("Edit5")), QStringLiteral("30"));
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QStringLiteral("36"));
    // Marking uses the selection up, so the next marker button works from the pointer again.
    QCOMPARE(preview()->selection(), std::nullopt);
  }

  // After ">" or "<" the arrow keys go on moving the pointer, whether the
  // lines or the slider had the focus.
  void arrowKeysMoveThePointerAfterAMarkerButton_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("lines") << "ListBox1";
    QTest::newRow("slider") << "TrackBar1";
  }
  void arrowKeysMoveThePointerAfterAMarkerButton() {
    QFETCH(QString, focus);
    // Key presses are sent to the widget with the focus below, and a window that is not active has
    // none.
    QVERIFY(QTest::qWaitForWindowActive(ui().window.get()));
    ui().loadSource(wideLog(60));
    ui().find(focus)->setFocus();
    setPointer(19);
    ui().click(QStringLiteral("Button9"));
    // A mouse click on a button may take the focus to it; here the widget that had it before must
    // still have it, or the arrow keys would stop moving the pointer.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), focus);
    QTest::keyClick(focused, Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // Two steps from 19. The focus is asked for again between them, as a key press could move it.
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("21"));
    ui().click(QStringLiteral("Button10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("20"));
    // The end was set at 21 and the pointer then moved to 20: the key moves the pointer and leaves
    // the marker just set where it is.
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("21"));
  }

  // By keyboard: Ctrl+Shift+Right takes a column up to the next word,
  // Alt+letter marks it; Alt+Shift+letter sets an end at the pointer.
  void theKeyboardMarksAColumnInTwoKeys() {
    ui().loadSource(wideLog(60));
    preview()->setFocus();
    // Word starts in the loaded line are 0, 3, 7, 12 and 17, so from 0 this selects 0 to 3, the
    // space after the day included.
    QTest::keyClick(preview(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(ui().window.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(ui().text(QStringLiteral("Edit3")), QStringLiteral("0"));
    // The end is 3, as selected, and not 0 + 2 as Day's fixed width would make it.
    QCOMPARE(ui().text(QStringLiteral("Edit4")), QStringLiteral("3"));
    // Marking the day must leave the month alone: Alt+D reaches one field only.
    for (const char* box : {"Edit18", "Edit17"}) QCOMPARE(ui().text(QString::fromLatin1(box)), QString());
    QTest::keyClick(preview(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(ui().window.get(), Qt::Key_M, Qt::AltModifier);
    QCOMPARE(ui().text(QStringLiteral("Edit18")), QStringLiteral("3"));
    QCOMPARE(ui().text(QStringLiteral("Edit17")), QStringLiteral("7"));
    // The pointer stands at 7 after the second selection. Without Shift, Ctrl+Right moves on to
    // the next word at 12 and selects nothing; Right then makes it 13.
    QTest::keyClick(preview(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(preview(), Qt::Key_Right);
    QTest::keyClick(ui().window.get(), Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(ui().text(QStringLiteral("Edit10")), QStringLiteral("13"));
    // With Shift held as well, the letter sets just the end, so the start stays empty.
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QString());
  }

  void loadingCutsTheFileIntoLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    // An empty file is loaded, and named as such.
    QTest::addColumn<QString>("message");
    QTest::newRow("carriage return and line feed") << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"a", "b", "c"} << "";
    // The last line has no line end and must count all the same.
    QTest::newRow("line feeds alone") << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"} << "";
    // No bytes at all still make one line, an empty one, and the user is told that the file is
    // empty.
    QTest::newRow("empty file") << QByteArray() << QStringList{""} << "is empty";
    // Byte 26 cuts the line it stands in and drops whatever follows, so "c" and "d" are not
    // loaded. The literal is written in two parts because "c" would otherwise be read as a further
    // hex digit of the byte.
    QTest::newRow("byte 26 ends the file") << QByteArray("a\r\nb\x1A" "c\r\nd") << QStringList{"a", "b"} << "";
  }
  void loadingCutsTheFileIntoLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);
    const QString log = tempFile(QStringLiteral("log.txt"), bytes);
    ui().loadSource(log);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QStringList loaded;
    for (std::size_t i = 0; i < preview()->lines().size(); ++i) {
      loaded.append(QString::fromLatin1(preview()->lines()[i].data(), static_cast<qsizetype>(preview()->lines()[i].size())));
    }
    QCOMPARE(loaded, lines);
    if (message.isEmpty()) {
      QCOMPARE(ui().presenter->errors, QStringList{});
    } else {
      QCOMPARE(ui().presenter->errors.size(), 1);
      // Only part of the message is compared, so it may be reworded around these words.
      QVERIFY2(ui().presenter->errors[0].contains(message), qPrintable(ui().presenter->errors[0]));
    }
  }

  // The lines of a log replaced by another are given back at once, even
  // while the count in the background was working on them.
  void aReplacedLogLetsGoOfItsLines() {
    QByteArray large;
    // So many lines are meant to keep the background count busy until the log is replaced.
    for (int i = 0; i < 100000; ++i) large += "03 Mar 2024 0922 DL1ABC  CW\r\n";
    ui().loadSource(tempFile(QStringLiteral("large.txt"), large));
    // Marks every column a run needs and fixes the band, which makes the live check active and
    // sets the count to work. The places are those of the line above: the call at 17 to 23, the
    // mode at 25 to 27.
    QVERIFY(ui().window->openLayout(tempFile(QStringLiteral("layout.toml"),
                                             "[columns]\nday = [0, 2]\nmonth = [3, 6]\nyear = [7, 11]\n"
                                             "time = [12, 16]\ncall = [17, 23]\nmode = [25, 27]\n"
                                             "[choices]\nband = \"20M\"\n")));
    // A weak pointer watches the lines without holding them; a shared one would itself keep them
    // alive.
    const std::weak_ptr<const LoadedLines> large_lines = preview()->sharedLines();
    ui().loadSource(tempFile(QStringLiteral("small.txt"), "one\r\n"));
    // Waits, because the count's thread may need a moment to stop and give up its share of the
    // lines.
    QTRY_VERIFY(large_lines.expired());
    QCOMPARE(preview()->lines().size(), std::size_t{1});
  }

  void cancellingTheDialogLoadsTheLastFileAgain() {
    // No file has been chosen yet, so cancelling asks for an empty name, which loads nothing and
    // raises no message.
    ui().chooser->answers.push_back(ScriptedChooser::kCancel);
    ui().click(QStringLiteral("Button1"));
    QCOMPARE(ui().text(QStringLiteral("Edit2")), QString());
    QCOMPARE(preview()->lines().size(), std::size_t{0});

    const QString log = tempFile(QStringLiteral("log.txt"), "first\r\n");
    ui().loadSource(log);
    // The file is changed on disk, so the new lines can only show if it is really read again.
    WriteFile(log, "changed\r\nsince\r\n");
    // Text typed into the source box does not count as a choice: the file loaded again is the one
    // opened last, and the box goes back to its name.
    ui().find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("typed"));
    ui().chooser->answers.push_back(ScriptedChooser::kCancel);
    ui().click(QStringLiteral("Button1"));

    // The dialog was opened on the last file too, not on the typed text.
    QCOMPARE(ui().chooser->proposals.last(), log);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    QCOMPARE(preview()->lines()[0], std::string_view("changed"));
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  // The log before is let go even though the new one cannot be loaded: the box names the absent
  // file, and its preview is empty. Lines of one file are thus not shown under the name of
  // another.
  void aMissingFileIsReported() {
    ui().loadSource(tempFile(QStringLiteral("log.txt"), "line\r\n"));
    const QString missing = dir_->filePath(QStringLiteral("no such log.txt"));
    ui().loadSource(missing);
    QCOMPARE(ui().presenter->errors, QStringList{QStringLiteral("File \"%1\" not exists!").arg(missing)});
    QCOMPARE(ui().text(QStringLiteral("Edit2")), missing);
    QCOMPARE(preview()->lines().size(), std::size_t{0});
  }

  void anUnreadableFileIsReportedAndTheMarkersStay() {
    run({"pointer 4", "click Button9"});
    // A directory passes the check that the file exists and fails only when it is read, which
    // reaches the other error path in loadSource.
    ui().loadSource(dir_->path());
    QCOMPARE(ui().presenter->errors.size(), 1);
    // The system's own text for the error is expected after the path, taken from strerror and not
    // written out, as it differs between systems.
    QCOMPARE(ui().presenter->errors[0], QStringLiteral("Cannot read \"%1\": %2")
                                            .arg(dir_->path(), QString::fromLocal8Bit(std::strerror(EISDIR))));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("4"));
    QVERIFY(ui().window->isVisible());
  }

  // Each row meets the demands of the rows above it and stops at the next one, which pins the
  // order of the checks: source, date, time, band or frequency, mode.
  void goReportsTheFirstMissingSetting_data() {
    QTest::addColumn<bool>("source");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("no source") << false << QStringList{} << "No source file set!";
    QTest::newRow("nothing marked") << true << QStringList{} << "Range of DAY is not set correctly!";
    // A fixed date stands in for the three date columns, so the time is the first thing still
    // needed.
    QTest::newRow("fixed date") << true << QStringList{"as below"} << "Range of TIME is not set correctly!";
    // The time's start at 0 fills its end with 4, and Call takes 5 to 9. That leaves the band as
    // the next demand.
    QTest::newRow("no band or frequency")
        << true << QStringList{"as below", "pointer 0", "click Button5", "pointer 5", "click Button9", "pointer 9",
                               "click Button10"}
        << "Range of BAND or FREQ is not set correctly!";
    QTest::newRow("no mode")
        << true
        << QStringList{"as below", "pointer 0", "click Button5", "pointer 5", "click Button9", "pointer 9",
                       "click Button10", "fixed band"}
        << "Range of MODE is not set correctly!";
  }
  void goReportsTheFirstMissingSetting() {
    QFETCH(bool, source);
    QFETCH(QStringList, steps);
    QFETCH(QString, message);
    // One short line is enough: the run is refused before the line's content matters.
    if (source) ui().loadSource(tempFile(QStringLiteral("log.txt"), "line\r\n"));
    for (const QString& step : steps) {
      if (step == u"as below") {
        QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
      } else if (step == u"fixed band") {
        // Index 5 is 20M, counting "From file" as 0.
        ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(5);
      } else {
        run({step});
      }
    }
    QCOMPARE(ui().go(), RunOutcome::kRefused);
    // Exactly one message: the check stops at the first setting that is lacking and does not list
    // the rest.
    QCOMPARE(ui().presenter->errors, QStringList{message});
    QCOMPARE(ui().presenter->information, QStringList{});
    // A refused run must leave no output behind, so the directory holds the log at most.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), source ? QStringList{"log.txt"} : QStringList{});
  }

  // Sets the controls to values mostly different from their defaults, so that one not connected to
  // the settings shows up as an unchanged value.
  void everyControlReachesTheSettings() {
    // Day's end is marked before its start, and the start then fills in 0 + 2, the same 2.
    run({"pointer 2", "click Button4", "pointer 0", "click Button3", "pointer 40", "click Button33", "pointer 44",
         "click Button34"});
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("MHz")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton5")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QCheckBox>(QStringLiteral("CheckBox1")), Qt::LeftButton);
    // Index 4 of the modes is PSK31 and index 11 of the bands is 2M, both counted from "From file"
    // at 0.
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(4);
    ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(11);
    ui().find<QComboBox>(QStringLiteral("ComboBox3"))->setCurrentIndex(1);
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit35")), QStringLiteral("5nn"));
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit27")), QStringLiteral("via br\u00fcck"));
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("xy1abc"));
    // Setting the text loads nothing, so the file need not exist; only the path in the settings is
    // of interest.
    ui().find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("/logs/m\u00e4rz.txt"));

    const ConversionSettings settings = ui().window->conversionSettings();
    // Paths and texts reach the settings as UTF-8, where the umlaut becomes two bytes.
    QCOMPARE(settings.sourcePath, std::string("/logs/m\xC3\xA4rz.txt"));
    QVERIFY(settings.choices.dateFromFile);
    QCOMPARE(settings.columns[Field::kDay].start, std::optional<std::size_t>(0));
    QCOMPARE(settings.columns[Field::kDay].end, std::optional<std::size_t>(2));
    QCOMPARE(settings.columns[Field::kSrx].start, std::optional<std::size_t>(40));
    QCOMPARE(settings.columns[Field::kSrx].end, std::optional<std::size_t>(44));
    // An unmarked field has no positions at all, which is not the same as a start of 0.
    QVERIFY(!settings.columns[Field::kCall].start && !settings.columns[Field::kCall].end);
    QVERIFY(settings.choices.timeFormat == TimeFormat::kHhColonMm);
    QVERIFY(settings.choices.frequencyUnit == FrequencyUnit::kMhz);
    QVERIFY(settings.choices.stxSource == StxSource::kFromFileAndTyped);
    QVERIFY(settings.choices.srxDeleteAllSpaces);
    QVERIFY(settings.choices.modeChoice == Mode::kPsk31);
    QVERIFY(settings.choices.bandChoice == Band::k2m);
    QVERIFY(settings.choices.rstRcvdChoice == ReportChoice::kFixed);
    QVERIFY(settings.choices.rstSentChoice == ReportChoice::kFromFile);
    // The typed exchange arrives in capitals, while the comment and the operator's call keep the
    // case they were typed in.
    QCOMPARE(settings.choices.stxTyped, std::string("5NN"));
    // The literal is parted after the umlaut because "c" would otherwise be read as one more hex
    // digit.
    QCOMPARE(settings.choices.additionalComment, std::string("via br\xC3\xBC" "ck"));
    QCOMPARE(settings.choices.operatorCall, std::string("xy1abc"));
  }

  void aLayoutSavedAndLoadedRestoresEveryChoice() {
    run({"pointer 3", "click Button3", "pointer 20", "click Button9", "pointer 30", "click Button10"});
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("DL0XX"));
    // The formatted layout serves as the measure: comparing its text covers every setting a layout
    // holds, without listing them here.
    const std::string saved = FormatLayout(ui().window->conversionSettings());
    const QString layout = dir_->filePath(QStringLiteral("may.toml"));
    // The answer must be queued before the key press, since the dialog takes it at once.
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);

    // Everything set above is changed back before loading, or the window would match the saved
    // text whether or not the layout was read.
    ui().click(QStringLiteral("Button27"));
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hhmm")), Qt::LeftButton);
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_L, Qt::ControlModifier);

    QCOMPARE(ui().presenter->errors, QStringList{});
    QCOMPARE(FormatLayout(ui().window->conversionSettings()), saved);
    // Day starts at 3 and is two wide, so its end, 5, was saved as well and comes back.
    QCOMPARE(ui().text(QStringLiteral("Edit4")), QStringLiteral("5"));
    // The settings alone do not prove that the preview was redrawn, so the lines are looked for
    // too.
    QCOMPARE(linesOf(QStringLiteral("Day")), (QList<int>{3, 5}));
    QCOMPARE(linesOf(QStringLiteral("Call")), (QList<int>{20, 30}));
  }

  // A layout saved under a name without an extension gets ".toml".
  void aLayoutNameWithoutExtensionGetsToml_data() {
    // `typed` is the name given in the dialog, `saved` the one name expected in the directory
    // afterwards.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "naqp" << "naqp.toml";
    QTest::newRow("toml") << "naqp.toml" << "naqp.toml";
    // An extension of the user's own is kept, and ".toml" is not added after it.
    QTest::newRow("another extension") << "naqp.layout" << "naqp.layout";
  }
  void aLayoutNameWithoutExtensionGetsToml() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ui().chooser->answers.push_back(dir_->filePath(typed));
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);
    // Listing the directory also shows that no second file was written under the name without its
    // extension.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  void aBrokenLayoutChangesNothing() {
    run({"pointer 3", "click Button9"});
    // "call" has one number where two are needed, on the second line of the file.
    const QString layout = tempFile(QStringLiteral("bad.toml"), "[columns]\ncall = [1]\n");
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(ui().presenter->errors,
             QStringList{QStringLiteral("%1:2: column \"call\" must be [START, END], two whole numbers from 0 up")
                             .arg(layout)});
    // readLayout applies a layout only after all of it has been read, so the marker set before is
    // still there.
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("3"));
  }

  void aFailingHandlerLeavesTheWindowAsItWas() {
    // Throws from both dialogs, one an ordinary exception with a text and one bad_alloc, because
    // the window words them differently.
    class FailingChooser final : public FileChooser {
     public:
      std::optional<QString> chooseFileToOpen(const QString&, const QString&) override {
        throw std::runtime_error("dialog unavailable");
      }
      std::optional<QString> chooseFileToSave(const QString&, const QString&) override { throw std::bad_alloc(); }
    };
    const QString log = tempFile(QStringLiteral("log.txt"), "line\r\n");
    ui().loadSource(log);
    run({"pointer 3", "click Button9"});
    // The window takes over the chooser, and from here on its dialogs throw.
    ui().window->setFileChooser(std::make_unique<FailingChooser>());
    ui().click(QStringLiteral("Button1"));
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);
    // The exceptions must end as messages and not leave the event handler. The first shows the
    // exception's own text; running out of memory gets advice instead.
    QCOMPARE(ui().presenter->errors,
             (QStringList{QStringLiteral("Something went wrong: dialog unavailable"),
                          QStringLiteral("There is not enough memory for this. Close other programs, then try again.")}));
    QVERIFY(ui().window->isVisible());
    // The dialog fails before anything is let go, so the log, its name and the marker are as they
    // were.
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("3"));
    QCOMPARE(preview()->lines().size(), std::size_t{1});
  }

  // The help must name what the window offers: a topic dropped from the text, or a control renamed
  // there, fails with that topic shown.
  void helpOpensTheCompiledInHelp() {
    ui().click(QStringLiteral("Button31"));
    auto* help = ui().window->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    QVERIFY(help);
    QVERIFY(help->isVisible());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* topic : {"Go!", "Clear all sets", "hh:mm", "ph", "kHz", ".bad", "59/599", "F8", "Ctrl+Shift+Right", "drag",
                            "Source type", "4[0:4]", "UTF-8", "ASCII letters only", "QSO:"}) {
      QVERIFY2(text.contains(QLatin1String(topic)), topic);
    }
    // Escape is sent only once the help window is active. It must close the help and not the
    // window behind it.
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->findChild<QTextBrowser*>(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
  }

  // A loaded log and a marker not saved as a layout do not keep the window open.
  void exitClosesTheWindow() {
    ui().loadSource(tempFile(QStringLiteral("log.txt"), "line\r\n"));
    run({"pointer 3", "click Button9"});
    ui().click(QStringLiteral("Button28"));
    QVERIFY(!ui().window->isVisible());
  }
};

}  // namespace quenlo

// Supplies main() with an application object, which widgets need, and runs the private slots. The
// include after it brings in the code moc generates for Q_OBJECT, needed here because the class is
// declared in a source file and not in a header.
QTEST_MAIN(quenlo::MainWindowTest)
#include "main_window_test.moc"
