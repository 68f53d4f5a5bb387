#pragma once
// A glyph drawn into a small grey raster, to see that a font face draws what
// the font does: a drawing copy whose glyphs are zeroed, or a font file that
// draws nothing, would otherwise print sheets with frames and no text while
// every recorded page says the text is there. One glyph per face, drawn when
// a drawing copy is made or a font has to be drawn without one, is enough to
// tell: a copy that came out whole from the subsetter is whole for every glyph,
// and the seal of a kept copy says its bytes are those that were probed.

#include <QByteArray>

#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace quillet {

struct GlyphRaster {
  int width = 0, rows = 0, left = 0, top = 0;
  std::vector<unsigned char> coverage;  // row by row, 0 none .. 255 full
  long ink() const;
};

// A glyph of the face with an outline, by its number: 国, あ or A when the
// font has them, else the first glyph with one; 0 when there is none.
unsigned probeGlyphOf(FT_Face face);

// The glyph drawn at 48 pixels to the em, without hinting, as the sheets draw
// it. Empty when it cannot be drawn.
GlyphRaster probeRaster(FT_Face face, unsigned glyph);

// Whether two rasters of one glyph show the same ink: the same box, and
// coverage differing by no more than a trace.
bool drawAlike(const GlyphRaster& a, const GlyphRaster& b);

}  // namespace quillet
