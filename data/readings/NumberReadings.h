#pragma once
// Numbers read with their counter where the pair has one reading a school
// teaches: o'clock (九時 く・じ, 四時 よ・じ) and a count of days (五日 いつか,
// 五日間 いつか・かん). Where the pair is read two ways (一日: ついたち or
// いちにち) or is a word of its own (三日月), nothing is known.

#include "data/readings/ReadingSplit.h"

#include <QList>

#include <optional>
#include <vector>

namespace quillet {

struct NumberReading {
  int end = 0;                  // where the number with its counter ends, in code points of the text
  std::vector<RubyPiece> ruby;  // in code points of the text
};

// The number of one numeral and its counter that starts at start of text, or
// nothing: a numeral right before start (二十日) is not one numeral.
std::optional<NumberReading> numberWithCounter(const QList<uint>& text, int start);

}  // namespace quillet
