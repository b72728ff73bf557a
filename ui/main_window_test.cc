// The window driven through its controls, by name, as a user would.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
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
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kFuchsia(255, 0, 255);

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowDriver> driver_;
  std::unique_ptr<QTemporaryDir> dir_;

  WindowDriver& ui() { return *driver_; }
  QString tempFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    WriteFile(path, bytes);
    return path;
  }
  void setPointer(int position) { ui().find<QSlider>(QStringLiteral("TrackBar1"))->setValue(position); }
  LinePreview* preview() { return ui().find<LinePreview>(QStringLiteral("ListBox1")); }

  // Runs steps such as "pointer 7" or "click Button9".
  void run(const QStringList& steps) {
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
    const QImage image = preview()->viewport()->grab().toImage();
    const int cw = preview()->charWidth();
    QList<int> boundaries;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, image.height() - 2) != color) continue;
      boundaries.append((x - LinePreview::kTextLeft) % cw == 0 ? (x - LinePreview::kTextLeft) / cw : -x);
    }
    return boundaries;
  }

 private slots:
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    ui().window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
  }
  void cleanup() { driver_.reset(); }

  void startsWithDefaults() {
    QCOMPARE(ui().window->windowTitle(), QStringLiteral("Quenlo Converter"));
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("0"));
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

  void windowIsFixedInSize() {
    MainWindow& window = *ui().window;
    QCOMPARE(window.size(), QSize(821, 563));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  }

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
    if (const auto* button = qobject_cast<const QPushButton*>(control)) QCOMPARE(button->text(), caption);
    if (const auto* group = qobject_cast<const QGroupBox*>(control)) QCOMPARE(group->title(), caption);
  }

  void everyMarkerControlExists() {
    for (int number = 3; number <= 36; ++number) {
      if (number == 27 || number == 28 || number == 31 || number == 32) continue;
      const auto* marker = ui().find<QPushButton>(QStringLiteral("Button%1").arg(number));
      QCOMPARE(marker->size(), number == 15 ? QSize(49, 17) : number == 16 ? QSize(50, 17) : QSize(33, 17));
    }
    for (int number = 3; number <= 34; ++number) {
      if (number == 27 || number == 28) continue;
      QVERIFY(ui().find<QLineEdit>(QStringLiteral("Edit%1").arg(number))->isReadOnly());
    }
  }

  void listsHoldOnlyTheirItems_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("mode") << "ComboBox1" << QStringList{"From file", "SSB", "CW", "RTTY", "PSK31", "SSTV"};
    QTest::newRow("band") << "ComboBox2"
                          << QStringList{"From file", "160M", "80M", "40M", "30M", "20M",
                                         "17M",       "15M",  "12M", "10M", "6M",  "2M"};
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
    TypeText(box, QStringLiteral("zz"));
    QVERIFY(box->currentIndex() >= 0);
  }

  void markerButtonsCopyThePointer_data() {
    QTest::addColumn<int>("pointer");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("endBox");
    QTest::addColumn<QString>("end");
    QTest::newRow("day start, width 2") << 0 << "Button3" << "Edit3" << "Edit4" << "2";
    QTest::newRow("day end") << 9 << "Button4" << "Edit4" << "Edit3" << "";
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
    QTest::newRow("frequency start at 100, width 6") << 100 << "Button21" << "Edit21" << "Edit22" << "106";
    QTest::newRow("sent start, width 3") << 49 << "Button13" << "Edit13" << "Edit14" << "52";
    QTest::newRow("received start, width 3") << 54 << "Button11" << "Edit11" << "Edit12" << "57";
    QTest::newRow("name start") << 59 << "Button23" << "Edit23" << "Edit24" << "";
    QTest::newRow("qth end") << 83 << "Button26" << "Edit26" << "Edit25" << "";
    QTest::newRow("comment start") << 84 << "Button29" << "Edit29" << "Edit30" << "";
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
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QString::number(pointer));
    ui().click(button);
    QCOMPARE(ui().text(box), QString::number(pointer));
    QCOMPARE(ui().text(endBox), end);
  }

  void dateButtonsSelectTheDateFromFile_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("fromFile");
    for (const char* button : {"Button3", "Button4", "Button18", "Button17", "Button20", "Button19"}) {
      QTest::newRow(button) << button << true;
    }
    QTest::newRow("time start") << "Button5" << false;
  }
  void dateButtonsSelectTheDateFromFile() {
    QFETCH(QString, button);
    QFETCH(bool, fromFile);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
    ui().click(button);
    QCOMPARE(ui().find<QRadioButton>(QStringLiteral("RadioButton1"))->isChecked(), fromFile);
  }

  void pickingADateSelectsAsBelow() {
    auto* picker = ui().find<QDateEdit>(QStringLiteral("DateTimePicker1"));
    auto* from_file = ui().find<QRadioButton>(QStringLiteral("RadioButton1"));
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up);
    QVERIFY(ui().find<QRadioButton>(QStringLiteral("RadioButton2"))->isChecked());
    QTest::mouseClick(from_file, Qt::LeftButton);
    QVERIFY(from_file->isChecked());
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!from_file->isChecked());
  }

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
    ui().click(QStringLiteral("Button6"));
    QTest::mouseClick(hh_colon_mm, Qt::LeftButton);
    QCOMPARE(ui().text(QStringLiteral("Edit6")), QString());
  }

  void settingTheSameStartKeepsAMovedEnd() {
    run({"pointer 5", "click Button7", "pointer 9", "click Button8", "pointer 5", "click Button7"});
    QCOMPARE(ui().text(QStringLiteral("Edit7")), QStringLiteral("5"));
    QCOMPARE(ui().text(QStringLiteral("Edit8")), QStringLiteral("9"));
  }

  void clearAllSetsEmptiesEveryBoxButTheSource() {
    const QString log = tempFile(QStringLiteral("log.txt"), "one\r\ntwo\r\n");
    ui().loadSource(log);
    run({"pointer 5", "click Button3", "click Button9", "click Button33", "click Button36"});
    auto* band = ui().find<QComboBox>(QStringLiteral("ComboBox2"));
    band->setCurrentIndex(3);
    for (const char* box : {"Edit27", "Edit28", "Edit35"}) TypeText(ui().find<QLineEdit>(box), QStringLiteral("x"));

    ui().click(QStringLiteral("Button27"));

    for (int number = 3; number <= 35; ++number) QCOMPARE(ui().text(QStringLiteral("Edit%1").arg(number)), QString());
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("0"));
    QCOMPARE(ui().find<QSlider>(QStringLiteral("TrackBar1"))->value(), 0);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    QCOMPARE(band->currentIndex(), 3);
    QCOMPARE(linesIn(kRed), QList<int>{0});
    QCOMPARE(linesIn(kGreen), QList<int>{});
    QCOMPARE(linesIn(kFuchsia), QList<int>{});
  }

  void typedSentExchangeIsInCapitals() {
    auto* typed = ui().find<QLineEdit>(QStringLiteral("Edit35"));
    TypeText(typed, QStringLiteral("ab1c"));
    QCOMPARE(typed->text(), QStringLiteral("AB1C"));
    // A character outside the single-byte texts is refused, not turned into "?".
    TypeText(typed, QStringLiteral("\u0141"));
    QCOMPARE(typed->text(), QStringLiteral("AB1C"));
  }

  void pointerFollowsTheKeyboard() {
    auto* pointer = ui().find<QSlider>(QStringLiteral("TrackBar1"));
    pointer->setFocus();
    QTest::keyClick(pointer, Qt::Key_Right);
    QTest::keyClick(pointer, Qt::Key_Right);
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("2"));
    QTest::keyClick(pointer, Qt::Key_End);
    QCOMPARE(ui().text(QStringLiteral("Edit1")), QStringLiteral("100"));
  }

  void linesShowThePointerAndTheMarkers_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QList<int>>("green");
    QTest::addColumn<QList<int>>("fuchsia");
    QTest::newRow("pointer alone") << QStringList{"pointer 7"} << QList<int>{7} << QList<int>{} << QList<int>{};
    QTest::newRow("call start over the pointer")
        << QStringList{"pointer 7", "click Button9"} << QList<int>{} << QList<int>{7} << QList<int>{};
    QTest::newRow("day start fills the end")
        << QStringList{"pointer 0", "click Button3"} << QList<int>{} << QList<int>{0} << QList<int>{2};
    QTest::newRow("end covers a start at the same boundary")
        << QStringList{"pointer 5", "click Button9", "click Button10"} << QList<int>{} << QList<int>{}
        << QList<int>{5};
    QTest::newRow("pointer moved onto a marker shows on top")
        << QStringList{"pointer 5", "click Button9", "pointer 6", "pointer 5"} << QList<int>{5} << QList<int>{}
        << QList<int>{};
    QTest::newRow("starts and ends of several fields")
        << QStringList{"pointer 3", "click Button23", "pointer 9", "click Button24", "pointer 1", "click Button13",
                       "pointer 20"}
        << QList<int>{20} << QList<int>{1, 3} << QList<int>{4, 9};
    QTest::newRow("exchange markers show at once")
        << QStringList{"pointer 12", "click Button33", "pointer 15", "click Button36"} << QList<int>{}
        << QList<int>{12} << QList<int>{15};
    QTest::newRow("clear all sets leaves the pointer at 0")
        << QStringList{"pointer 5", "click Button3", "click Button27"} << QList<int>{0} << QList<int>{}
        << QList<int>{};
  }
  void linesShowThePointerAndTheMarkers() {
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, red);
    QFETCH(QList<int>, green);
    QFETCH(QList<int>, fuchsia);
    run(steps);
    QCOMPARE(linesIn(kRed), red);
    QCOMPARE(linesIn(kGreen), green);
    QCOMPARE(linesIn(kFuchsia), fuchsia);
  }

  void linesBeyondTheViewAreNotDrawn() {
    run({"pointer 100", "click Button21"});
    const int width = preview()->viewport()->width();
    const QList<int> expected_green = preview()->boundaryX(100) < width ? QList<int>{100} : QList<int>{};
    QCOMPARE(linesIn(kGreen), expected_green);
    QCOMPARE(linesIn(kFuchsia), QList<int>{});
  }

  void clickingTheTextSelectsNothing() {
    ui().loadSource(tempFile(QStringLiteral("log.txt"), "03 Mar 2024 DL1ABC\r\n04 Mar 2024 G4XYZ\r\n"));
    const QImage before = preview()->viewport()->grab().toImage();
    QTest::mouseClick(preview()->viewport(), Qt::LeftButton, {}, QPoint(40, 4));
    QTest::keyClick(preview(), Qt::Key_Down);
    QCOMPARE(preview()->viewport()->grab().toImage(), before);
  }

  void loadingCutsTheFileIntoLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("carriage return and line feed") << QByteArray("a\r\nb\r\nc\r\n") << QStringList{"a", "b", "c"};
    QTest::newRow("line feeds alone") << QByteArray("a\nb\nc") << QStringList{"a", "b", "c"};
    QTest::newRow("empty file") << QByteArray() << QStringList{""};
    QTest::newRow("byte 26 ends the file") << QByteArray("a\r\nb\x1A" "c\r\nd") << QStringList{"a", "b"};
  }
  void loadingCutsTheFileIntoLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString log = tempFile(QStringLiteral("log.txt"), bytes);
    ui().loadSource(log);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QStringList loaded;
    for (std::size_t i = 0; i < preview()->lines().size(); ++i) {
      loaded.append(QString::fromLatin1(preview()->lines()[i].data(), static_cast<qsizetype>(preview()->lines()[i].size())));
    }
    QCOMPARE(loaded, lines);
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  void cancellingTheDialogLoadsTheLastFileAgain() {
    ui().chooser->answers.push_back(ScriptedChooser::kCancel);
    ui().click(QStringLiteral("Button1"));
    QCOMPARE(ui().text(QStringLiteral("Edit2")), QString());
    QCOMPARE(preview()->lines().size(), std::size_t{0});

    const QString log = tempFile(QStringLiteral("log.txt"), "first\r\n");
    ui().loadSource(log);
    WriteFile(log, "changed\r\nsince\r\n");
    ui().find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("typed"));
    ui().chooser->answers.push_back(ScriptedChooser::kCancel);
    ui().click(QStringLiteral("Button1"));

    QCOMPARE(ui().chooser->proposals.last(), log);
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(preview()->lines().size(), std::size_t{2});
    QCOMPARE(preview()->lines()[0], std::string_view("changed"));
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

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
    ui().loadSource(dir_->path());
    QCOMPARE(ui().presenter->errors.size(), 1);
    QCOMPARE(ui().presenter->errors[0], QStringLiteral("Cannot read \"%1\": %2")
                                            .arg(dir_->path(), QString::fromLocal8Bit(std::strerror(EISDIR))));
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("4"));
    QVERIFY(ui().window->isVisible());
  }

  void goReportsTheFirstMissingSetting_data() {
    QTest::addColumn<bool>("source");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");
    QTest::newRow("no source") << false << QStringList{} << "No source file set!";
    QTest::newRow("nothing marked") << true << QStringList{} << "Range of DAY is not set correctly!";
    QTest::newRow("fixed date") << true << QStringList{"as below"} << "Range of TIME is not set correctly!";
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
    if (source) ui().loadSource(tempFile(QStringLiteral("log.txt"), "line\r\n"));
    for (const QString& step : steps) {
      if (step == u"as below") {
        QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
      } else if (step == u"fixed band") {
        ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(5);
      } else {
        run({step});
      }
    }
    ui().click(QStringLiteral("Button2"));
    QCOMPARE(ui().presenter->errors, QStringList{message});
    QCOMPARE(ui().presenter->information, QStringList{});
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), source ? QStringList{"log.txt"} : QStringList{});
  }

  void everyControlReachesTheSettings() {
    run({"pointer 2", "click Button4", "pointer 0", "click Button3", "pointer 40", "click Button33", "pointer 44",
         "click Button34"});
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("MHz")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton5")), Qt::LeftButton);
    QTest::mouseClick(ui().find<QCheckBox>(QStringLiteral("CheckBox1")), Qt::LeftButton);
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(4);
    ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(11);
    ui().find<QComboBox>(QStringLiteral("ComboBox3"))->setCurrentIndex(1);
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit35")), QStringLiteral("5nn"));
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit27")), QStringLiteral("via br\u00fcck"));
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("xy1abc"));
    ui().find<QLineEdit>(QStringLiteral("Edit2"))->setText(QStringLiteral("/logs/m\u00e4rz.txt"));

    const ConversionSettings settings = ui().window->conversionSettings();
    QCOMPARE(settings.sourcePath, std::string("/logs/m\xC3\xA4rz.txt"));
    QVERIFY(settings.choices.dateFromFile);
    QCOMPARE(settings.columns[Field::kDay].start, std::optional<std::size_t>(0));
    QCOMPARE(settings.columns[Field::kDay].end, std::optional<std::size_t>(2));
    QCOMPARE(settings.columns[Field::kSrx].start, std::optional<std::size_t>(40));
    QCOMPARE(settings.columns[Field::kSrx].end, std::optional<std::size_t>(44));
    QVERIFY(!settings.columns[Field::kCall].start && !settings.columns[Field::kCall].end);
    QVERIFY(settings.choices.timeFormat == TimeFormat::kHhColonMm);
    QVERIFY(settings.choices.frequencyUnit == FrequencyUnit::kMhz);
    QVERIFY(settings.choices.stxSource == StxSource::kFromFileAndTyped);
    QVERIFY(settings.choices.srxDeleteAllSpaces);
    QVERIFY(settings.choices.modeChoice == Mode::kPsk31);
    QVERIFY(settings.choices.bandChoice == Band::k2m);
    QVERIFY(settings.choices.rstRcvdChoice == ReportChoice::kFixed);
    QVERIFY(settings.choices.rstSentChoice == ReportChoice::kFromFile);
    QCOMPARE(settings.choices.stxTyped, std::string("5NN"));
    QCOMPARE(settings.choices.additionalComment, std::string("via br\xC3\xBC" "ck"));
    QCOMPARE(settings.choices.operatorCall, std::string("xy1abc"));
  }

  void aLayoutSavedAndLoadedRestoresEveryChoice() {
    run({"pointer 3", "click Button3", "pointer 20", "click Button9", "pointer 30", "click Button10"});
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hh:mm")), Qt::LeftButton);
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("DL0XX"));
    const std::string saved = FormatLayout(ui().window->conversionSettings());
    const QString layout = dir_->filePath(QStringLiteral("may.toml"));
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);

    ui().click(QStringLiteral("Button27"));
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("hhmm")), Qt::LeftButton);
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(0);
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_L, Qt::ControlModifier);

    QCOMPARE(ui().presenter->errors, QStringList{});
    QCOMPARE(FormatLayout(ui().window->conversionSettings()), saved);
    QCOMPARE(ui().text(QStringLiteral("Edit4")), QStringLiteral("5"));
    QCOMPARE(linesIn(kGreen), (QList<int>{3, 20}));
  }

  void aBrokenLayoutChangesNothing() {
    run({"pointer 3", "click Button9"});
    const QString layout = tempFile(QStringLiteral("bad.toml"), "[columns]\ncall = [1]\n");
    ui().chooser->answers.push_back(layout);
    QTest::keyClick(ui().window.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(ui().presenter->errors,
             QStringList{QStringLiteral("%1:2: column \"call\" must be [START, END], two whole numbers from 0 up")
                             .arg(layout)});
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("3"));
  }

  void aFailingHandlerLeavesTheWindowAsItWas() {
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
    ui().window->setFileChooser(std::make_unique<FailingChooser>());
    ui().click(QStringLiteral("Button1"));
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ui().presenter->errors,
             (QStringList{QStringLiteral("Something went wrong: dialog unavailable"),
                          QStringLiteral("There is not enough memory for this. Close other programs, then try again.")}));
    QVERIFY(ui().window->isVisible());
    QCOMPARE(ui().text(QStringLiteral("Edit2")), log);
    QCOMPARE(ui().text(QStringLiteral("Edit9")), QStringLiteral("3"));
    QCOMPARE(preview()->lines().size(), std::size_t{1});
  }

  void helpOpensTheCompiledInHelp() {
    ui().click(QStringLiteral("Button31"));
    auto* help = ui().window->findChild<QWidget*>(QStringLiteral("HelpWindow"));
    QVERIFY(help);
    QVERIFY(help->isVisible());
    const QString text = help->findChild<QTextBrowser*>()->toPlainText();
    for (const char* topic : {"Go!", "Clear all sets", "hh:mm", "ph", "kHz", ".bad", "59/599"}) {
      QVERIFY2(text.contains(QLatin1String(topic)), topic);
    }
  }

  void exitClosesTheWindow() {
    ui().loadSource(tempFile(QStringLiteral("log.txt"), "line\r\n"));
    run({"pointer 3", "click Button9"});
    ui().click(QStringLiteral("Button28"));
    QVERIFY(!ui().window->isVisible());
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::MainWindowTest)
#include "main_window_test.moc"
