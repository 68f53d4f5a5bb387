#pragma once
// What collides on a recorded page: two texts whose glyphs overlap (ruby
// included), or a printed line or box edge through a glyph. The ink of a
// full-width glyph keeps about a tenth of an em from the edges of its
// square, so em squares of neighbouring texts may touch.

#include "print/Document.h"

#include <QStringList>

namespace quillet::test {

// One line per collision (「A」と「B」, 「A」に線), empty when nothing collides.
QStringList collisions(const Page& page);

}  // namespace quillet::test
