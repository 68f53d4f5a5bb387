#include "print/PageRenderer.h"

#include "print/RepeatedLines.h"
#include "print/TextMarkLayout.h"
#include "print/VerticalText.h"

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

void setColour(cairo_t* cr, Rgb colour) {
  cairo_set_source_rgb(cr, redOf(colour) / 255.0, greenOf(colour) / 255.0, blueOf(colour) / 255.0);
}

}  // namespace

void drawLineOp(cairo_t* cr, const LineOp& op) {
  const double width = std::max(op.width, 0) * 25.4 / kPenDotsPerInch;
  if (!(width > 0) || !std::isfinite(op.x1) || !std::isfinite(op.y1) || !std::isfinite(op.x2) ||
      !std::isfinite(op.y2))
    return;
  setColour(cr, op.color);
  cairo_set_line_width(cr, width);
  if (op.style == kDot) {
    // Dots one pen width long, two apart, with flat ends.
    const double dashes[] = {width, 2 * width};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
  } else {
    // Square caps close the corners where heavy lines meet.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  }
  if (op.box) {
    const double left = std::min(op.x1, op.x2), top = std::min(op.y1, op.y2);
    cairo_rectangle(cr, left, top, std::abs(op.x2 - op.x1), std::abs(op.y2 - op.y1));
  } else {
    cairo_move_to(cr, op.x1, op.y1);
    cairo_line_to(cr, op.x2, op.y2);
  }
  cairo_stroke(cr);
}

namespace {

// A text, then its ruby and side lines where its characters came to stand.
void drawText(cairo_t* cr, const TextOp& op) {
  if (op.marks.empty()) {
    drawVerticalText(cr, op);
    return;
  }
  std::vector<CharExtent> extents;
  drawVerticalText(cr, op, &extents);
  for (const DrawOp& mark : markOps(op, extents, kPenDotsPerInch)) {
    if (const auto* line = std::get_if<LineOp>(&mark))
      drawLineOp(cr, *line);
    else
      drawVerticalText(cr, std::get<TextOp>(mark));
  }
}

}  // namespace

void renderPage(cairo_t* cr, const Page& page, RepeatedLines* repeated) {
  cairo_save(cr);
  for (const DrawOp& op : page.ops) {
    if (const auto* line = std::get_if<LineOp>(&op)) {
      if (!repeated || !repeated->paint(cr, *line)) drawLineOp(cr, *line);
    } else {
      drawText(cr, std::get<TextOp>(op));
    }
  }
  cairo_restore(cr);
}

}  // namespace quillet
