#pragma once
// One installed font made ready for vertical typesetting: a QRawFont to paint
// glyphs with, and a HarfBuzz font over the very same tables to shape with,
// so the glyph numbers HarfBuzz picks are the ones the painter draws.

#include <QHash>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <hb.h>

#include <unordered_map>

namespace quillet {

// Glyphs are laid out and painted in units of a hundredth of an em, whatever
// the printed size; the painter is scaled to millimetres afterwards. Font
// sizes of a few millimetres would otherwise reach the font engine and the
// PDF writer as sizes of a few units and lose precision.
inline constexpr double kEmUnits = 100;

class ShapingFont {
 public:
  // The font of a family, cached per family and weight. Null when the family
  // cannot be loaded as a scalable font. For the user-interface thread only.
  static const ShapingFont* load(const QString& family, bool bold);
  // Releases every cached font (done when the application object goes away).
  static void clearCache();

  ShapingFont(const ShapingFont&) = delete;
  ShapingFont& operator=(const ShapingFont&) = delete;
  ~ShapingFont();

  // At pixel size kEmUnits.
  const QRawFont& rawFont() const { return raw_; }
  hb_font_t* hbFont() const { return hb_; }
  QString familyName() const { return raw_.familyName(); }
  // Bold asked of a family without a bold face: the glyphs are the regular
  // ones and the painter thickens them.
  bool needsEmboldening() const { return needsEmboldening_; }
  // A glyph's outline at pixel size kEmUnits, kept once made.
  const QPainterPath& outline(quint32 glyph) const;

  // Layout units (kEmUnits per em) per font design unit.
  double unitScale() const { return unitScale_; }

  // The glyph of c without any substitution; 0 when the font lacks c.
  quint32 nominalGlyph(char32_t c) const;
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
  ShapingFont(QRawFont raw, hb_face_t* face);

  QRawFont raw_;
  hb_face_t* face_ = nullptr;
  hb_font_t* hb_ = nullptr;
  double unitScale_ = 1;
  double emBoxTop_ = 0;
  double strokeThickness_ = 0;
  bool needsEmboldening_ = false;
  mutable std::unordered_map<char32_t, bool> verticalForms_;
  mutable QHash<quint32, QPainterPath> outlines_;
};

// Direction, script and language for shaping Japanese set upright in a
// column, so the font's vertical alternates apply.
void setUprightJapaneseProperties(hb_buffer_t* buffer);

}  // namespace quillet
