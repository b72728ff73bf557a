#ifndef QUENLO_UI_WINDOW_TEST_SUPPORT_H_
#define QUENLO_UI_WINDOW_TEST_SUPPORT_H_

#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "ui/file_chooser.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace quenlo {

// Records the window's messages instead of showing boxes that wait.
class RecordingPresenter final : public MessagePresenter {
 public:
  void showError(const QString& message) override {
    errors.append(message);
    if (onMessage) onMessage();
  }
  void showInformation(const QString& message) override {
    information.append(message);
    if (onMessage) onMessage();
  }
  void showInformation(const QString& message, const std::vector<Offer>& given) override {
    offers = given;
    showInformation(message);
  }
  // Takes the offer of the last message that has that name; false when
  // there is none.
  bool take(const QString& name) const {
    for (const Offer& offer : offers) {
      if (offer.name != name) continue;
      offer.act();
      return true;
    }
    return false;
  }

  QStringList errors;
  QStringList information;
  std::vector<Offer> offers;
  std::function<void()> onMessage;  // runs while the message would be shown
};

// Answers the file dialogs with queued answers; kCancel, or no answer left,
// cancels.
class ScriptedChooser final : public FileChooser {
 public:
  std::optional<QString> chooseFileToOpen(const QString& proposal, const QString&) override { return Next(proposal); }
  std::optional<QString> chooseFileToSave(const QString& proposal, const QString&) override { return Next(proposal); }

  static inline const QString kCancel;
  std::deque<QString> answers;
  QStringList proposals;

 private:
  std::optional<QString> Next(const QString& proposal) {
    proposals.append(proposal);
    if (answers.empty()) return std::nullopt;
    const QString answer = answers.front();
    answers.pop_front();
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
};

// What windows remember goes to a folder of the test's own, and a fresh
// window starts with nothing remembered.
inline void UseScratchSettings(bool fresh) {
  static QTemporaryDir scratch;
  static const bool placed = [] {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, scratch.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    return true;
  }();
  if (placed && fresh) {
    QSettings().clear();
    // A test detects a log's columns when it means to.
    QSettings().setValue(QStringLiteral("detectNewLogs"), false);
  }
}

// A window with recorded messages and scripted dialogs, driven by the names
// of its controls. A restarted window keeps what the one before remembered.
class WindowDriver {
 public:
  enum class Start { kFresh, kRestarted };
  explicit WindowDriver(Start start = Start::kFresh)
      : window((UseScratchSettings(start == Start::kFresh), std::make_unique<MainWindow>())) {
    auto recording = std::make_unique<RecordingPresenter>();
    presenter = recording.get();
    window->setMessagePresenter(std::move(recording));
    auto scripted = std::make_unique<ScriptedChooser>();
    chooser = scripted.get();
    window->setFileChooser(std::move(scripted));
  }

  template <typename Control = QWidget>
  Control* find(const QString& name) const {
    auto* control = window->findChild<Control*>(name);
    if (!control) qFatal("no control named %s", qPrintable(name));
    return control;
  }
  QString text(const QString& box) const { return find<QLineEdit>(box)->text(); }
  void click(const QString& button) const { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
  // Presses "Go!" and waits until the run has ended and shown its messages;
  // the run's outcome.
  RunOutcome go() const {
    QSignalSpy ended(window.get(), &MainWindow::runEnded);
    click(QStringLiteral("Button2"));
    if (ended.isEmpty() && !ended.wait(60000)) qFatal("the run did not end");
    return ended.first().first().value<RunOutcome>();
  }
  // Reads and writes as the first version did, for cases whose expected
  // files pin those bytes: a layout of the classic rules and records,
  // written into folder and loaded before anything is marked.
  void chooseClassicForms(const QString& folder) const {
    const QString layout = folder + QStringLiteral("/classic-forms.toml");
    QFile file(layout);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write("[choices]\nrules = \"classic\"\nadif = \"classic\"\n") < 0) {
      qFatal("cannot write the layout of the classic forms");
    }
    file.close();
    if (!window->openLayout(layout)) qFatal("the layout of the classic forms was refused");
  }
  // Chooses the file in the "Source file" dialog.
  void loadSource(const QString& path) const {
    chooser->answers.push_back(path);
    click(QStringLiteral("Button1"));
  }

  std::unique_ptr<MainWindow> window;
  RecordingPresenter* presenter;
  ScriptedChooser* chooser;
};

// Types text as key presses, any character (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return file.readAll();
}

}  // namespace quenlo

#endif  // QUENLO_UI_WINDOW_TEST_SUPPORT_H_
