#include "print/VerticalLayout.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace quillet {
namespace {

// One buffer for all shaping, reset before each run.
hb_buffer_t* sharedBuffer() {
  static const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                                  &hb_buffer_destroy);
  hb_buffer_reset(buffer.get());
  return buffer.get();
}

// Full stops, commas and closing brackets: each leaves the second half of
// its square empty in a column, and when another of them follows, that
// half is taken out (。」 is one and a half squares long, not two).
bool isClosingPunctuation(char32_t c) {
  static constexpr std::u32string_view kClosing = U"、。，．」』）〕］｝〉》】〙〗〟’”";
  return kClosing.find(c) != std::u32string_view::npos;
}

bool closesBeforeClosing(std::u32string_view text, size_t i) {
  return i + 1 < text.size() && isClosingPunctuation(text[i]) && isClosingPunctuation(text[i + 1]);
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
  // The half-width forms the font itself offers for such a pair, when it has them.
  std::vector<hb_feature_t> features;
  if (run.orientation == Orientation::Upright)
    for (size_t i = run.start; i < run.end; ++i)
      if (closesBeforeClosing(text, i)) features.push_back(hb_feature_t{HB_TAG('v', 'h', 'a', 'l'), 1, unsigned(i), unsigned(i + 1)});
  hb_shape(run.font->hbFont(), buffer, features.data(), unsigned(features.size()));
}

// The extents of one run's clusters, handed on to its code points once the
// run is placed.
class RunExtents {
 public:
  RunExtents(const TextRun& run, double top) : start_(run.start), top_(top), clusters_(run.end - run.start) {}

  void note(size_t cluster, double from, double to) {
    if (cluster < start_ || cluster - start_ >= clusters_.size()) return;
    std::optional<CodePointExtent>& extent = clusters_[cluster - start_];
    if (!extent) extent = CodePointExtent{from, to};
    extent->start = std::min(extent->start, from);
    extent->end = std::max(extent->end, to);
  }

  // Each code point takes the extent of the cluster it belongs to: the
  // nearest cluster at or before it.
  void store(std::vector<CodePointExtent>& extents) const {
    CodePointExtent current{top_, top_};
    for (size_t k = 0; k < clusters_.size(); ++k) {
      if (clusters_[k]) current = *clusters_[k];
      extents[start_ + k] = current;
    }
  }

 private:
  size_t start_;
  double top_;
  std::vector<std::optional<CodePointExtent>> clusters_;
};

// Upright: HarfBuzz moves the pen down the column (negative y advances) and
// gives each glyph's offset from the pen to its ordinary origin.
// A pitch below 1 takes that share of each advance, and keeps each glyph in
// the middle of the shortened advance.
PlacedRun placeUpright(std::u32string_view text, const TextRun& run, hb_buffer_t* buffer, double top, double pitch,
                       double* length, RunExtents* extents) {
  PlacedRun placed{run.font, run.orientation, QPointF(kEmUnits / 2, top), {}, {}, {}, run.start, run.end, 1};
  const double scale = run.font->unitScale();
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  placed.glyphs.reserve(count);
  placed.positions.reserve(count);
  placed.clusters.reserve(count);
  double across = 0, down = 0;  // layout units
  for (unsigned i = 0; i < count; ++i) {
    double advance = -pos[i].y_advance * scale;
    // A font without half-width forms: the empty half goes all the same.
    if (info[i].codepoint != 0 && closesBeforeClosing(text, info[i].cluster) && advance > kEmUnits * 0.75)
      advance /= 2;
    if (info[i].codepoint == 0) {
      // Not in any font: no box, but the character keeps its square.
      advance = attachesToPrevious(text[info[i].cluster]) ? 0 : kEmUnits;
    } else {
      const double closer = pitch == 1 ? 0 : advance * (1 - pitch) / 2;
      placed.glyphs << info[i].codepoint;
      placed.positions << QPointF(across + pos[i].x_offset * scale, down - closer - pos[i].y_offset * scale);
      placed.clusters << info[i].cluster;
    }
    if (pitch != 1) advance *= pitch;
    extents->note(info[i].cluster, top + down, top + down + advance);
    across += pos[i].x_advance * scale;
    down += advance;
  }
  *length = down;
  return placed;
}

// Sideways: an ordinary horizontal line of glyphs, centred across the
// column on the font's ideographic em box.
PlacedRun placeSideways(const TextRun& run, hb_buffer_t* buffer, double top, double pitch, double* length,
                        RunExtents* extents) {
  const double baseline = kEmUnits - run.font->emBoxTop();
  PlacedRun placed{run.font, run.orientation, QPointF(baseline, top), {}, {}, {}, run.start, run.end, 1};
  const double scale = run.font->unitScale();
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  placed.glyphs.reserve(count);
  placed.positions.reserve(count);
  double pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    double advance = pos[i].x_advance * scale;
    if (info[i].codepoint != 0) {
      const double closer = pitch == 1 ? 0 : advance * (1 - pitch) / 2;
      placed.glyphs << info[i].codepoint;
      placed.positions << QPointF(pen - closer + pos[i].x_offset * scale, -pos[i].y_offset * scale);
      placed.clusters << info[i].cluster;
    }
    if (pitch != 1) advance *= pitch;
    extents->note(info[i].cluster, top + std::min(pen, pen + advance), top + std::max(pen, pen + advance));
    pen += advance;
  }
  *length = pen;
  return placed;
}

// A character that no font has would leave a blank where the child expects
// a character; the geta mark 〓 says a character stands there that could not
// be printed, as it does for unreadable places in the data.
void standInForMissingGlyphs(std::u32string& codePoints, const FontChain& fonts) {
  constexpr char32_t kGeta = U'\u3013';
  for (char32_t& c : codePoints) {
    if (c == kGeta || attachesToPrevious(c) || QChar::isSpace(c)) continue;
    const ShapingFont* font = fonts.fontFor(c);
    if (font && font->hasGlyph(c)) continue;
    const ShapingFont* geta = fonts.fontFor(kGeta);
    if (geta && geta->hasGlyph(kGeta)) c = kGeta;
  }
}

// Across the column: the pair as an ordinary horizontal line, centred in
// the column and on the em square the run takes along it.
PlacedRun placeAcross(const TextRun& run, hb_buffer_t* buffer, double top, double pitch, double* length,
                      RunExtents* extents) {
  PlacedRun placed{run.font, run.orientation, QPointF(), {}, {}, {}, run.start, run.end, 1};
  const double scale = run.font->unitScale();
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
  double pen = 0;
  for (unsigned i = 0; i < count; ++i) {
    if (info[i].codepoint != 0) {
      placed.glyphs << info[i].codepoint;
      placed.positions << QPointF(pen + pos[i].x_offset * scale, -pos[i].y_offset * scale);
      placed.clusters << info[i].cluster;
    }
    pen += pos[i].x_advance * scale;
  }
  placed.squeeze = pen > kEmUnits ? kEmUnits / pen : 1;
  const double advance = kEmUnits * pitch;
  const double closer = pitch == 1 ? 0 : kEmUnits * (1 - pitch) / 2;
  placed.origin = QPointF((kEmUnits - pen * placed.squeeze) / 2, top - closer + run.font->emBoxTop());
  for (size_t k = run.start; k < run.end; ++k) extents->note(k, top, top + advance);
  *length = advance;
  return placed;
}

}  // namespace

ColumnLayout layOutColumn(const QString& text, const FontChain& fonts, double maxLength, double pitch) {
  ColumnLayout layout;
  if (!(maxLength > 0) || !fonts.primary()) return layout;
  if (!(pitch > 0 && pitch <= 1)) pitch = 1;
  // Characters take half an em (half-width forms) or more, so no more than
  // this many fit before maxLength; the few narrower ones (marks, joiners)
  // only matter near the end, and maxLength lies well beyond any paper.
  const double fitting = std::ceil(maxLength / (kEmUnits / 2));
  const size_t maxCount = fitting < 1e6 ? size_t(fitting) + 8 : size_t(1e6);
  layout.codePoints = printableCodePoints(text, maxCount);
  standInForMissingGlyphs(layout.codePoints, fonts);
  const std::u32string& codePoints = layout.codePoints;
  layout.extents.assign(codePoints.size(), CodePointExtent{});

  size_t laidOut = 0;
  for (const TextRun& run : splitIntoRuns(codePoints, fonts)) {
    if (layout.length >= maxLength) break;
    hb_buffer_t* buffer = sharedBuffer();
    shape(codePoints, run, buffer);
    double runLength = 0;
    RunExtents extents(run, layout.length);
    switch (run.orientation) {
      case Orientation::Upright:
        layout.runs.push_back(placeUpright(codePoints, run, buffer, layout.length, pitch, &runLength, &extents));
        break;
      case Orientation::Sideways:
        layout.runs.push_back(placeSideways(run, buffer, layout.length, pitch, &runLength, &extents));
        break;
      case Orientation::Across:
        layout.runs.push_back(placeAcross(run, buffer, layout.length, pitch, &runLength, &extents));
        break;
    }
    extents.store(layout.extents);
    layout.length += runLength;
    laidOut = run.end;
  }
  for (size_t k = laidOut; k < codePoints.size(); ++k) layout.extents[k] = CodePointExtent{layout.length, layout.length};
  return layout;
}

}  // namespace quillet
