#include "print/GlyphProbe.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdlib>

namespace quillet {
namespace {

constexpr unsigned kProbeSizePixels = 48;

bool hasOutline(FT_Face face, unsigned glyph) {
  return FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
         face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0;
}

}  // namespace

long GlyphRaster::ink() const {
  long total = 0;
  for (const unsigned char c : coverage) total += c;
  return total;
}

unsigned probeGlyphOf(FT_Face face) {
  if (face->charmap)
    for (const char32_t c : {U'国', U'あ', U'A'})
      if (const unsigned glyph = FT_Get_Char_Index(face, FT_ULong(c)); glyph != 0 && hasOutline(face, glyph))
        return glyph;
  // Glyph 0 is the missing-glyph box, often drawn too; the others are text.
  constexpr FT_Long kLookedAt = 256;
  for (FT_Long glyph = 1; glyph < face->num_glyphs && glyph < kLookedAt; ++glyph)
    if (hasOutline(face, unsigned(glyph))) return unsigned(glyph);
  return 0;
}

GlyphRaster probeRaster(FT_Face face, unsigned glyph) {
  GlyphRaster raster;
  if (FT_Set_Pixel_Sizes(face, 0, kProbeSizePixels) != 0 ||
      FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0)
    return raster;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return raster;
  raster.width = int(bitmap.width);
  raster.rows = int(bitmap.rows);
  raster.left = face->glyph->bitmap_left;
  raster.top = face->glyph->bitmap_top;
  raster.coverage.reserve(size_t(raster.width) * size_t(raster.rows));
  for (int y = 0; y < raster.rows; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    raster.coverage.insert(raster.coverage.end(), row, row + raster.width);
  }
  return raster;
}

bool drawAlike(const GlyphRaster& a, const GlyphRaster& b) {
  if (a.width != b.width || a.rows != b.rows || a.left != b.left || a.top != b.top) return false;
  long difference = 0;
  for (size_t i = 0; i < a.coverage.size(); ++i) difference += std::abs(int(a.coverage[i]) - int(b.coverage[i]));
  // The same outline draws the same pixels; a trace of difference is allowed
  // for a rasteriser that rounds a point differently.
  return a.ink() > 0 && difference * 50 <= a.ink();
}

}  // namespace quillet
