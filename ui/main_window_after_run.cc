// After a run: the summary offers the folder, the ADIF file and the bad
// lines; bad lines loaded back, once fixed, are converted again and added
// to the first run's ADIF file instead of replacing it.
#include <QDir>
#include <QFileInfo>

#include "engine/output_paths.h"
#include "ui/desktop_launcher.h"
#include "ui/main_window.h"
#include "ui/offer_bar.h"
#include "ui/settings_model.h"
#include "ui/window_text.h"

namespace quenlo {
namespace {

const QString kBadSuffix = QStringLiteral("bad");

// Where a second run's lines still bad go: beside the log, never over the
// bad lines being converted.
QString StillBadPath(const QString& badPath) {
  const QFileInfo bad(badPath);
  return bad.dir().filePath(bad.completeBaseName() + QStringLiteral("-still-bad.txt"));
}

}  // namespace

std::vector<Offer> MainWindow::offersAfterRun(const ConversionSummary& summary) {
  const QString adif = FromFileName(summary.adifPath);
  const QString bad = FromFileName(summary.badPath);
  const auto open = [this](const QString& path) {
    return [this, path] {
      if (!launcher_->open(path)) {
        presenter_->showError(QStringLiteral("No program of the desktop opens \"%1\". Open it from your file "
                                             "manager instead.")
                                  .arg(path));
      }
    };
  };
  std::vector<Offer> offers = {
      {QStringLiteral("OpenFolder"), QStringLiteral("Open folder"), {}, open(QFileInfo(adif).absolutePath())},
      {QStringLiteral("OpenAdifFile"), QStringLiteral("Open ADIF file"), {}, open(adif)},
  };
  if (summary.badCount > 0) {
    offers.push_back({QStringLiteral("LoadBadLines"), QStringLiteral("Load the bad lines"),
                      QStringLiteral("%1 records with bad data").arg(summary.badCount),
                      [this, bad] { guarded([&] { loadBadLines(bad); }); }});
  }
  return offers;
}

void MainWindow::loadBadLines(const QString& path) {
  // The bad lines have the columns of their log: the settings stay.
  last_chosen_ = path;
  if (!loadSource(path)) return;
  if (const std::optional<QString> first = firstRunOutput(path)) offerConvertingAgain(*first);
}

std::optional<QString> MainWindow::firstRunOutput(const QString& badPath) const {
  const QFileInfo bad(badPath);
  if (bad.suffix().compare(kBadSuffix, Qt::CaseInsensitive) != 0) return std::nullopt;
  const bool adx = model_->settings().choices.outputFormat == OutputFormat::kAdx &&
                   model_->settings().choices.adifForm == AdifForm::kAdif3;
  const QString first = FromFileName(DeriveOutputPaths(FileName(badPath), adx ? "adx" : "adi").adifPath);
  if (!QFileInfo::exists(first)) return std::nullopt;
  return first;
}

void MainWindow::offerConvertingAgain(const QString& firstOutput) {
  offer_->offer(QStringLiteral("Bad lines of %1: fix them in an editor, save, then add them to it.")
                    .arg(QFileInfo(firstOutput).fileName()),
                QStringLiteral("Convert the bad lines again"), QStringLiteral("Dismiss"),
                [this] { guarded([this] { convertBadLinesAgain(); }); });
}

void MainWindow::convertBadLinesAgain() {
  const QString bad = source_box_->text();
  const std::optional<QString> first = firstRunOutput(bad);
  if (!first) {
    presenter_->showError(QStringLiteral("\"%1\" is no bad-lines file with its run's ADIF file beside it. Open the "
                                         ".bad file of a run (the summary's count of bad lines loads it), then try "
                                         "again.")
                              .arg(bad));
    return;
  }
  convert({.adifPath = FileName(*first), .badPath = FileName(StillBadPath(bad)), .append = true});
}

}  // namespace quenlo
