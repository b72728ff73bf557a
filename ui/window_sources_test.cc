// Logs that are not in fixed columns, and logs in UTF-8, in the window: the
// source-type window, fields marked by a click on their column, letters
// shown as they are, typed texts the log can hold, ASCII letters.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "layout/layout_file.h"
#include "ui/line_preview.h"
#include "ui/pointer_slider.h"
#include "ui/window_test_support.h"

namespace quenlo {
namespace {

QString SourceDir() { return qEnvironmentVariable("QUENLO_SOURCE_DIR"); }

// The single-spaced Cabrillo log of the corpus and its layout of words.
QString WordsLog() {
  return SourceDir() + QStringLiteral("/tests/data/corpus/cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.log");
}
QString WordsLayout() {
  return SourceDir() + QStringLiteral("/examples/layouts/cabrillo_ARRL-SS-CW_2024_K5NZ_single-space.toml");
}
// Names and places in UTF-8, with a byte-order mark; one name flush
// against the place after it ("BjørnsenTromsø").
QString Utf8Case(const QString& name) { return SourceDir() + QStringLiteral("/tests/cli/") + name; }

// The pixels of one cell of one line of the preview.
QImage Cell(LinePreview* preview, const QImage& image, int row, int cell) {
  return image.copy(static_cast<int>(preview->boundaryX(static_cast<std::size_t>(cell))),
                    row * LinePreview::kItemHeight, preview->charWidth(), LinePreview::kItemHeight);
}

bool HasInk(const QImage& image, const QColor& background) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != background) return true;
    }
  }
  return false;
}

}  // namespace

class WindowSourcesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<WindowDriver> driver_;
  std::unique_ptr<QTemporaryDir> dir_;

  WindowDriver& ui() { return *driver_; }
  LinePreview* preview() { return ui().find<LinePreview>(QStringLiteral("ListBox1")); }
  QDialog* sourceType() { return ui().find<QDialog>(QStringLiteral("Form2")); }
  QString reference(const char* key) { return ui().text(QString::fromLatin1(key) + QStringLiteral("Reference")); }
  void setPointer(int position) { ui().find<QSlider>(QStringLiteral("TrackBar1"))->setValue(position); }
  // Copies a file into the scratch folder, so its outputs go there.
  QString copy(const QString& path, const QString& name) {
    const QString copied = dir_->filePath(name);
    QFile::remove(copied);
    if (!QFile::copy(path, copied)) qFatal("cannot copy %s", qPrintable(path));
    return copied;
  }
  // The middle of a cell of the first line in view.
  QPoint atCell(std::size_t cell) {
    return QPoint(static_cast<int>(preview()->boundaryX(cell)) + preview()->charWidth() / 2,
                  LinePreview::kItemHeight / 2);
  }
  void openSourceType() {
    QTest::mouseClick(ui().find<QToolButton>(QStringLiteral("SourceTypeButton")), Qt::LeftButton);
  }
  void chooseSourceType(const char* type) {
    openSourceType();
    auto* choice = ui().find<QRadioButton>(QString::fromLatin1(type));
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));  // on the round button
    QVERIFY(choice->isChecked());
  }
  // Marks the columns of the UTF-8 log as the command-line case does.
  void markUtf8Columns() {
    const std::initializer_list<std::pair<int, const char*>> marks = {
        {0, "Button20"}, {4, "Button19"}, {5, "Button18"}, {8, "Button3"},   {11, "Button5"},
        {16, "Button9"}, {24, "Button10"}, {24, "Button23"}, {32, "Button24"}};
    for (const auto& [position, button] : marks) {
      setPointer(position);
      ui().click(QString::fromLatin1(button));
    }
    // The place flush against the name: dragged over from its end (its
    // start is the name's end marker, which a press there would move), on
    // the line that has it.
    QWidget* lines = preview()->viewport();
    const auto at_boundary = [this](int boundary) {
      return QPoint(static_cast<int>(preview()->boundaryX(static_cast<std::size_t>(boundary))),
                    5 * LinePreview::kItemHeight + 4);
    };
    QTest::mousePress(lines, Qt::LeftButton, {}, at_boundary(40));
    QTest::mouseMove(lines, at_boundary(36));
    QTest::mouseMove(lines, at_boundary(32));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, at_boundary(32));
    ui().click(QStringLiteral("Button25"));
    ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("20M"));
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("CW"));
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit28")), QStringLiteral("J\u00D6RG"));
  }

 private slots:
  void init() {
    driver_ = std::make_unique<WindowDriver>();
    dir_ = std::make_unique<QTemporaryDir>();
    ui().window->show();
    QVERIFY(QTest::qWaitForWindowExposed(ui().window.get()));
  }
  void cleanup() { driver_.reset(); }

  // The source-type window exists from the start, hidden; the button beside
  // "Source file" and the preview's context menu open it.
  void theSourceTypeWindowOpensFromTheButtonAndTheMenu() {
    QVERIFY(!sourceType()->isVisible());
    openSourceType();
    QVERIFY(sourceType()->isVisible());
    sourceType()->close();
    QAction* menu_entry = nullptr;
    for (QAction* action : preview()->actions()) {
      if (action->text() == u"Source type...") menu_entry = action;
    }
    QVERIFY(menu_entry);
    QCOMPARE(preview()->contextMenuPolicy(), Qt::ActionsContextMenu);
    menu_entry->trigger();
    QVERIFY(sourceType()->isVisible());
  }

  // Each choice of the source-type window is part of the settings at once,
  // and the button beside "Source file" names it.
  void eachSourceTypeReachesTheSettings_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("separator");  // typed, when not empty
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("settings");  // as a layout's [source] says it
    QTest::addColumn<QString>("summary");
    QTest::newRow("fixed columns") << "FixedColumns" << "" << "" << "auto"
                                   << "fixed , '' auto" << "fixed columns \u00B7 auto";
    QTest::newRow("words, Cabrillo lines") << "Words" << "" << "QSO:" << "UTF-8"
                                           << "words , 'QSO:' utf-8" << "words \u00B7 QSO: lines \u00B7 UTF-8";
    QTest::newRow("CSV with semicolons") << "Csv" << ";" << "" << "auto"
                                         << "csv ; '' auto" << "CSV (;) \u00B7 auto";
    QTest::newRow("CSV with tabs, Latin-1") << "Csv" << "tab" << "" << "Latin-1 (ISO 8859-1)"
                                            << "csv tab '' latin-1" << "CSV (tab) \u00B7 Latin-1 (ISO 8859-1)";
    QTest::newRow("a separator that is none keeps the last") << "Csv" << "\"" << "" << "Windows-1252"
                                                             << "csv , '' windows-1252"
                                                             << "CSV (,) \u00B7 Windows-1252";
  }
  void eachSourceTypeReachesTheSettings() {
    QFETCH(QString, type);
    QFETCH(QString, separator);
    QFETCH(QString, prefix);
    QFETCH(QString, encoding);
    QFETCH(QString, settings);
    QFETCH(QString, summary);
    chooseSourceType("Words");  // a change from any type to any other
    chooseSourceType(qPrintable(type));
    if (!separator.isEmpty()) {
      QLineEdit* typed = ui().find<QComboBox>(QStringLiteral("Separator"))->lineEdit();
      typed->selectAll();
      QTest::keyClicks(typed, separator);
    }
    QTest::keyClicks(ui().find<QLineEdit>(QStringLiteral("LinePrefix")), prefix);
    ui().find<QComboBox>(QStringLiteral("Encoding"))->setCurrentText(encoding);

    const SourceFormat& source = ui().window->conversionSettings().source;
    const QString said = QStringLiteral("%1 %2 '%3' %4")
                             .arg(QString::fromLatin1(NameOf(kSourceTypes, source.type).data()),
                                  QString::fromStdString(SeparatorName(source.separator)),
                                  QString::fromStdString(source.linePrefix),
                                  QString::fromLatin1(NameOf(kEncodingChoices, source.encoding).data()));
    QCOMPARE(said, settings);
    QCOMPARE(ui().find<QToolButton>(QStringLiteral("SourceTypeButton"))->text(),
             QStringLiteral("Source type: ") + summary);
    QCOMPARE(ui().find<QLabel>(QStringLiteral("SeparatorProblem"))->isVisible(), separator == u"\"");
  }

  // A layout of words shows the log's fields aligned in numbered columns,
  // each field marked in its box by reference, and saves back as it was.
  void aLayoutOfWordsShowsAlignedFieldsAndSavesBack() {
    ui().loadSource(copy(WordsLog(), QStringLiteral("ss.log")));
    QVERIFY(ui().window->openLayout(WordsLayout()));
    QCOMPARE(ui().presenter->errors, QStringList{});

    const LineLayout& layout = preview()->layout();
    QCOMPARE(layout.columns().size(), std::size_t{15});
    std::size_t contacts = 0;
    for (std::size_t i = 0; i < preview()->lines().size(); ++i) {
      const QString line = QString::fromLatin1(preview()->lineText(i));
      if (!line.startsWith(u"QSO:")) continue;
      ++contacts;
      const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
      const QString shown = preview()->shownText(i);
      for (qsizetype k = 0; k < words.size(); ++k) {
        QCOMPARE(shown.mid(static_cast<qsizetype>(layout.columns()[static_cast<std::size_t>(k)].start), words[k].size()),
                 words[k]);
      }
    }
    QCOMPARE(contacts, std::size_t{180});
    // Each field's number over its column, on the slider's band.
    auto* slider = ui().find<PointerSlider>(QStringLiteral("TrackBar1"));
    const QImage band = slider->grab().toImage();
    const QColor background = band.pixelColor(1, 1);
    for (const LineLayout::Column& column : layout.columns()) {
      const int left = slider->boundaryX(static_cast<int>(column.start));
      const int right = slider->boundaryX(static_cast<int>(column.end()));
      if (right > band.width()) break;
      QVERIFY(HasInk(band.copy(left + 1, 1, right - left - 2, 10), background));
      QVERIFY(!HasInk(band.copy(right + 1, 1, preview()->charWidth() - 2, 10), background));  // the gap
    }
    // The boxes hold references; the boxes of fixed columns make way.
    for (const auto& [key, text] : {std::pair{"year", "4[0:4]"}, {"time", "5"}, {"call", "11"}, {"stx", "7-10"}}) {
      QCOMPARE(reference(key), QString::fromLatin1(text));
      QVERIFY(ui().find<QLineEdit>(QString::fromLatin1(key) + QStringLiteral("Reference"))->isVisible());
    }
    QVERIFY(!ui().find<QLineEdit>(QStringLiteral("Edit9"))->isVisible());

    // Saved, the layout says what it said; saved again, the same bytes.
    ConversionSettings original;
    QVERIFY(ReadLayoutFile(WordsLayout().toStdString(), original).ok());
    for (const char* name : {"saved.toml", "again.toml"}) {
      const QString path = dir_->filePath(QString::fromLatin1(name));
      ui().chooser->answers.push_back(path);
      QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);
      QCOMPARE(ReadFile(path), QByteArray::fromStdString(FormatLayout(original)));
      QVERIFY(ui().window->openLayout(path));
    }
    QCOMPARE(ui().presenter->errors, QStringList{});
  }

  // A click on a column marks its field, a drag over several marks them
  // joined, a drag inside one marks the characters passed; ">" at the
  // pointer marks from there.
  void aClickOnAColumnMarksItsField_data() {
    QTest::addColumn<int>("from");  // field, counted from 1
    QTest::addColumn<int>("fromCharacter");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("toCharacter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reference");
    QTest::newRow("click") << 11 << 1 << 11 << 1 << "Button9" << "call" << "11";
    QTest::newRow("drag over four columns") << 7 << 0 << 10 << 1 << "Button35" << "stx" << "7-10";
    QTest::newRow("drag inside a column") << 4 << 0 << 4 << 3 << "Button20" << "year" << "4[0:4]";
    QTest::newRow("drag inside, backwards") << 4 << 6 << 4 << 5 << "Button18" << "month" << "4[5:7]";
  }
  void aClickOnAColumnMarksItsField() {
    QFETCH(int, from);
    QFETCH(int, fromCharacter);
    QFETCH(int, to);
    QFETCH(int, toCharacter);
    QFETCH(QString, button);
    QFETCH(QString, key);
    QFETCH(QString, reference);
    ui().loadSource(copy(WordsLog(), QStringLiteral("ss.log")));
    chooseSourceType("Words");
    QTest::keyClicks(ui().find<QLineEdit>(QStringLiteral("LinePrefix")), QStringLiteral("QSO:"));
    QCOMPARE(preview()->layout().columns().size(), std::size_t{15});
    const auto cell = [this](int field, int character) {
      return preview()->layout().columns()[static_cast<std::size_t>(field - 1)].start +
             static_cast<std::size_t>(character);
    };
    QWidget* lines = preview()->viewport();
    QTest::mousePress(lines, Qt::LeftButton, {}, atCell(cell(from, fromCharacter)));
    if (from != to || fromCharacter != toCharacter) QTest::mouseMove(lines, atCell(cell(to, toCharacter)));
    QTest::mouseRelease(lines, Qt::LeftButton, {}, atCell(cell(to, toCharacter)));
    ui().click(button);
    QCOMPARE(this->reference(qPrintable(key)), reference);
    QCOMPARE(preview()->selection(), std::nullopt);
  }

  void theDaysStartInsideADateTakesTwoCharacters() {
    ui().loadSource(copy(WordsLog(), QStringLiteral("ss.log")));
    chooseSourceType("Words");
    QCOMPARE(preview()->layout().columns().size(), std::size_t{15});
    setPointer(static_cast<int>(preview()->layout().columns()[3].start + 8));
    ui().click(QStringLiteral("Button3"));
    QCOMPARE(reference("day"), QStringLiteral("4[8:10]"));
  }

  // Letters are shown as they are, one a cell: the byte-order mark is no
  // part of the first line, and the "T" of a place flush against an
  // accented name stands in the cell of the column the command line cuts.
  void aUtf8LogShowsItsLetters() {
    ui().loadSource(copy(Utf8Case(QStringLiteral("utf8-log/in/log.txt")), QStringLiteral("log.txt")));
    QCOMPARE(preview()->shownText(0), QStringLiteral("DATE       TIME CALL    NAME    QTH"));
    QCOMPARE(preview()->shownText(1), QStringLiteral("2024-03-09 0930 DL1ABC  J\u00FCrgen  M\u00FCnchen"));
    QCOMPARE(preview()->shownText(5), QStringLiteral("2024-03-09 1015 LA1K    Bj\u00F8rnsenTroms\u00F8"));
    preview()->setCurrentLine(2);  // a line of its own tint, apart from those compared
    const QImage image = preview()->viewport()->grab().toImage();
    QCOMPARE(Cell(preview(), image, 5, 32), Cell(preview(), image, 0, 11));  // "T" of Tromsø and of TIME
    QCOMPARE(Cell(preview(), image, 1, 33), Cell(preview(), image, 1, 25));  // "ü" of München and of Jürgen
    QCOMPARE(Cell(preview(), image, 1, 34), Cell(preview(), image, 1, 29));  // the "n" after each
    QVERIFY(HasInk(Cell(preview(), image, 1, 25), Qt::white));
    QCOMPARE(ui().find<QToolButton>(QStringLiteral("SourceTypeButton"))->text(),
             QStringLiteral("Source type: fixed columns \u00B7 auto: UTF-8"));
    QCOMPARE(ui().find<QComboBox>(QStringLiteral("Encoding"))->itemText(0), QStringLiteral("auto (this log: UTF-8)"));
    QVERIFY(ui().window->settingsForLog().source.encoding == Encoding::kUtf8);
    QVERIFY(!ui().window->conversionSettings().source.encoding);
  }

  // The byte-order mark of a UTF-8 log is no part of its first line: not
  // shown, not converted, not counted.
  void aByteOrderMarkIsNoPartOfTheFirstLine() {
    const QString path = dir_->filePath(QStringLiteral("log.txt"));
    WriteFile(path, "\xEF\xBB\xBF" "0930 J\xC3\xBCrgen\r\n0931 G4XY\r\n");
    ui().loadSource(path);
    QCOMPARE(preview()->shownText(0), QStringLiteral("0930 J\u00FCrgen"));
    QTest::mouseClick(ui().find<QRadioButton>(QStringLiteral("RadioButton2")), Qt::LeftButton);
    for (const auto& [position, button] : {std::pair{0, "Button5"}, {5, "Button9"}, {11, "Button10"}}) {
      setPointer(position);
      ui().click(QString::fromLatin1(button));
    }
    ui().find<QComboBox>(QStringLiteral("ComboBox2"))->setCurrentText(QStringLiteral("20M"));
    ui().find<QComboBox>(QStringLiteral("ComboBox1"))->setCurrentText(QStringLiteral("CW"));
    preview()->setCurrentLine(0);
    QVERIFY(ui().find<QLabel>(QStringLiteral("LineRecord"))->text().startsWith(
        QStringLiteral("Line 1: QSO_DATE")));
    QTRY_COMPARE(ui().find<QLabel>(QStringLiteral("LineCount"))->text(), QStringLiteral("2 lines: 2 good, 0 bad"));
  }

  // Marked by what the user sees, a UTF-8 log converts as the command line
  // converts it (the case's files were written by quenlo-convert); with
  // ASCII letters, too.
  void aUtf8LogConvertsAsItIsSeen_data() {
    QTest::addColumn<QString>("cliCase");
    QTest::addColumn<bool>("ascii");
    QTest::addColumn<QString>("record");  // of the line whose name is flush against the place
    QTest::newRow("letters as they are") << "utf8-log" << false << "NAME Bj\u00F8rnsen, QTH Troms\u00F8";
    QTest::newRow("ASCII letters") << "ascii-names" << true << "NAME Bjornsen, QTH Tromso";
  }
  void aUtf8LogConvertsAsItIsSeen() {
    QFETCH(QString, cliCase);
    QFETCH(bool, ascii);
    QFETCH(QString, record);
    ui().loadSource(copy(Utf8Case(QStringLiteral("utf8-log/in/log.txt")), QStringLiteral("log.txt")));
    ui().chooseClassicForms(dir_->path());
    markUtf8Columns();
    if (ascii) QTest::mouseClick(ui().find<QCheckBox>(QStringLiteral("AsciiLetters")), Qt::LeftButton);
    QCOMPARE(ui().text(QStringLiteral("Edit25")), QStringLiteral("32"));
    QCOMPARE(ui().text(QStringLiteral("Edit26")), QStringLiteral("40"));
    QCOMPARE(preview()->currentLine(), std::size_t{5});
    const QLabel* line = ui().find<QLabel>(QStringLiteral("LineRecord"));
    QVERIFY2((line->toolTip().isEmpty() ? line->text() : line->toolTip()).contains(record), qPrintable(line->text()));
    QVERIFY(ui().window->settingsForLog().choices.ascii == ascii);

    QCOMPARE(ui().go(), RunOutcome::kCompleted);
    QCOMPARE(ui().presenter->errors, QStringList{});
    for (const char* output : {"log.adi", "log.bad"}) {
      QCOMPARE(ReadFile(dir_->filePath(QString::fromLatin1(output))),
               ReadFile(Utf8Case(cliCase + QStringLiteral("/out/") + QString::fromLatin1(output))));
    }
  }

  // An encoding chosen in the source-type window reads the log so, whatever
  // "auto" found: the bytes of a UTF-8 name as two letters each.
  void theEncodingChosenOverridesAuto() {
    ui().loadSource(copy(Utf8Case(QStringLiteral("utf8-log/in/log.txt")), QStringLiteral("log.txt")));
    openSourceType();
    ui().find<QComboBox>(QStringLiteral("Encoding"))->setCurrentText(QStringLiteral("Latin-1 (ISO 8859-1)"));
    QCOMPARE(preview()->shownText(1), QStringLiteral("2024-03-09 0930 DL1ABC  J\u00C3\u00BCrgen  M\u00C3\u00BCnchen"));
    QVERIFY(preview()->shownText(0).startsWith(QStringLiteral("\u00EF\u00BB\u00BFDATE")));
    QVERIFY(ui().window->settingsForLog().source.encoding == Encoding::kLatin1);
    QVERIFY(ui().window->conversionSettings().source.encoding == Encoding::kLatin1);
  }

  // The typed texts take what the loaded log's encoding can hold; a
  // character it cannot hold is refused, and the user is told why.
  void typedTextsTakeWhatTheLogCanHold_data() {
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    const QByteArray utf8 = "0930 J\xC3\xBCrgen\r\n";
    const QByteArray one_byte = "0930 J\xFCrgen\r\n";
    QTest::newRow("UTF-8 log, any letter") << utf8 << "auto" << "\u0141\u00F3d\u017A" << true;
    QTest::newRow("Windows-1252 log, its letters") << one_byte << "auto" << "\u00E9\u20AC" << true;
    QTest::newRow("Windows-1252 log, a letter beyond") << one_byte << "auto" << "\u0141" << false;
    QTest::newRow("Latin-1 chosen, the euro sign") << one_byte << "Latin-1 (ISO 8859-1)" << "\u20AC" << false;
    QTest::newRow("no log yet, any letter") << QByteArray() << "auto" << "\u0141" << true;
  }
  void typedTextsTakeWhatTheLogCanHold() {
    QFETCH(QByteArray, log);
    QFETCH(QString, encoding);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    if (!log.isEmpty()) {
      const QString path = dir_->filePath(QStringLiteral("log.txt"));
      WriteFile(path, log);
      ui().loadSource(path);
    }
    ui().find<QComboBox>(QStringLiteral("Encoding"))->setCurrentText(encoding);
    for (const char* box : {"Edit27", "Edit28", "Edit35"}) {
      auto* edit = ui().find<QLineEdit>(QString::fromLatin1(box));
      TypeText(edit, typed);
      QString written = typed;
      if (edit->objectName() == u"Edit35") {  // ASCII letters in capitals there
        for (QChar& c : written) c = c.unicode() < 0x80 ? c.toUpper() : c;
      }
      QCOMPARE(edit->text(), taken ? written : QString());
      if (!taken) QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("cannot hold that character")));
    }
  }

  // A typed text that a log loaded later cannot hold is pointed at, and
  // "Go!" refuses with what to do.
  void aTypedTextTheLogCannotHoldIsPointedAt() {
    ui().loadSource(copy(Utf8Case(QStringLiteral("utf8-log/in/log.txt")), QStringLiteral("log.txt")));
    markUtf8Columns();
    TypeText(ui().find<QLineEdit>(QStringLiteral("Edit27")), QStringLiteral("\u0141\u00F3d\u017A"));
    ui().find<QComboBox>(QStringLiteral("Encoding"))->setCurrentText(QStringLiteral("Windows-1252"));
    const QString message = QStringLiteral(
        "The comment for all records holds \"\u0141\", which the log's encoding (windows-1252) cannot hold. "
        "Type it without that character.");
    const QLabel* count = ui().find<QLabel>(QStringLiteral("LineCount"));
    QCOMPARE(count->toolTip().isEmpty() ? count->text() : count->toolTip(), message);
    QCOMPARE(ui().find<QLineEdit>(QStringLiteral("Edit27"))->toolTip(), message);
    QCOMPARE(ui().go(), RunOutcome::kRefused);
    QCOMPARE(ui().presenter->errors, QStringList{message});
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("log.adi"))));
  }

  // The choice of ASCII letters is a choice like the others: in the
  // settings, and in layout files.
  void asciiLettersAreSavedWithTheLayout() {
    QTest::mouseClick(ui().find<QCheckBox>(QStringLiteral("AsciiLetters")), Qt::LeftButton);
    QVERIFY(ui().window->conversionSettings().choices.ascii);
    const QString path = dir_->filePath(QStringLiteral("ascii.toml"));
    ui().chooser->answers.push_back(path);
    QTest::keyClick(ui().window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(ReadFile(path).contains("ascii = true\n"));
    QTest::mouseClick(ui().find<QCheckBox>(QStringLiteral("AsciiLetters")), Qt::LeftButton);
    QVERIFY(ui().window->openLayout(path));
    QVERIFY(ui().find<QCheckBox>(QStringLiteral("AsciiLetters"))->isChecked());
  }

  // The controls of this window stand where no other control is, at the
  // window's smallest size.
  void newControlsCoverNoOther() {
    for (const char* name : {"SourceTypeButton", "AsciiLetters"}) {
      QWidget* control = ui().find(QString::fromLatin1(name));
      const QRect place(control->mapTo(ui().window.get(), QPoint(0, 0)), control->size());
      for (QWidget* other : ui().window->findChildren<QWidget*>()) {
        if (other == control || !other->isVisible() || other->isWindow() || other->children().contains(control) ||
            control->isAncestorOf(other) || other->isAncestorOf(control)) {
          continue;
        }
        if (other->objectName().isEmpty() || other->objectName().startsWith(u"qt_")) continue;
        const QRect other_place(other->mapTo(ui().window.get(), QPoint(0, 0)), other->size());
        QVERIFY2(!place.intersects(other_place), qPrintable(QStringLiteral("%1 covers %2").arg(
                                                     QString::fromLatin1(name), other->objectName())));
      }
    }
  }
};

}  // namespace quenlo

QTEST_MAIN(quenlo::WindowSourcesTest)
#include "window_sources_test.moc"
