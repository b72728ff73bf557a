// Drives the window offscreen on a log, for bench/compare.py.
//
//   window_bench LOG           opens LOG, paints its first lines and quits
//   window_bench LOG LAYOUT    then scrolls through it, sets LAYOUT, drags
//                              the call's start marker back and forth and
//                              presses "Go!"; prints the slowest scroll step,
//                              the slowest marker move (from the mouse event
//                              until the preview and its ruler are painted
//                              again, the lines in view converted) and the
//                              run, in seconds
//
// The whole process of the first form is the time to open a log; its peak
// memory, and that of the second, is what the window needs for it.
#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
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
  void showInformation(const QString&, const std::vector<quenlo::Offer>&) override {}

  bool failed = false;
};

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kScrollSteps = 20;
constexpr int kMarkerMoves = 40;

void SendMouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButtons buttons) {
  const QPointF at(x, widget->height() / 2);
  QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Drags the call's start marker a few characters back and forth; the
// slowest move, in seconds.
double SlowestMarkerMove(quenlo::LinePreview& preview) {
  const std::size_t start = preview.marks()[quenlo::Field::kCall].start.value_or(0);
  QWidget* lines = preview.viewport();
  const auto x_of = [&preview](std::size_t boundary) { return static_cast<int>(preview.boundaryX(boundary)); };
  SendMouse(lines, QEvent::MouseButtonPress, x_of(start), Qt::LeftButton);
  double slowest = 0;
  for (int move = 1; move <= kMarkerMoves; ++move) {
    const std::size_t boundary = start + static_cast<std::size_t>(move % 4);
    const Clock::time_point begin = Clock::now();
    SendMouse(lines, QEvent::MouseMove, x_of(boundary), Qt::LeftButton);
    lines->repaint();
    preview.ruler()->repaint();
    slowest = std::max(slowest, SecondsSince(begin));
  }
  SendMouse(lines, QEvent::MouseButtonRelease, x_of(start), Qt::NoButton);
  return slowest;
}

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
  preview->verticalScrollBar()->setValue(0);
  const double slowest_marker = SlowestMarkerMove(*preview);
  if (!window.openLayout(QString::fromLocal8Bit(argv[2]))) return 1;

  QEventLoop run;
  bool ended = false;
  QObject::connect(&window, &quenlo::MainWindow::runEnded, &run, [&] {
    ended = true;
    run.quit();
  });
  const Clock::time_point go = Clock::now();
  window.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
  if (!ended) run.exec();
  const double go_seconds = SecondsSince(go);
  if (messages.failed) return 1;
  std::printf("scroll %.6f marker %.6f go %.6f\n", slowest_scroll, slowest_marker, go_seconds);
  return 0;
}
