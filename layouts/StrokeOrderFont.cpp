#include "layouts/StrokeOrderFont.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <hb.h>

namespace quillet {
namespace {

const ShapingFont* strokeOrderFont() {
  // The renderer resolves the name through the same fallback list; only a
  // glyph of the family itself shows the strokes, not one a fallback gives.
  const QStringList families = fallbackFamilies(strokeOrderFontName());
  if (families.isEmpty() || families.first() != QLatin1String(kStrokeOrderFamily)) return nullptr;
  return ShapingFont::load(families.first(), false);
}

}  // namespace

QString strokeOrderFontName() { return QLatin1Char('@') + QLatin1String(kStrokeOrderFamily); }

bool strokeOrderFontHas(char32_t c) {
  const ShapingFont* font = strokeOrderFont();
  return font && font->hasGlyph(c);
}

std::optional<double> strokeOrderShiftDown(char32_t c) {
  const ShapingFont* font = strokeOrderFont();
  if (!font || !font->hasGlyph(c)) return std::nullopt;
  hb_font_t* hb = font->hbFont();
  const hb_codepoint_t glyph = font->nominalGlyph(c);
  int xScale = 0, yScale = 0;
  hb_font_get_scale(hb, &xScale, &yScale);
  hb_position_t originX = 0, originY = 0;
  hb_glyph_extents_t ink{};
  if (yScale == 0 || !hb_font_get_glyph_v_origin(hb, glyph, &originX, &originY) ||
      !hb_font_get_glyph_extents(hb, glyph, &ink))
    return 0.0;
  // Set upright, the glyph's vertical origin lies at the top of its square;
  // font y grows upwards, the column downwards.
  const double inkMiddleBelowTop = originY - (ink.y_bearing + ink.height / 2.0);
  return (yScale / 2.0 - inkMiddleBelowTop) / yScale;
}

}  // namespace quillet
