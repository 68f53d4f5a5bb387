#include "print/RepeatedLines.h"

#include "print/PageRenderer.h"

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// Lines whose sizes differ by less than this are the same drawing: far below
// a dot of any printer, and enough to absorb the rounding of the layouts'
// arithmetic (15 + 21 * k).
constexpr double kSameSizeMm = 1e-6;

// The drawing is recorded in points, the unit of a PDF page (the caller's
// user space being millimetres on it), and placed at its start rounded as
// cairo rounds the page's own numbers (three decimals), so each dot of a
// painted line falls exactly where it fell when the line was stroked on the
// page. Off by as little as a thousandth of a millimetre, a rasteriser that
// snaps hairlines to pixels drew whole rows of dots one pixel over.
constexpr double kPointsPerMm = 72 / 25.4;

constexpr double kFormMarginMm = 2;

std::int64_t quantised(double mm) { return std::llround(mm / kSameSizeMm); }

bool isRepeatable(const LineOp& op) {
  return op.style == kDot && op.width > 0 && std::isfinite(op.x1) && std::isfinite(op.y1) &&
         std::isfinite(op.x2) && std::isfinite(op.y2) && std::abs(op.x2 - op.x1) < 1e6 &&
         std::abs(op.y2 - op.y1) < 1e6;
}

// Where the drawing of op starts on the page: a line at its first point (the
// dots are counted from there), a box at its top-left corner (cairo's
// rectangle starts there).
struct Placed {
  double x = 0, y = 0;
  LineOp atOrigin;
};

Placed placed(const LineOp& op) {
  Placed p{op.x1, op.y1, op};
  if (op.box) {
    p.x = std::min(op.x1, op.x2);
    p.y = std::min(op.y1, op.y2);
    p.atOrigin.x2 = std::abs(op.x2 - op.x1);
    p.atOrigin.y2 = std::abs(op.y2 - op.y1);
  } else {
    p.atOrigin.x2 = op.x2 - op.x1;
    p.atOrigin.y2 = op.y2 - op.y1;
  }
  p.atOrigin.x1 = 0;
  p.atOrigin.y1 = 0;
  return p;
}

}  // namespace

void RepeatedLines::count(std::span<const Page> pages) {
  for (const Page& page : pages)
    for (const DrawOp& op : page.ops)
      if (const auto* line = std::get_if<LineOp>(&op); line && isRepeatable(*line))
        ++drawings_[shapeOf(*line)].uses;
}

RepeatedLines::~RepeatedLines() {
  for (auto& [shape, drawing] : drawings_)
    if (drawing.recording) cairo_surface_destroy(drawing.recording);
}

RepeatedLines::Shape RepeatedLines::shapeOf(const LineOp& op) {
  const LineOp& at = placed(op).atOrigin;
  return {op.box, quantised(at.x2), quantised(at.y2), op.width, op.style, op.color};
}

bool RepeatedLines::paint(cairo_t* cr, const LineOp& op) {
  if (!isRepeatable(op)) return false;
  const auto it = drawings_.find(shapeOf(op));
  if (it == drawings_.end() || it->second.uses < 2) return false;
  const Placed p = placed(op);
  Drawing& drawing = it->second;
  if (!drawing.recording) {
    // Bounded (a PDF form needs a box) with a wide margin around the line
    // and its pen: a rasteriser that snaps a hairline to whole pixels may
    // widen it by most of a pixel, and a form's box clips what it holds; with
    // the box a pen's width away, poppler drew edges at 150 dpi grey.
    const double margin = kFormMarginMm + op.width * 25.4 / kPenDotsPerInch;
    const double left = std::min(0.0, p.atOrigin.x2) - margin, top = std::min(0.0, p.atOrigin.y2) - margin;
    const cairo_rectangle_t extents{left * kPointsPerMm, top * kPointsPerMm,
                                    (std::abs(p.atOrigin.x2) + 2 * margin) * kPointsPerMm,
                                    (std::abs(p.atOrigin.y2) + 2 * margin) * kPointsPerMm};
    drawing.recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* recorder = cairo_create(drawing.recording);
    cairo_scale(recorder, kPointsPerMm, kPointsPerMm);
    drawLineOp(recorder, p.atOrigin);
    cairo_destroy(recorder);
  }
  cairo_save(cr);
  // The drawing starts where the line started on the page to the thousandth
  // of a point, the precision cairo writes a page's paths with: the dots are
  // counted from there.
  double x = p.x, y = p.y;
  cairo_user_to_device(cr, &x, &y);
  cairo_matrix_t at;
  cairo_get_matrix(cr, &at);
  at.x0 = std::round(x * 1000) / 1000;
  at.y0 = std::round(y * 1000) / 1000;
  cairo_set_matrix(cr, &at);
  cairo_scale(cr, 1 / kPointsPerMm, 1 / kPointsPerMm);
  cairo_set_source_surface(cr, drawing.recording, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace quillet
