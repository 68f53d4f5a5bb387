#include "print/PageRenderer.h"

#include "print/VerticalText.h"

#include <QPainter>
#include <QPen>

namespace quillet {
namespace {

void drawLine(QPainter& painter, const LineOp& op, double devicePixelsPerInch) {
  QPen pen(QColor::fromRgb(op.color));
  pen.setWidthF(op.width * 25.4 / devicePixelsPerInch);
  if (op.style == kDot) {
    pen.setStyle(Qt::DotLine);
    pen.setCapStyle(Qt::FlatCap);
  } else {
    // Square caps close the corners where heavy lines meet.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
  }
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (op.box)
    painter.drawRect(QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized());
  else
    painter.drawLine(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2));
}

}  // namespace

void renderPage(QPainter& painter, const Page& page, double devicePixelsPerInch) {
  for (const DrawOp& op : page.ops) {
    if (const auto* line = std::get_if<LineOp>(&op))
      drawLine(painter, *line, devicePixelsPerInch);
    else
      paintVerticalText(painter, std::get<TextOp>(op));
  }
}

}  // namespace quillet
