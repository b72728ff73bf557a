// Places what grows with the window. At its smallest, 821 x 563, every
// control stands where the layout puts it and the record panel is hidden
// (the current line's record shows in one line at the top, and as a
// tooltip on the lines). Wider or taller, the room goes to the slider and
// the preview, and to the record panel: beside the field groups when the
// window is wide enough, else between the preview and the groups.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/line_preview.h"
#include "ui/main_window.h"
#include "ui/offer_bar.h"
#include "ui/pointer_slider.h"
#include "ui/record_panel.h"

namespace quenlo {
namespace {

constexpr QSize kSmallest(821, 563);
constexpr QRect kSourceBox(440, 16, 281, 21);
constexpr QRect kSourceButton(736, 16, 75, 25);
constexpr QRect kSlider(0, 48, 823, 45);
constexpr QRect kPreview(4, 74, 813, 196);
constexpr int kLowerTop = 276;
constexpr int kGroupsTop = 280;
constexpr int kGroupsBottom = 553;
constexpr int kGap = 8;
// The least room the record panel is shown in.
constexpr int kPanelBesideWidth = 220;
constexpr int kPanelBelowHeight = 90;
constexpr int kPanelBelowMostHeight = 220;

}  // namespace

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

void MainWindow::layOut() {
  if (!preview_) return;
  const int wider = std::max(0, width() - kSmallest.width());
  const int taller = std::max(0, height() - kSmallest.height());
  const bool panel_beside = wider >= kPanelBesideWidth;
  const int panel_below = !panel_beside && taller >= kPanelBelowHeight
                              ? std::clamp(taller / 2, kPanelBelowHeight, kPanelBelowMostHeight)
                              : 0;
  const int preview_taller = taller - panel_below;

  source_box_->setGeometry(kSourceBox.adjusted(0, 0, wider, 0));
  source_button_->setGeometry(kSourceButton.translated(wider, 0));
  placeSourceTypeButton();
  pointer_->setGeometry(kSlider.adjusted(0, 0, wider, 0));
  preview_->setGeometry(kPreview.adjusted(0, 0, wider, preview_taller));
  // Over the top of the lines, below the ruler.
  offer_->setGeometry(preview_->viewport()->geometry().left(), preview_->viewport()->geometry().top(),
                      preview_->viewport()->width(), offer_->sizeHint().height());
  lower_->move(0, kLowerTop + taller);

  if (panel_beside) {
    record_panel_->setGeometry(kSmallest.width(), kGroupsTop + taller, wider - kGap,
                               kGroupsBottom - kGroupsTop);
  } else if (panel_below > 0) {
    record_panel_->setGeometry(kPreview.x(), kPreview.bottom() + 1 + preview_taller + kGap / 2,
                               kPreview.width() + wider, panel_below - kGap);
  }
  const bool was_shown = record_panel_->isVisibleTo(this);
  record_panel_->setVisible(panel_beside || panel_below > 0);
  if (record_panel_->isVisibleTo(this) && !was_shown) showCurrentLine();
  alignPointerScale();
}

}  // namespace quenlo
