#pragma once
// Splitting a vertical text into runs: stretches of characters set in one
// font and one orientation. Ideographs, kana and full-width forms stand
// upright in the column; Latin letters, half-width digits and the like lie
// on their side, turned clockwise, as in any vertical Japanese font.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace quillet {

class FontChain;
class ShapingFont;

// Across: two half-width digits, or "!?", "!!", "?!", set side by side
// across the column in the space of one upright character (tate-chu-yoko).
enum class Orientation { Upright, Sideways, Across };

struct TextRun {
  size_t start = 0;  // code point offsets into the cleaned text
  size_t end = 0;
  const ShapingFont* font = nullptr;
  Orientation orientation = Orientation::Upright;
};

// The code points of a text that can be set, at most maxCount of them:
// unpaired surrogates and control characters (a line read from a file may
// hold tabs or stray bytes) are left out.
std::u32string printableCodePoints(const QString& text, size_t maxCount);

// Orientation by the Unicode Vertical_Orientation property. Characters with
// a vertical form in the font (brackets, the long vowel mark) stand upright
// and take that form; in a font without one they are turned like Latin.
Orientation orientationOf(char32_t c, const ShapingFont* font);

// Combining marks, variation selectors and joiners stay with the character
// before them, in its font and orientation.
bool attachesToPrevious(char32_t c);

// The runs of a text. A pair set across the column is a run of its own,
// in the font of its first character; longer runs of digits and marks stay
// turned on their side.
std::vector<TextRun> splitIntoRuns(std::u32string_view text, const FontChain& fonts);

}  // namespace quillet
