#pragma once
// A printed document as data: pages of drawing operations in millimetres
// from the printable area's top-left corner, exactly as the layouts drew them.

#include "print/Paper.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

namespace quillet {

// A colour as 0xAARRGGBB, the layout Qt's QRgb uses too, so the windows can
// pass it straight to Qt while the core needs no Qt Gui.
using Rgb = std::uint32_t;

constexpr Rgb rgb(int r, int g, int b) {
  return 0xff000000u | (Rgb(r & 0xff) << 16) | (Rgb(g & 0xff) << 8) | Rgb(b & 0xff);
}
constexpr int redOf(Rgb c) { return int((c >> 16) & 0xff); }
constexpr int greenOf(Rgb c) { return int((c >> 8) & 0xff); }
constexpr int blueOf(Rgb c) { return int(c & 0xff); }

inline constexpr Rgb kBlack = rgb(0, 0, 0);  // QBColor(0)
inline constexpr Rgb kRed = rgb(255, 0, 0);  // QBColor(12)

// QBColor(n) for the two palette entries the program uses.
Rgb QBColor(int n);

enum PenStyle : int { kSolid = 0, kDot = 2 };

// Font sizes are in points, pages in millimetres.
inline constexpr double kPointToMm = 25.4 / 72;
// A size in points as millimetres: an em. Every em of the print path is
// worked out this one way, so that the same size lands on the same place.
inline double pointsToMm(double points) { return points * 25.4 / 72.0; }

struct FontAttributes {
  QString name;  // as set, e.g. "@ＭＳゴシック"
  double sizePt = 0;
  bool bold = false;
  bool italic = false;
  bool strikethru = false;
  bool underline = false;
  bool operator==(const FontAttributes&) const = default;
};

// A mark on a stretch of a text, in code points of the text: ruby (a
// reading set small beside the stretch) or a side line along it.
struct TextMark {
  enum Kind { Ruby, SideLine };
  Kind kind = Ruby;
  int start = 0;  // first code point marked
  int end = 0;    // one past the last
  QString ruby;   // the reading, for Ruby
  bool operator==(const TextMark&) const = default;
};

// A text whose band runs from y to y + sizePt * 25.4 / 72, starting at x.
struct TextOp {
  double x = 0, y = 0;
  QString text;
  FontAttributes font;
  Rgb color = kBlack;
  std::vector<TextMark> marks;  // none for most texts
  // How far apart the glyphs stand along the column, as a share of their
  // own advance: 1 as the font sets them, less for a text condensed into a
  // place too short for it (the glyphs keep their shapes and draw closer).
  double pitch = 1;
  int line = 0;  // the exercise line it prints; 0 for the sheet's own texts
  // Where its ruby must end along the column: the paper's printable end.
  // A reading that would run past it moves back along its base instead.
  double rubyEnd = std::numeric_limits<double>::infinity();
};

// A line, or the outline of a box with the two points as opposite corners.
struct LineOp {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb color = kBlack;
  int width = 1;  // device pixels, never scaled
  int style = kSolid;
  bool box = false;
};

using DrawOp = std::variant<TextOp, LineOp>;

struct Page {
  std::vector<DrawOp> ops;
};

struct Document {
  std::vector<Page> pages;
  QString title;  // the exercise file's first line; the PDF's and the print job's title
  int copies = 1;
  int orientation = 1;  // 1 portrait, 2 landscape
  Paper paper = Paper::B5;
};

}  // namespace quillet
