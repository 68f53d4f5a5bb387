#include "print/ShapingFont.h"

#include "print/DrawingFont.h"
#include "print/FontConfig.h"
#include "print/GlyphProbe.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <cairo-ft.h>
#include <hb-ft.h>
#include <hb-ot.h>

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quillet {
namespace {

FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) created = nullptr;
    return created;
  }();
  return library;
}

// A face of the file, or null when it is no scalable font (with a character
// map, when one is needed: a drawing copy has none).
FT_Face openFace(const FontFile& file, bool needsCharacterMap = true) {
  FT_Library library = freeType();
  FT_Face face = nullptr;
  if (!library || FT_New_Face(library, file.path.constData(), file.index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || (needsCharacterMap && !face->charmap) || face->units_per_EM == 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

// cairo keeps the FreeType face it draws with until its own font face goes.
cairo_font_face_t* cairoFaceOver(FT_Face face) {
  cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
  static const cairo_user_data_key_t key{};
  FT_Reference_Face(face);
  if (cairo_font_face_set_user_data(cairoFace, &key, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); }) !=
      CAIRO_STATUS_SUCCESS)
    FT_Done_Face(face);
  return cairoFace;
}

// The face cairo draws with: the font's drawing copy when one can be had
// (see DrawingFont.h), else the very face HarfBuzz shapes with. The copy
// keeps every glyph under its number, so the glyphs shaped are the glyphs
// drawn. A copy is kept only when its probe glyph draws as the font's own
// (GlyphProbe.h); a font that draws nothing at all gives no face (null), so
// that no sheet is printed blank with it.
cairo_font_face_t* drawingFaceFor(const FontFile& file, FT_Face shapingFace) {
  // The font's own probe glyph, drawn from a face of its own (the shaping
  // face keeps the size cairo set), and only when it is needed: a kept copy
  // was probed when it was made.
  std::optional<GlyphRaster> fontRaster;
  unsigned probeGlyph = 0;
  const auto fontDraws = [&]() -> const GlyphRaster& {
    if (!fontRaster) {
      fontRaster.emplace();
      if (FT_Face probeFace = openFace(file)) {
        probeGlyph = probeGlyphOf(probeFace);
        if (probeGlyph != 0) *fontRaster = probeRaster(probeFace, probeGlyph);
        FT_Done_Face(probeFace);
      }
    }
    return *fontRaster;
  };
  const auto drawsAsTheFont = [&](const QByteArray& copy) {
    const GlyphRaster& expected = fontDraws();
    FT_Face copyFace = nullptr;
    if (FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(copy.constData()), FT_Long(copy.size()), 0,
                           &copyFace) != 0)
      return false;
    const bool alike = copyFace->num_glyphs == shapingFace->num_glyphs &&
                       copyFace->units_per_EM == shapingFace->units_per_EM &&
                       drawAlike(expected, probeRaster(copyFace, probeGlyph));
    FT_Done_Face(copyFace);
    return alike;
  };
  if (const std::optional<FontFile> copy = drawingCopyOf(file, drawsAsTheFont)) {
    if (FT_Face drawn = openFace(*copy, false)) {
      if (drawn->num_glyphs == shapingFace->num_glyphs && drawn->units_per_EM == shapingFace->units_per_EM) {
        cairo_font_face_t* face = cairoFaceOver(drawn);
        FT_Done_Face(drawn);  // cairo holds its own reference
        return face;
      }
      FT_Done_Face(drawn);
    }
  }
  if (fontDraws().ink() == 0) return nullptr;
  return cairoFaceOver(shapingFace);
}

using CacheKey = std::pair<QString, bool>;
using Cache = std::map<CacheKey, std::unique_ptr<ShapingFont>>;

// Lives as long as the process: fonts are loaded once per run and every
// chain points into this cache.
Cache& cache() {
  static Cache* instance = new Cache;
  return *instance;
}

}  // namespace

void setUprightJapaneseProperties(hb_buffer_t* buffer) {
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  // Japanese fonts file their vertical alternates under the Han and kana
  // scripts, often with no default script at all.
  hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
  static const hb_language_t japanese = hb_language_from_string("ja", -1);
  hb_buffer_set_language(buffer, japanese);
}

const ShapingFont* ShapingFont::load(const QString& family, bool bold) {
  Cache& fonts = cache();
  const CacheKey key{family, bold};
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();

  std::unique_ptr<ShapingFont> loaded;
  if (!bold) {
    const std::optional<FontFile> file = fontFileOf(family, false);
    if (FT_Face face = file ? openFace(*file) : nullptr) {
      if (cairo_font_face_t* drawing = drawingFaceFor(*file, face))
        loaded.reset(new ShapingFont(face, hb_ft_face_create_referenced(face), drawing));
      FT_Done_Face(face);  // the HarfBuzz and cairo faces hold their own references
    }
  } else if (const ShapingFont* regular = load(family, false)) {
    const std::optional<FontFile> boldFile = fontFileOf(family, true);
    const std::optional<FontFile> regularFile = fontFileOf(family, false);
    FT_Face face = nullptr;
    if (boldFile && regularFile && (boldFile->path != regularFile->path || boldFile->index != regularFile->index))
      face = openFace(*boldFile);
    cairo_font_face_t* drawing = face ? drawingFaceFor(*boldFile, face) : nullptr;
    if (drawing) {
      loaded.reset(new ShapingFont(face, hb_ft_face_create_referenced(face), drawing));
      FT_Done_Face(face);
    } else {
      if (face) FT_Done_Face(face);
      // No bold face: the regular glyphs, thickened when drawn.
      FT_Reference_Face(regular->ft_);
      loaded.reset(new ShapingFont(regular->ft_, hb_face_reference(regular->face_),
                                   cairo_font_face_reference(regular->cairo_)));
      FT_Done_Face(regular->ft_);
      loaded->needsEmboldening_ = true;
    }
  }
  return fonts.emplace(key, std::move(loaded)).first->second.get();
}

ShapingFont::ShapingFont(FT_Face face, hb_face_t* hbFace, cairo_font_face_t* cairoFace)
    : ft_(face), face_(hbFace), cairo_(cairoFace) {
  FT_Reference_Face(ft_);
  familyName_ = QString::fromUtf8(face->family_name ? face->family_name : "");
  // Metrics straight from the font's tables in design units, as the layout
  // has always measured them, whatever size FreeType is set to.
  hb_ = hb_font_create(face_);
  hb_ot_font_set_funcs(hb_);
  const int upem = int(hb_face_get_upem(face_));
  hb_font_set_scale(hb_, upem, upem);
  unitScale_ = kEmUnits / upem;

  // The ideographic em box: where an ideograph's vertical origin sits. Fonts
  // without ideographs centre their ascent and descent instead.
  hb_position_t originX = 0, originY = 0;
  hb_font_extents_t extents{};
  hb_font_get_h_extents(hb_, &extents);
  if (const std::uint32_t ideograph = nominalGlyph(U'国'))
    hb_font_get_glyph_v_origin(hb_, ideograph, &originX, &originY);
  else if (extents.ascender - extents.descender > 0)
    originY = hb_position_t(double(extents.ascender) * upem / double(extents.ascender - extents.descender));
  else
    originY = upem;
  emBoxTop_ = originY * unitScale_;

  strokeThickness_ = face->underline_thickness > 0 ? face->underline_thickness * unitScale_ : kEmUnits / 20;
}

ShapingFont::~ShapingFont() {
  hb_font_destroy(hb_);
  hb_face_destroy(face_);
  cairo_font_face_destroy(cairo_);
  FT_Done_Face(ft_);
}

std::uint32_t ShapingFont::nominalGlyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hb_, c, &glyph) ? glyph : 0;
}

bool ShapingFont::hasVerticalForm(char32_t c) const {
  if (auto it = verticalForms_.find(c); it != verticalForms_.end()) return it->second;
  const std::uint32_t nominal = nominalGlyph(c);
  bool substituted = false;
  if (nominal != 0) {
    hb_buffer_t* buffer = hb_buffer_create();
    const uint32_t text = c;
    hb_buffer_add_utf32(buffer, &text, 1, 0, 1);
    setUprightJapaneseProperties(buffer);
    hb_shape(hb_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    substituted = count != 1 || info[0].codepoint != nominal;
    hb_buffer_destroy(buffer);
  }
  verticalForms_.emplace(c, substituted);
  return substituted;
}

}  // namespace quillet
