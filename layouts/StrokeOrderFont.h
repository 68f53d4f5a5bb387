#pragma once
// The stroke-order font (Debian's fonts-kanjistrokeorders): each kanji drawn
// with its strokes numbered, for the first model square of a column.

#include "print/JapaneseFonts.h"

#include <QString>

#include <optional>

namespace quillet {

// The font name the models are printed with, vertical like every text.
QString strokeOrderFontName();

// Whether the installed stroke-order font draws c. False when the font is
// not installed, so the model falls back to the sheet's font.
bool strokeOrderFontHas(char32_t c);

// How far down the column (in ems; negative: up) the stroke-order glyph of c
// must move for its strokes to sit in the middle of its em square. The font
// has no vertical metrics of its own, and the ones made up for it set every
// glyph about a sixth of an em too low. Nothing when the font lacks c.
std::optional<double> strokeOrderShiftDown(char32_t c);

}  // namespace quillet
