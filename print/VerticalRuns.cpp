#include "print/VerticalRuns.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace quillet {

std::u32string printableCodePoints(const QString& text, size_t maxCount) {
  std::u32string out;
  out.reserve(std::min(size_t(text.size()), maxCount));
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size && out.size() < maxCount; ++i) {
    const char16_t unit = text[i].unicode();
    char32_t c = unit;
    if (QChar::isHighSurrogate(unit)) {
      if (i + 1 >= size || !QChar::isLowSurrogate(text[i + 1].unicode())) continue;
      c = QChar::surrogateToUcs4(unit, text[++i].unicode());
    } else if (QChar::isLowSurrogate(unit)) {
      continue;
    }
    if (u_charType(UChar32(c)) == U_CONTROL_CHAR) continue;
    // Noncharacters (U+FFFF and the like) have no glyph anywhere, and a PDF's
    // text layer may not hold them: cairo refuses the whole page for one.
    if (u_hasBinaryProperty(UChar32(c), UCHAR_NONCHARACTER_CODE_POINT)) continue;
    out.push_back(c);
  }
  return out;
}

bool attachesToPrevious(char32_t c) {
  switch (u_charType(UChar32(c))) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
    case U_FORMAT_CHAR:  // joiners, zero-width spaces, bidi marks
      return true;
    default:
      return false;
  }
}

Orientation orientationOf(char32_t c, const ShapingFont* font) {
  switch (u_getIntPropertyValue(UChar32(c), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_UPRIGHT:
    case U_VO_TRANSFORMED_UPRIGHT:
      return Orientation::Upright;
    case U_VO_TRANSFORMED_ROTATED:
      return font && font->hasVerticalForm(c) ? Orientation::Upright : Orientation::Sideways;
    default:
      return Orientation::Sideways;
  }
}

std::vector<TextRun> splitIntoRuns(std::u32string_view text, const FontChain& fonts) {
  std::vector<TextRun> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (!runs.empty() && attachesToPrevious(c)) {
      runs.back().end = i + 1;
      continue;
    }
    const ShapingFont* font = fonts.fontFor(c);
    const Orientation orientation = orientationOf(c, font);
    if (!runs.empty() && runs.back().font == font && runs.back().orientation == orientation)
      runs.back().end = i + 1;
    else
      runs.push_back(TextRun{i, i + 1, font, orientation});
  }
  return runs;
}

}  // namespace quillet
