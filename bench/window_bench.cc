// Drives the window offscreen on a log, for bench/compare.py.
//
//   window_bench LOG           opens LOG, paints its first lines and quits
//   window_bench LOG LAYOUT    then scrolls through it, sets LAYOUT and
//                              presses "Go!"; prints the slowest scroll step
//                              and the run, in seconds
//
// The whole process of the first form is the time to open a log; its peak
// memory, and that of the second, is what the window needs for it.
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/message_presenter.h"

namespace {

// Prints the window's errors instead of showing boxes that wait for a click.
class PrintingPresenter final : public quenlo::MessagePresenter {
 public:
  void showError(const QString& message) override {
    std::fprintf(stderr, "%s\n", qPrintable(message));
    failed = true;
  }
  void showInformation(const QString&) override {}

  bool failed = false;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kScrollSteps = 20;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: window_bench LOG [LAYOUT]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));  // as the window application does

  quenlo::MainWindow window;
  auto presenter = std::make_unique<PrintingPresenter>();
  const PrintingPresenter& messages = *presenter;
  window.setMessagePresenter(std::move(presenter));
  window.show();
  while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents();
  window.openSource(QString::fromLocal8Bit(argv[1]));
  window.repaint();
  if (messages.failed) return 1;
  if (argc == 2) return 0;

  auto* preview = window.findChild<quenlo::LinePreview*>(QStringLiteral("ListBox1"));
  QScrollBar* scroll_bar = preview->verticalScrollBar();
  double slowest_scroll = 0;
  for (int step = 1; step <= kScrollSteps; ++step) {
    const Clock::time_point start = Clock::now();
    scroll_bar->setValue(static_cast<int>(static_cast<long long>(scroll_bar->maximum()) * step / kScrollSteps));
    preview->viewport()->repaint();
    slowest_scroll = std::max(slowest_scroll, SecondsSince(start));
  }

  if (!window.openLayout(QString::fromLocal8Bit(argv[2]))) return 1;
  const Clock::time_point go = Clock::now();
  window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
  const double go_seconds = SecondsSince(go);
  if (messages.failed) return 1;
  std::printf("scroll %.6f go %.6f\n", slowest_scroll, go_seconds);
  return 0;
}
