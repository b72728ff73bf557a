// Opening a log: the file dialog, a path typed or dropped, the recent
// files, and what the window remembers of each log.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QUrl>

#include "engine/line_reader.h"
#include "ui/background_count.h"
#include "ui/busy_cursor.h"
#include "ui/file_chooser.h"
#include "ui/line_preview.h"
#include "ui/log_content.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"
#include "ui/settings_model.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

const QString kAllFiles = QStringLiteral("All files (*)");
const QString kRecentFiles = QStringLiteral("recentFiles");
// rememberRecent drops the oldest paths beyond this number.
constexpr qsizetype kMostRecentFiles = 10;

}  // namespace

// A chosen path is kept in last_chosen_ before it is loaded, so the next dialog starts from it
// even if loading fails.
void MainWindow::chooseSource() {
  if (const std::optional<QString> chosen = chooser_->chooseFileToOpen(last_chosen_, kAllFiles)) {
    last_chosen_ = *chosen;
  }
  // A cancelled dialog loads the file chosen last time again.
  openLog(last_chosen_);
}

// Used for dropped files and the recent menu. Setting last_chosen_ here makes a later cancelled
// dialog reload this file and not the one the dialog chose before it.
void MainWindow::openSource(const QString& path) {
  guarded([this, &path] {
    last_chosen_ = path;
    openLog(path);
  });
}

// Only a log that loaded gets an offer or a fresh start; after a failure the markers stay as they
// were.
void MainWindow::openLog(const QString& name) {
  if (!loadSource(name)) return;
  // A run's bad lines have the columns of its log, and may be added to its
  // ADIF file once fixed.
  if (const std::optional<QString> first = firstRunOutput(name)) {
    offerConvertingAgain(*first);
    return;
  }
  startNewLog(name);
}

// Returns false for an empty name or a failed load. A log that loads but draws a content message
// still returns true, and the caller goes on with it.
bool MainWindow::loadSource(const QString& name) {
  model_->setSourcePath(FileName(name));
  if (name.isEmpty()) return false;
  // Let go of the log before, so it is not held beside the new one.
  count_->cancel();
  // An empty stamp stays behind if the load fails, so reloadChangedSource does not take the failed
  // file for a loaded one.
  loaded_ = SourceStamp();
  preview_->clear();
  Status status = Status::Ok();
  if (!QFileInfo::exists(name)) {
    status = Status::Error(MissingFileMessage(FileName(name)));
  } else {
    const BusyCursor busy;
    // The stamp is taken before the read: a file changed while it is being read then differs from
    // its stamp and is loaded again at the next run.
    loaded_ = SourceStamp::Of(name);
    status = preview_->load(FileName(name));
  }
  // The controls are brought up to date before a message can appear, on success and failure alike.
  showSettings(true);
  preview_->setFocus();
  if (!status.ok()) {
    presenter_->showError(FromEngine(status.message()));
    return false;
  }
  rememberRecent(name);
  if (const std::optional<QString> message = ContentMessage(ContentOf(preview_->lines()), name)) {
    presenter_->showError(*message);
  }
  return true;
}

// Gives a path only for a drop of exactly one local file; several files or a web address give
// nullopt, and both drag handlers then leave the event unaccepted.
std::optional<QString> MainWindow::DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedFile(event->mimeData());
  if (!path) return;
  event->acceptProposedAction();
  openSource(*path);
}

void MainWindow::rememberRecent(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QSettings memory;
  QStringList recent = memory.value(kRecentFiles).toStringList();
  // Removing the path before putting it in front moves a file opened again to the top without
  // listing it twice.
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMostRecentFiles) recent.removeLast();
  memory.setValue(kRecentFiles, recent);
  showRecentFiles();
}

void MainWindow::showRecentFiles() {
  recent_menu_->clear();
  const QStringList recent = QSettings().value(kRecentFiles).toStringList();
  for (const QString& path : recent) {
    QAction* entry = recent_menu_->addAction(path);
    // The path is captured by value because the list it comes from ends with this function, while
    // the menu entry lives on.
    connect(entry, &QAction::triggered, this, [this, path] { openSource(path); });
  }
  recent_menu_->addSeparator();
  QAction* forget = recent_menu_->addAction(QStringLiteral("Forget"));
  forget->setObjectName(QStringLiteral("ForgetRecent"));
  forget->setEnabled(!recent.isEmpty());
  connect(forget, &QAction::triggered, this, [this] {
    QSettings().remove(kRecentFiles);
    showRecentFiles();
  });
  recent_menu_->setEnabled(true);
}

}  // namespace quenlo
