#pragma once
// A printed document as data: pages of drawing operations in millimetres
// from the printable area's top-left corner, exactly as the layouts drew them.

#include "print/Paper.h"

#include <QRgb>
#include <QString>

#include <variant>
#include <vector>

namespace quillet {

inline constexpr QRgb kBlack = qRgb(0, 0, 0);  // QBColor(0)
inline constexpr QRgb kRed = qRgb(255, 0, 0);  // QBColor(12)

// QBColor(n) for the two palette entries the program uses.
QRgb QBColor(int n);

enum PenStyle : int { kSolid = 0, kDot = 2 };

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
  QRgb color = kBlack;
  std::vector<TextMark> marks;  // none for most texts
};

// A line, or the outline of a box with the two points as opposite corners.
struct LineOp {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QRgb color = kBlack;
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
  int copies = 1;
  int orientation = 1;  // 1 portrait, 2 landscape
  Paper paper = Paper::B5;
};

}  // namespace quillet
