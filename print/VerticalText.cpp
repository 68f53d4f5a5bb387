#include "print/VerticalText.h"

#include <QFont>
#include <QPainter>

namespace quillet {

// Interim version: characters placed one em apart, turned for vertical reading.
void paintVerticalText(QPainter& painter, const TextOp& op) {
  const double em = op.font.sizePt * 25.4 / 72.0;
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(100);
  painter.save();
  painter.setPen(QColor::fromRgb(op.color));
  painter.setFont(font);
  double x = op.x;
  for (QChar c : op.text) {
    painter.save();
    painter.translate(x, op.y + em);
    painter.rotate(-90);
    painter.scale(em / 100.0, em / 100.0);
    painter.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QString(c));
    painter.restore();
    x += em;
  }
  painter.restore();
}

}  // namespace quillet
