#include "print/TextMarkLayout.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

bool isSideLined(const TextOp& op, int start, int end) {
  return std::any_of(op.marks.begin(), op.marks.end(), [&](const TextMark& mark) {
    return mark.kind == TextMark::SideLine && mark.start < end && start < mark.end;
  });
}

// The stretch of the column that code points start..end-1 cover; false when
// none of them was laid out.
bool span(const std::vector<CharExtent>& extents, int start, int end, double* from, double* to) {
  end = std::min(end, int(extents.size()));
  if (start < 0 || start >= end) return false;
  *from = extents[size_t(start)].start;
  *to = extents[size_t(end - 1)].end;
  return *to > *from;
}

}  // namespace

std::vector<DrawOp> markOps(const TextOp& op, const std::vector<CharExtent>& extents, double devicePixelsPerInch) {
  std::vector<DrawOp> ops;
  const double em = pointsToMm(op.font.sizePt);
  const int lineDots = std::max(1, int(std::lround(kSideLineWidthEm * em / 25.4 * devicePixelsPerInch)));
  const double lineWidth = lineDots * 25.4 / devicePixelsPerInch;
  // The side line's centre, and how far out a ruby must stand to leave it
  // between the base and the ruby.
  const double sideLineY = op.y - kSideLineGapEm * em - lineWidth / 2;
  const double rubyClearOfLine = kSideLineGapEm * em + lineWidth + kSideLineGapEm * em;

  for (const TextMark& mark : op.marks) {
    double from = 0, to = 0;
    if (!span(extents, mark.start, mark.end, &from, &to)) continue;
    if (mark.kind == TextMark::SideLine) {
      ops.emplace_back(LineOp{op.x + from, sideLineY, op.x + to, sideLineY, op.color, lineDots, kSolid, false});
      continue;
    }
    TextOp ruby;
    ruby.font = op.font;
    ruby.font.sizePt = op.font.sizePt * kRubyScale;
    ruby.font.underline = ruby.font.strikethru = false;
    ruby.color = op.color;
    ruby.text = mark.ruby;
    const double rubyEm = em * kRubyScale;
    // Kana stand one em each; a reading longer than its base overhangs both
    // ends evenly.
    const double rubyLength = double(mark.ruby.toUcs4().size()) * rubyEm;
    ruby.x = op.x + (from + to) / 2 - rubyLength / 2;
    // Near the paper's end the reading moves back along its base so that it
    // stays on the paper (a base that is itself cut off keeps its reading).
    // At the head of the column there is nothing to overhang: the reading
    // starts with its base and runs on along it instead of rising above;
    // that wins when the two meet.
    if (op.x + to <= op.rubyEnd) ruby.x = std::min(ruby.x, op.rubyEnd - rubyLength);
    ruby.x = std::max(ruby.x, op.x);
    const double outside = isSideLined(op, mark.start, mark.end) ? rubyClearOfLine : 0;
    ruby.y = op.y - outside - rubyEm;
    ops.emplace_back(std::move(ruby));
  }
  return ops;
}

}  // namespace quillet
