#pragma once
// One installed font made ready for vertical typesetting: a FreeType face
// found through fontconfig, a HarfBuzz font over that very face to shape
// with, and a cairo font face over it to draw with, so the glyph numbers
// HarfBuzz picks are the ones cairo shows and embeds.

#include <QString>

#include <cairo.h>
#include <hb.h>

#include <cstdint>
#include <unordered_map>

typedef struct FT_FaceRec_* FT_Face;

namespace quillet {

// Glyphs are laid out and drawn in units of a hundredth of an em, whatever
// the printed size; the drawing is scaled to millimetres afterwards. Font
// sizes of a few millimetres would otherwise reach the font engine and the
// PDF writer as sizes of a few units and lose precision.
inline constexpr double kEmUnits = 100;

class ShapingFont {
 public:
  // The font of a family, cached per family and weight. Null when the family
  // is not installed or is not a scalable font. For one thread only (the
  // user-interface thread, or the command line's only thread).
  static const ShapingFont* load(const QString& family, bool bold);

  ShapingFont(const ShapingFont&) = delete;
  ShapingFont& operator=(const ShapingFont&) = delete;
  ~ShapingFont();

  hb_font_t* hbFont() const { return hb_; }
  // For cairo_set_font_face; draw at font size kEmUnits.
  cairo_font_face_t* cairoFace() const { return cairo_; }
  QString familyName() const { return familyName_; }
  // Bold asked of a family without a bold face: the glyphs are the regular
  // ones and the renderer thickens them.
  bool needsEmboldening() const { return needsEmboldening_; }

  // Layout units (kEmUnits per em) per font design unit.
  double unitScale() const { return unitScale_; }

  // The glyph of c without any substitution; 0 when the font lacks c.
  std::uint32_t nominalGlyph(char32_t c) const;
  bool hasGlyph(char32_t c) const { return nominalGlyph(c) != 0; }

  // Whether the font's vertical alternates replace c, as they do for
  // brackets and the long vowel mark in a Japanese font.
  bool hasVerticalForm(char32_t c) const;

  // Top of the ideographic em box above the baseline, in layout units. Text
  // turned sideways in a column is centred on this box.
  double emBoxTop() const { return emBoxTop_; }
  // Thickness of underline and strikeout strokes, in layout units.
  double strokeThickness() const { return strokeThickness_; }

 private:
  ShapingFont(FT_Face face, hb_face_t* hbFace, cairo_font_face_t* cairoFace);

  FT_Face ft_ = nullptr;
  hb_face_t* face_ = nullptr;
  hb_font_t* hb_ = nullptr;
  cairo_font_face_t* cairo_ = nullptr;
  QString familyName_;
  double unitScale_ = 1;
  double emBoxTop_ = 0;
  double strokeThickness_ = 0;
  bool needsEmboldening_ = false;
  mutable std::unordered_map<char32_t, bool> verticalForms_;
};

// Direction, script and language for shaping Japanese set upright in a
// column, so the font's vertical alternates apply.
void setUprightJapaneseProperties(hb_buffer_t* buffer);

}  // namespace quillet
