#pragma once
// Where the ruby and side lines of a text go. They stand on the right of the
// column as read (towards smaller page y), never move the text itself, and
// are drawn as ordinary texts and lines: the ruby is a text of its own, so
// a PDF's text layer holds the base text and the reading separately.

#include "print/Document.h"

#include <vector>

namespace quillet {

// How far one character of a text reaches down its column, in millimetres
// from the text's start (op.x).
struct CharExtent {
  double start = 0;
  double end = 0;
};

// Ruby is set at half the size of its base.
inline constexpr double kRubyScale = 0.5;
// The side line: 0.1 em off the column, 0.05 em wide (at least one dot).
inline constexpr double kSideLineGapEm = 0.1;
inline constexpr double kSideLineWidthEm = 0.05;

// The texts and lines that draw the marks of op, given where each of its
// code points stands (extents[i] for code point i). Marks reaching past the
// extents known (text cut off at the page's end) are cut there.
std::vector<DrawOp> markOps(const TextOp& op, const std::vector<CharExtent>& extents, double devicePixelsPerInch);

}  // namespace quillet
