#pragma once
// Dotted lines and boxes that a document repeats (the columns of practice
// squares, their dividers, the guide-line crosses) drawn once and painted
// where they repeat. A PDF then holds each such drawing once, as a form, and
// cairo works out its dots once instead of at every place it stands: a page
// of practice squares has tens of thousands of dots.

#include "print/Document.h"

#include <cairo.h>

#include <cstdint>
#include <map>
#include <span>
#include <tuple>

namespace quillet {

class RepeatedLines {
 public:
  RepeatedLines() = default;
  ~RepeatedLines();
  RepeatedLines(const RepeatedLines&) = delete;
  RepeatedLines& operator=(const RepeatedLines&) = delete;

  // Counts the dotted lines of these pages, before they are drawn: a line
  // that stands more than once, the same in all but its place, is drawn once
  // and painted from then on.
  void count(std::span<const Page> pages);

  // Paints op from its drawing when it repeats; false when it does not and
  // the caller draws it itself.
  bool paint(cairo_t* cr, const LineOp& op);

 private:
  // A line or box as drawn from its own start: what it looks like, not where.
  using Shape = std::tuple<bool, std::int64_t, std::int64_t, int, int, Rgb>;
  struct Drawing {
    int uses = 0;
    cairo_surface_t* recording = nullptr;
  };
  static Shape shapeOf(const LineOp& op);
  std::map<Shape, Drawing> drawings_;
};

}  // namespace quillet
