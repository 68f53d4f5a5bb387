#include "print/ShapingFont.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>

#include <hb-ot.h>

#include <map>
#include <memory>
#include <utility>

namespace quillet {
namespace {

// HarfBuzz asks for tables one by one; they come from the QRawFont, so
// shaping and painting always see the same font file.
hb_blob_t* referenceTable(hb_face_t*, hb_tag_t tag, void* userData) {
  if (tag == 0) return nullptr;  // the whole-file blob: not available, not needed
  char name[5] = {};
  hb_tag_to_string(tag, name);
  auto* bytes = new QByteArray(static_cast<const QRawFont*>(userData)->fontTable(name));
  if (bytes->isEmpty()) {
    delete bytes;
    return nullptr;
  }
  return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY, bytes,
                        [](void* p) { delete static_cast<QByteArray*>(p); });
}

hb_face_t* createFace(const QRawFont& raw) {
  hb_face_t* face = hb_face_create_for_tables(referenceTable, new QRawFont(raw),
                                              [](void* p) { delete static_cast<QRawFont*>(p); });
  hb_face_set_upem(face, static_cast<unsigned>(raw.unitsPerEm()));
  return face;
}

QRawFont rawFontOf(const QString& family, bool bold) {
  QFont font(family);
  font.setPixelSize(int(kEmUnits));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Any writing system: asking for Japanese would swap a family without
  // Japanese (the Latin of a chosen font) for one with it.
  QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Any);
  if (!raw.isValid() || raw.unitsPerEm() <= 0 || raw.fontTable("cmap").isEmpty()) return QRawFont();
  return raw;
}

using CacheKey = std::pair<QString, bool>;
using Cache = std::map<CacheKey, std::unique_ptr<ShapingFont>>;

// Never destroyed at exit: fonts must be released while the application
// object (and with it the font database) still exists, which the post
// routine does. A static object's destructor would run too late.
Cache& cache() {
  static Cache* instance = [] {
    qAddPostRoutine(&ShapingFont::clearCache);
    return new Cache;
  }();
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
    // Font matching would quietly hand out some other font for a missing one.
    QRawFont raw = QFontDatabase::hasFamily(family) ? rawFontOf(family, false) : QRawFont();
    if (raw.isValid()) {
      hb_face_t* face = createFace(raw);
      loaded.reset(new ShapingFont(std::move(raw), face));
    }
  } else if (const ShapingFont* regular = load(family, false)) {
    QRawFont raw = rawFontOf(family, true);
    if (raw.isValid() && raw.fontTable("head") != regular->raw_.fontTable("head")) {
      hb_face_t* face = createFace(raw);  // a bold face of its own
      loaded.reset(new ShapingFont(std::move(raw), face));
    } else {
      // No bold face: the regular outlines, thickened when painted. (The
      // font engine's own emboldening shows in some paint engines only.)
      loaded.reset(new ShapingFont(regular->raw_, hb_face_reference(regular->face_)));
      loaded->needsEmboldening_ = true;
    }
  }
  return fonts.emplace(key, std::move(loaded)).first->second.get();
}

void ShapingFont::clearCache() { cache().clear(); }

ShapingFont::ShapingFont(QRawFont raw, hb_face_t* face) : raw_(std::move(raw)), face_(face) {
  hb_ = hb_font_create(face_);
  hb_ot_font_set_funcs(hb_);
  const int upem = int(raw_.unitsPerEm());
  hb_font_set_scale(hb_, upem, upem);
  unitScale_ = kEmUnits / upem;

  // The ideographic em box: where an ideograph's vertical origin sits. Fonts
  // without ideographs centre their ascent and descent instead.
  hb_position_t originX = 0, originY = 0;
  hb_font_extents_t extents{};
  hb_font_get_h_extents(hb_, &extents);
  if (const quint32 ideograph = nominalGlyph(U'国'))
    hb_font_get_glyph_v_origin(hb_, ideograph, &originX, &originY);
  else if (extents.ascender - extents.descender > 0)
    originY = hb_position_t(double(extents.ascender) * upem / double(extents.ascender - extents.descender));
  else
    originY = upem;
  emBoxTop_ = originY * unitScale_;

  strokeThickness_ = raw_.lineThickness() > 0 ? raw_.lineThickness() : kEmUnits / 20;
}

ShapingFont::~ShapingFont() {
  hb_font_destroy(hb_);
  hb_face_destroy(face_);
}

quint32 ShapingFont::nominalGlyph(char32_t c) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hb_, c, &glyph) ? glyph : 0;
}

const QPainterPath& ShapingFont::outline(quint32 glyph) const {
  auto it = outlines_.find(glyph);
  if (it == outlines_.end()) it = outlines_.insert(glyph, raw_.pathForGlyph(glyph));
  return *it;
}

bool ShapingFont::hasVerticalForm(char32_t c) const {
  if (auto it = verticalForms_.find(c); it != verticalForms_.end()) return it->second;
  const quint32 nominal = nominalGlyph(c);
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
