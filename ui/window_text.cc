/*
 * Converts between Qt strings and the byte encodings used outside the widgets, and fits text into
 * labels.
 */
#include "ui/window_text.h"

#include <QColor>
#include <QFile>
#include <QLabel>

namespace quenlo {
namespace {

const QColor kBadText(192, 0, 0);

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette colors = label->palette();
  colors.setColor(QPalette::WindowText, color);
  label->setPalette(colors);
}

}  // namespace

std::string FileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FromFileName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

QString FromEngine(std::string_view text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void ShowElided(QLabel* label, const QString& text, bool bad) {
  // Measured against the label's present width, so a later resize needs another call.
  label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->width() - 2));
  // Equal texts mean nothing was cut, and the empty string then clears an earlier call's tooltip.
  label->setToolTip(label->text() == text ? QString() : text);
  // The normal color comes from the parent, since the label's own palette may still hold red from
  // an earlier bad text.
  SetTextColor(label, bad ? kBadText : label->parentWidget()->palette().color(QPalette::WindowText));
}

}  // namespace quenlo
