#ifndef QUENLO_UI_WINDOW_LOOK_H_
#define QUENLO_UI_WINDOW_LOOK_H_

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <string_view>

namespace quenlo {

// The look every control of the window shares.
inline constexpr int kFontPixels = 11;
inline const QColor kCaptionColor(0, 0, 128);

inline QFont WindowFont(int pixels = kFontPixels, bool bold = false) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Puts widget at a place given in window coordinates, as the window's
// layout is drawn, whatever group it stands in.
inline void Place(QWidget* widget, int x, int y, int width, int height) {
  const QPoint origin = widget->parentWidget()->mapTo(widget->window(), QPoint(0, 0));
  widget->setGeometry(x - origin.x(), y - origin.y(), width, height);
}

inline void PlaceAtSizeHint(QWidget* widget, int x, int y, int height) {
  Place(widget, x, y, widget->sizeHint().width(), height);
}

}  // namespace quenlo

#endif  // QUENLO_UI_WINDOW_LOOK_H_
