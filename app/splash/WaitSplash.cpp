#include "app/splash/WaitSplash.h"

#include "app/ui/WindowLook.h"
#include "app/ui/WindowPlacement.h"

#include <QLabel>
#include <QPainter>

namespace quillet {

WaitSplash::WaitSplash(QWidget* parent) : TimedSplash(kIntervalMs, parent) {
  setObjectName(QStringLiteral("matsu"));
  setFixedSize(177, 41);
  auto* label = new QLabel(QStringLiteral("しばらくお待ち下さい..."), this);
  label->setObjectName(QStringLiteral("Label1"));
  // Centred in the window; the text's box starts at (32, 16) for the
  // window's default font and grows both ways for a wider one.
  label->setAlignment(Qt::AlignCenter);
  const int textWidth = label->sizeHint().width();
  const int boxWidth = qMax(width() - 2 * 32, textWidth);
  label->setGeometry((width() - boxWidth) / 2, 16, boxWidth, label->sizeHint().height());
  centreOnScreen(this);
}

void WaitSplash::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width(), h = height();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(128, 128, 128));
  painter.drawRect(0, 0, w, 2);
  painter.drawRect(0, 0, 2, h);
  painter.drawRect(w - 2, 0, 2, h);
  painter.drawRect(0, h - 2, w, 2);
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(0, 0, w - 1, 0);
  painter.drawLine(0, 0, 0, h - 1);
}

}  // namespace quillet
