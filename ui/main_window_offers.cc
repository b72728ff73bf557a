// A new log starts from what is known of it: the layout last used for it,
// offered, or else its columns as detected, which the user keeps or undoes.
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QVariantMap>

#include "ui/line_preview.h"
#include "ui/log_content.h"
#include "ui/main_window.h"
#include "ui/offer_bar.h"
#include "ui/settings_history.h"
#include "ui/settings_model.h"

namespace quenlo {
namespace {

const QString kRememberedLayouts = QStringLiteral("layoutOfLog");
const QString kDetectNewLogs = QStringLiteral("detectNewLogs");

// What is remembered of a log: its layout, and the log's size then.
struct RememberedLayout {
  QString layout;
  qint64 logSize = -1;
};

std::optional<RememberedLayout> RememberedFor(const QFileInfo& log) {
  const QVariantMap remembered = QSettings().value(kRememberedLayouts).toMap();
  const QVariantList entry = remembered.value(log.absoluteFilePath()).toList();
  if (entry.size() != 2) return std::nullopt;
  return RememberedLayout{entry[0].toString(), entry[1].toLongLong()};
}

}  // namespace

bool MainWindow::detectsNewLogs() { return QSettings().value(kDetectNewLogs, true).toBool(); }

void MainWindow::setDetectsNewLogs(bool detect) { QSettings().setValue(kDetectNewLogs, detect); }

void MainWindow::startNewLog(const QString& path) {
  offer_->withdraw();
  const QFileInfo log(path);
  if (const std::optional<RememberedLayout> remembered = RememberedFor(log);
      remembered && remembered->logSize == log.size() && QFileInfo::exists(remembered->layout)) {
    const QString layout = remembered->layout;
    offer_->offer(QStringLiteral("This log was converted with %1 before.").arg(QFileInfo(layout).fileName()),
                  QStringLiteral("Use it"), QStringLiteral("Dismiss"), [this, layout] {
                    guarded([&] {
                      if (readLayout(layout)) last_layout_ = layout;
                    });
                  });
    return;
  }
  if (!detectsNewLogs()) return;
  // Nothing of the log before carries over to this one: not its source
  // type, not its columns.
  WindowSettings fresh = model_->state();
  fresh.settings.source = SourceFormat{};
  fresh.settings.columns = {};
  fresh.settings.references = {};
  fresh.referenceTexts = {};
  model_->replace(fresh);
  // Undoing the detection leaves the new log's fresh start.
  history_->settle();
  if (ContentOf(preview_->lines()) == LogContent::kText) offerDetection();
}

void MainWindow::rememberLayout(const QString& layout) {
  const QFileInfo log(source_box_->text());
  if (!log.exists()) return;
  QSettings memory;
  QVariantMap remembered = memory.value(kRememberedLayouts).toMap();
  remembered.insert(log.absoluteFilePath(), QVariantList{QFileInfo(layout).absoluteFilePath(), log.size()});
  memory.setValue(kRememberedLayouts, remembered);
}

}  // namespace quenlo
