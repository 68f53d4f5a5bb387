#include "print/VerticalLayout.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <cmath>
#include <memory>

namespace quillet {
namespace {

// One buffer for all shaping, reset before each run.
hb_buffer_t* sharedBuffer() {
  static const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                  &hb_buffer_destroy);
  hb_buffer_reset(buffer.get());
  return buffer.get();
}

void shape(std::u32string_view text, const TextRun& run, hb_buffer_t* buffer) {
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                      unsigned(run.start), int(run.end - run.start));
  if (run.orientation == Orientation::Upright) {
    setUprightJapaneseProperties(buffer);
  } else {
    hb_buffer_guess_segment_properties(buffer);  // left to right, or right to left for Arabic
    static const hb_language_t japanese = hb_language_from_string("ja", -1);
    hb_buffer_set_language(buffer, japanese);
  }
  hb_shape(run.font->hbFont(), buffer, nullptr, 0);
}

// Upright: HarfBuzz moves the pen down the column (negative y advances) and
// gives each glyph's offset from the pen to its ordinary origin.
PlacedRun placeUpright(std::u32string_view text, const TextRun& run, hb_buffer_t* buffer, double top,
                       double* length) {
  PlacedRun placed{run.font, run.orientation, QPointF(kEmUnits / 2, top), {}, {}};
  const double scale = run.font->unitScale();
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  placed.glyphs.reserve(count);
  placed.positions.reserve(count);
  double across = 0, down = 0;  // layout units
  for (unsigned i = 0; i < count; ++i) {
    double advance = -pos[i].y_advance * scale;
    if (info[i].codepoint == 0) {
      // Not in any font: no box, but the character keeps its square.
      advance = attachesToPrevious(text[info[i].cluster]) ? 0 : kEmUnits;
    } else {
      placed.glyphs << info[i].codepoint;
      placed.positions << QPointF(across + pos[i].x_offset * scale, down - pos[i].y_offset * scale);
    }
    across += pos[i].x_advance * scale;
    down += advance;
  }
  *length = down;
  return placed;
}

// Sideways: an ordinary horizontal line of glyphs, centred across the
// column on the font's ideographic em box.
PlacedRun placeSideways(const TextRun& run, hb_buffer_t* buffer, double top, double* length) {
  const double baseline = kEmUnits - run.font->emBoxTop();
  PlacedRun placed{run.font, run.orientation, QPointF(baseline, top), {}, {}};
  const double scale = run.font->unitScale();
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  placed.glyphs.reserve(count);
  placed.positions.reserve(count);
  double pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (info[i].codepoint != 0) {
      placed.glyphs << info[i].codepoint;
      placed.positions << QPointF(pen + pos[i].x_offset * scale, -pos[i].y_offset * scale);
    }
    pen += pos[i].x_advance * scale;
  }
  *length = pen;
  return placed;
}

}  // namespace

ColumnLayout layOutColumn(const QString& text, const FontChain& fonts, double maxLength) {
  ColumnLayout layout;
  if (!(maxLength > 0) || !fonts.primary()) return layout;
  // Characters take half an em (half-width forms) or more, so no more than
  // this many fit before maxLength; the few narrower ones (marks, joiners)
  // only matter near the end, and maxLength lies well beyond any paper.
  const double fitting = std::ceil(maxLength / (kEmUnits / 2));
  const size_t maxCount = fitting < 1e6 ? size_t(fitting) + 8 : size_t(1e6);
  const std::u32string codePoints = printableCodePoints(text, maxCount);

  for (const TextRun& run : splitIntoRuns(codePoints, fonts)) {
    if (layout.length >= maxLength) break;
    hb_buffer_t* buffer = sharedBuffer();
    shape(codePoints, run, buffer);
    double runLength = 0;
    layout.runs.push_back(run.orientation == Orientation::Upright
                              ? placeUpright(codePoints, run, buffer, layout.length, &runLength)
                              : placeSideways(run, buffer, layout.length, &runLength));
    layout.length += runLength;
  }
  return layout;
}

}  // namespace quillet
