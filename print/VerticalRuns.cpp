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

namespace {

bool isHalfWidthDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool isExclamationOrQuestion(char32_t c) { return c == U'!' || c == U'?' || c == U'！' || c == U'？'; }
// A pair stands across only among Japanese text: next to a letter, a
// space or another digit it belongs to a run of Latin, which stays turned.
bool isBesideLatin(char32_t c) { return c < 0x80; }

// Whether text[i], text[i + 1] are a pair set across the column: "12",
// "!?", "!!", "?!" (or their full-width forms), with nothing of their kind
// on either side.
bool startsAcrossPair(std::u32string_view text, size_t i) {
  if (i + 1 >= text.size()) return false;
  const char32_t a = text[i], b = text[i + 1];
  const char32_t before = i > 0 ? text[i - 1] : U'\u3000';
  const char32_t after = i + 2 < text.size() ? text[i + 2] : U'\u3000';
  if (isBesideLatin(before) || isBesideLatin(after)) return false;
  if (isHalfWidthDigit(a) && isHalfWidthDigit(b)) return true;
  if (!isExclamationOrQuestion(a) || !isExclamationOrQuestion(b)) return false;
  if (isExclamationOrQuestion(before) || isExclamationOrQuestion(after)) return false;
  const bool secondIsQuestion = b == U'?' || b == U'？';
  const bool firstIsQuestion = a == U'?' || a == U'？';
  return !(firstIsQuestion && secondIsQuestion);  // "??" stays as it is
}

}  // namespace

std::vector<TextRun> splitIntoRuns(std::u32string_view text, const FontChain& fonts) {
  std::vector<TextRun> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (startsAcrossPair(text, i) && (i + 2 >= text.size() || !attachesToPrevious(text[i + 2]))) {
      runs.push_back(TextRun{i, i + 2, fonts.fontFor(c), Orientation::Across});
      ++i;
      continue;
    }
    if (!runs.empty() && attachesToPrevious(c)) {
      runs.back().end = i + 1;
      continue;
    }
    const ShapingFont* font = fonts.fontFor(c);
    const Orientation orientation = orientationOf(c, font);
    if (!runs.empty() && runs.back().font == font && runs.back().orientation == orientation &&
        orientation != Orientation::Across)
      runs.back().end = i + 1;
    else
      runs.push_back(TextRun{i, i + 1, font, orientation});
  }
  return runs;
}

}  // namespace quillet
