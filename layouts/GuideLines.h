#pragma once
// The guide cross (十字リーダー) that helps young pupils place the strokes:
// a dotted light-grey cross through the centre of every practice square.

#include "layouts/ExtraSheetParts.h"

#include "print/Document.h"

namespace quillet {

inline constexpr Rgb kGuideLineGrey = rgb(160, 160, 160);

// When the sheet's aids ask for guide lines: in every cell of the columns,
// one line down the middle and one across it (as read), each from edge to
// edge, pen 1 dot. Drawn before the squares, so that the squares' own lines
// lie on top where a cross meets them.
void drawGuideLines(Sheet& sheet, const SquareColumns& squares);

}  // namespace quillet
