#pragma once
// The header box of the worksheets and the labels printed in it. Every
// worksheet draws the same box along the right edge (as read); the labels
// follow the grade band: kana for the low grades, 名まえ for the middle
// grades, kanji for the rest. Template 8 divides its box on its own.

#include "layouts/Sheet.h"

namespace quillet {

// なまえ across the name-label cell (x 79..85): え, ま, な at size 12, one
// character at a time so that they stand side by side as read.
void printNameLabelKana(Sheet& sheet);
// 名まえ, the same way: え, ま, 名 at size 12.
void printNameLabelPartlyKana(Sheet& sheet);
// 名前: 前 at (x, 18) and 名 at (x, 26), at the given size.
void printNameLabelKanji(Sheet& sheet, double x, double size);

// てん in the lower right corner of the score cell: ん, て at size 9.
void printScoreMarkKana(Sheet& sheet);

// The heavy outline of the box at x 15..160, y 15..33 (pen width 6, solid).
void drawHeaderBoxOutline(Sheet& sheet);

// The outline, the heavy line under the title cell (x 79), then the
// middle-weight line above the name cell (x 85). Leaves pen width 3, solid.
// The reading/writing and reading-test sheets draw this much.
void drawHeaderBoxWithoutScoreCell(Sheet& sheet);

// As above, plus the middle-weight line that closes off the score cell
// (x 143): the box of the worksheets. Leaves pen width 3, solid.
void drawWorksheetHeaderBox(Sheet& sheet);

}  // namespace quillet
