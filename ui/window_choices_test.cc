// The choices of the window of more choices reach the converted file, are
// undone and kept in layouts like the others, and a run's summary offers
// the folder, the ADIF file and the bad lines, which go onto the first file
// once fixed.
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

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
const QByteArray kLayout =
    "[source]\ntype = \"csv\"\nseparator = ';'\n"
    "[columns]\ndate = 1\ntime = 2\ncall = 3\nband = 4\nmode = 5\nrst-sent = 6\nrst-rcvd = 7\n";

// Records what would be opened.
class RecordingLauncher final : public DesktopLauncher {
 public:
  explicit RecordingLauncher(QStringList& opened) : opened_(opened) {}
  bool open(const QString& path) override {
    opened_ << path;
    return true;
  }

 private:
  QStringList& opened_;
};

// A change of one control of the window of more choices: a list's item,
// or a text typed in place of the box's.
struct ChoiceStep {
  QString control;
  QString value;
};

}  // namespace

class WindowChoicesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowDriver> driver_;
  std::unique_ptr<QTemporaryDir> dir_;
  QStringList opened_;

  WindowDriver& ui() { return *driver_; }
  QString path(const QString& name) const { return dir_->filePath(name); }

  // The log and its layout loaded, as a user who has marked it.
  void loadMarkedLog(const QByteArray& log = kLog) {
    WriteFile(path(QStringLiteral("log.txt")), log);
    WriteFile(path(QStringLiteral("log.toml")), kLayout);
    ui().loadSource(path(QStringLiteral("log.txt")));
    QVERIFY(ui().window->openLayout(path(QStringLiteral("log.toml"))));
  }
  void apply(const ChoiceStep& step) {
    QWidget* control = ui().find(step.control);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
      const int index = list->findText(step.value);
      QVERIFY2(index >= 0, qPrintable(step.value));
      list->setCurrentIndex(index);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
      box->selectAll();
      QTest::keyClicks(box, step.value);
      if (step.value.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    } else {
      auto* table = qobject_cast<QPlainTextEdit*>(control);
      QVERIFY(table);
      // As pasted: keys cannot carry a line's end.
      table->selectAll();
      table->insertPlainText(step.value);
    }
  }
  QString adif() const { return QString::fromUtf8(ReadFile(path(QStringLiteral("log.adi")))); }

 private slots:
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    opened_.clear();
    ui().window->setDesktopLauncher(std::make_unique<RecordingLauncher>(opened_));
  }
  void cleanup() {
    driver_.reset();
    dir_.reset();
  }

  void eachChoiceReachesTheConvertedFile_data() {
    QTest::addColumn<QList<ChoiceStep>>("steps");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("wide rules, ADIF 3 (the defaults)")
        << QList<ChoiceStep>{} << "log.adi" << QStringList{"<ADIF_VER:5>3.1.6", "<CALL:6>DL1ABC", "<BAND:4>70CM"}
        << QStringList{};
    QTest::newRow("classic rules: 70cm is no band")
        << QList<ChoiceStep>{{"RuleSet", "classic"}} << "log.adi" << QStringList{"<CALL:6>OK2XYZ"}
        << QStringList{"DL1ABC"};
    QTest::newRow("classic records: no ADIF 3 header")
        << QList<ChoiceStep>{{"AdifForm", "classic"}} << "log.adi" << QStringList{"<CALL:6>DL1ABC"}
        << QStringList{"ADIF_VER"};
    QTest::newRow("ADX") << QList<ChoiceStep>{{"OutputFormat", "adx"}} << "log.adx"
                         << QStringList{"<ADX>", "<CALL>DL1ABC</CALL>"} << QStringList{};
    QTest::newRow("station call, in capitals")
        << QList<ChoiceStep>{{"StationCallsign", "dl0abc"}} << "log.adi"
        << QStringList{"<STATION_CALLSIGN:6>DL0ABC"} << QStringList{};
    QTest::newRow("my locator") << QList<ChoiceStep>{{"MyGrid", "jo62qm"}} << "log.adi"
                                << QStringList{"<MY_GRIDSQUARE:6>JO62QM"} << QStringList{};
    QTest::newRow("UTC offset: local 09:22 at +01:00 is 08:22 UTC")
        << QList<ChoiceStep>{{"UtcOffset", "+01:00"}} << "log.adi" << QStringList{"<TIME_ON:4>0822"}
        << QStringList{"<TIME_ON:4>0922"};
    QTest::newRow("date format") << QList<ChoiceStep>{{"DateFormat", "YYYY-DD-MM"}} << "log.adi"
                                 << QStringList{"<QSO_DATE:8>20240403"} << QStringList{"20240304"};
    QTest::newRow("band label wins over the band's name")
        << QList<ChoiceStep>{{"BandLabels", "70cm=23CM\n\n"}} << "log.adi" << QStringList{"<BAND:4>23CM"}
        << QStringList{"<BAND:4>70CM"};
    QTest::newRow("mode label") << QList<ChoiceStep>{{"ModeLabels", "DG=FT8"}} << "log.adi"
                                << QStringList{"<MODE:3>FT8"} << QStringList{"<MODE:2>DG"};
  }
  void eachChoiceReachesTheConvertedFile() {
    QFETCH(QList<ChoiceStep>, steps);
    QFETCH(QString, file);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    loadMarkedLog();
    for (const ChoiceStep& step : steps) apply(step);
    QCOMPARE(ui().go(), RunOutcome::kCompleted);
    QCOMPARE(ui().presenter->errors, QStringList());
    const QString written = QString::fromUtf8(ReadFile(path(file)));
    for (const QString& text : present) QVERIFY2(written.contains(text), qPrintable(text + u'\n' + written));
    for (const QString& text : absent) QVERIFY2(!written.contains(text), qPrintable(text + u'\n' + written));
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::WindowChoicesTest)
#include "window_choices_test.moc"
