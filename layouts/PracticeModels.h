#pragma once
// Models to trace (お手本) in the practice squares: in column r, the r-th
// kanji to practise, first with its stroke order, then twice in light grey
// to trace over, then empty squares to write in.

#include "layouts/ExtraSheetParts.h"

#include "print/Document.h"

namespace quillet {

inline constexpr Rgb kTracingGrey = rgb(180, 180, 180);

// Share of the square's side the model kanji takes.
inline constexpr double kModelShareOfSquare = 0.8;

// When the sheet's aids carry models: one kanji per column, from the right
// edge as read, as many as there are columns. The first square shows it in
// the stroke-order font when that font has it, otherwise in the sheet's
// font; both black. The second and third squares show it in the sheet's font
// in tracing grey. Each kanji is upright, centred in its square, 80 % of its
// side. The font name, size and text colour in force are restored after.
void drawPracticeModels(Sheet& sheet, const SquareColumns& squares);

}  // namespace quillet
