#pragma once
// Pieces the extra sheets have in common: the header box that the
// reading-test and reading/writing sheets draw, the name label and the
// question numbers they print, and the dotted square columns of the
// practice-square sheets and the reading/writing practice grid.

#include "layouts/Sheet.h"

#include <span>

namespace quillet {

// One header label, printed on its own at (x, y).
struct PlacedText {
  const char* text;  // UTF-8
  double x, y;
};

// Name labels, one character at a time, so that as read they stand side by
// side across the narrow cell at x 79..85.
inline constexpr PlacedText kNameLabelKanji[] = {{"前", 80, 18}, {"名", 80, 26}};
inline constexpr PlacedText kNameLabelPartlyKana[] = {{"え", 80, 17}, {"ま", 80, 22}, {"名", 80, 27}};
inline constexpr PlacedText kNameLabelKana[] = {{"え", 80, 17}, {"ま", 80, 22}, {"な", 80, 27}};

// Prints each label at its place, in the size in force.
void printPlacedTexts(Sheet& sheet, std::span<const PlacedText> texts);

// The name label at size 12.
void printNameLabel(Sheet& sheet, std::span<const PlacedText> label);

// "①" to "⑩" at the top of the ten question columns, 19 mm apart.
void printQuestionNumbers(Sheet& sheet);

// A run of dotted square columns (as read): column r is the box
// (x1, y1 + pitch r)-(x2, y2 + pitch r), cut across at
// firstDivider + dividerStep j for j = 0..dividers-1.
struct SquareColumns {
  int columns;
  double x1, y1, x2, y2;
  double pitch;
  double firstDivider, dividerStep;
  int dividers;
};

// Column by column from the right edge as read: the box, then its dividers
// in increasing x. Draws with the pen in force.
void drawSquareColumns(Sheet& sheet, const SquareColumns& squares);

}  // namespace quillet
