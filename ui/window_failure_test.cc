// "Go!" that cannot write its outputs: the window says which file failed and
// why, keeps every marker and the loaded log, and the outputs of an earlier
// run stay exactly as they were, with no temporary file left.
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "ui/line_preview.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

// Runs "Go!" once for each of two ways to make writing log.adi fail, each paired with its expected
// message in the data function. The test lays down earlier outputs, loads a log, marks its
// columns, and notes the folder's names and the box texts to compare after the failed run.
// FileSizeLimit acts on the whole process, so it is held only around the run.
enum class Failure { kFolderNamedLikeTheAdifFile, kFileTooLarge };

// Lowers this process's file-size limit for the life of the value, with the
// signal ignored as the window's main() does, so a write fails instead.
class FileSizeLimit {
 public:
  // Ignoring comes before lowering: SIGXFSZ ends the process by default, while an ignored one lets
  // the write return EFBIG.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit goes down; an unprivileged process could not raise a lowered hard limit
    // again in the destructor.
    const rlimit lowered{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // The limit goes back first, so the previous signal handling does not return while the limit is
  // still low.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

QString Reason(int error_number) { return QString::fromLocal8Bit(std::strerror(error_number)); }

}  // namespace

class WindowFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void goThatCannotWriteChangesNothing_data() {
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("message");
    // %1 stays open here because the temporary folder exists only once the test runs, which fills
    // it in with arg().
    QTest::newRow("folder named like the ADIF file")
        << Failure::kFolderNamedLikeTheAdifFile << QStringLiteral("Cannot replace \"%1/log.adi\": ") + Reason(EISDIR);
    QTest::newRow("file too large") << Failure::kFileTooLarge
                                    << QStringLiteral("Cannot write \"%1/log.adi\": ") + Reason(EFBIG);
  }
  void goThatCannotWriteChangesNothing() {
    QFETCH(Failure, failure);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QByteArray log;
    for (int i = 0; i < 5000; ++i) log += "0930 DL1A\r\n";
    WriteFile(folder.filePath(QStringLiteral("log.txt")), log);
    WriteFile(folder.filePath(QStringLiteral("log.bad")), "the bad lines of an earlier run\r\n");
    if (failure == Failure::kFolderNamedLikeTheAdifFile) {
      QVERIFY(folder.mkdir(QStringLiteral("log.adi")));
    } else {
      WriteFile(folder.filePath(QStringLiteral("log.adi")), "the ADIF file of an earlier run\r\n");
    }
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    WindowDriver ui;
    ui.window->show();
    ui.loadSource(folder.filePath(QStringLiteral("log.txt")));
    QTest::mouseClick(ui.find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
    auto* pointer = ui.find<QSlider>(QStringLiteral("TrackBar1"));
    // In "0930 DL1A" the time spans boundaries 0 to 4 and the call 5 to 9; the 4 is expected
    // without being pointed at.
    for (const auto& [position, button] : {std::pair{0, "Button5"}, {5, "Button9"}, {9, "Button10"}}) {
      pointer->setValue(position);
      ui.click(QString::fromLatin1(button));
    }
    ui.find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentIndex(5);
    ui.find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    const QStringList boxes = {QStringLiteral("Edit5"), QStringLiteral("Edit6"), QStringLiteral("Edit9"),
                               QStringLiteral("Edit10")};
    QStringList marked;
    for (const QString& box : boxes) marked.append(ui.text(box));
    // Proves the boxes hold markers before the run, so the later comparison cannot pass on empty
    // texts.
    QCOMPARE(marked, (QStringList{"0", "4", "5", "9"}));

    {
      // The braces lift the limit before the checks below, and also when QCOMPARE returns early.
      std::optional<FileSizeLimit> limit;
      // 131072 bytes for 5000 records is about 26 each, so the output has to need more than that
      // to fail; the log itself, 55000 bytes, stays below.
      if (failure == Failure::kFileTooLarge) limit.emplace(128 * 1024);
      QCOMPARE(ui.go(), RunOutcome::kFailed);
    }

    QCOMPARE(ui.presenter->errors, QStringList{message.arg(dir.path())});
    QCOMPARE(ui.presenter->information, QStringList{});
    QVERIFY(ui.window->isVisible());
    QStringList kept;
    for (const QString& box : boxes) kept.append(ui.text(box));
    QCOMPARE(kept, marked);
    QCOMPARE(ui.find<LinePreview>(QStringLiteral("ListBox1"))->lines().size(), std::size_t{5000});
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
    QCOMPARE(ReadFile(folder.filePath(QStringLiteral("log.bad"))), QByteArray("the bad lines of an earlier run\r\n"));
    // In the other row log.adi is a folder, so there are no bytes to compare.
    if (failure == Failure::kFileTooLarge) {
      QCOMPARE(ReadFile(folder.filePath(QStringLiteral("log.adi"))), QByteArray("the ADIF file of an earlier run\r\n"));
    }
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::WindowFailureTest)
#include "window_failure_test.moc"
