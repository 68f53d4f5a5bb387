#include "print/VerticalText.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace quillet {
namespace {

// No paper is longer than this; text beyond it can never show.
constexpr double kMaxPageExtentMm = 400;

// Italic slants the column: each glyph's right side (as read) moves down
// the column, the way a sideways Latin run leans in italic.
constexpr double kItalicSlant = 0.2;

// Bold for a family without a bold face: the outlines stroked in the text
// colour on top of the glyphs, which stay real text in a PDF.
constexpr double kEmboldenStroke = kEmUnits / 25;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// A run as cairo shows it: its glyphs in the order of the characters they
// came from, the characters as UTF-8, and the clusters tying the two
// together. A character with no glyph (in no font) is a cluster of its own
// with no glyph, so the text still says it.
struct ShownRun {
  std::vector<cairo_glyph_t> glyphs;
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
};

ShownRun shownRun(const PlacedRun& run, const std::u32string& codePoints) {
  ShownRun shown;
  std::vector<qsizetype> order(size_t(run.glyphs.size()));
  std::iota(order.begin(), order.end(), 0);
  // Right-to-left runs come out of shaping last character first.
  std::stable_sort(order.begin(), order.end(),
                   [&](qsizetype a, qsizetype b) { return run.clusters[a] < run.clusters[b]; });
  shown.glyphs.reserve(order.size());
  for (qsizetype i : order)
    shown.glyphs.push_back(cairo_glyph_t{run.glyphs[i], run.positions[i].x(), run.positions[i].y()});

  const size_t end = std::min(run.textEnd, codePoints.size());
  auto addCluster = [&](size_t from, size_t to, int glyphCount) {
    const size_t before = shown.utf8.size();
    for (size_t k = from; k < to; ++k) appendUtf8(shown.utf8, codePoints[k]);
    const int bytes = int(shown.utf8.size() - before);
    if (bytes > 0 || glyphCount > 0) shown.clusters.push_back(cairo_text_cluster_t{bytes, glyphCount});
  };
  size_t textAt = run.textStart;
  size_t g = 0;
  while (g < order.size()) {
    const size_t cluster = std::clamp<size_t>(run.clusters[order[g]], textAt, end);
    size_t next = g;
    while (next < order.size() && run.clusters[order[next]] == run.clusters[order[g]]) ++next;
    const size_t clusterEnd =
        next < order.size() ? std::clamp<size_t>(run.clusters[order[next]], cluster, end) : end;
    if (cluster > textAt) addCluster(textAt, cluster, 0);  // characters without a glyph
    addCluster(cluster, clusterEnd, int(next - g));
    textAt = clusterEnd;
    g = next;
  }
  return shown;
}

void showRun(cairo_t* cr, const PlacedRun& run, const std::u32string& codePoints) {
  const ShownRun shown = shownRun(run, codePoints);
  cairo_save(cr);
  cairo_translate(cr, run.origin.x(), run.origin.y());
  if (run.orientation == Orientation::Sideways) cairo_rotate(cr, M_PI / 2);
  if (run.squeeze != 1) cairo_scale(cr, run.squeeze, 1);
  cairo_set_font_face(cr, run.font->cairoFace());
  cairo_set_font_size(cr, kEmUnits);
  cairo_show_text_glyphs(cr, shown.utf8.data(), int(shown.utf8.size()), shown.glyphs.data(),
                         int(shown.glyphs.size()), shown.clusters.data(), int(shown.clusters.size()),
                         cairo_text_cluster_flags_t(0));
  if (run.font->needsEmboldening()) {
    cairo_glyph_path(cr, shown.glyphs.data(), int(shown.glyphs.size()));
    cairo_set_line_width(cr, kEmboldenStroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Underline runs along the right side of the column as read, where Japanese
// sets its side lines; strikeout runs down the middle.
void drawDecorations(cairo_t* cr, const TextOp& op, const ColumnLayout& layout, const ShapingFont& font) {
  const double thickness = font.strokeThickness();
  if (op.font.underline) cairo_rectangle(cr, kEmUnits - thickness, 0, thickness, layout.length);
  if (op.font.strikethru) cairo_rectangle(cr, (kEmUnits - thickness) / 2, 0, thickness, layout.length);
  cairo_fill(cr);
}

// Outlines as they are designed: no hinting, so glyphs land where the layout
// put them at any resolution, on paper and on screen alike.
const cairo_font_options_t* unhinted() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* created = cairo_font_options_create();
    cairo_font_options_set_hint_style(created, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(created, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(created, CAIRO_ANTIALIAS_GRAY);
    return created;
  }();
  return options;
}

}  // namespace

void drawVerticalText(cairo_t* cr, const TextOp& op, std::vector<CharExtent>* extents) {
  const double em = pointsToMm(op.font.sizePt);
  if (!(em > 0) || em > kMaxPageExtentMm || !std::isfinite(op.x) || !std::isfinite(op.y)) return;
  if (op.x >= kMaxPageExtentMm || op.y >= kMaxPageExtentMm || op.y + em <= -kMaxPageExtentMm) return;

  const FontChain& fonts = FontChain::forName(op.font.name, op.font.bold);
  const ColumnLayout layout = layOutColumn(op.text, fonts, (kMaxPageExtentMm - op.x) / em * kEmUnits, op.pitch);
  if (layout.runs.empty()) return;
  if (extents) {
    extents->clear();
    for (const CodePointExtent& extent : layout.extents)
      extents->push_back({extent.start * em / kEmUnits, extent.end * em / kEmUnits});
  }

  cairo_save(cr);
  // Into the column frame: origin at the column's left edge as read (page
  // y + em) and the text's start, x across the column, y down it, one em
  // being kEmUnits.
  cairo_translate(cr, op.x, op.y + em);
  cairo_rotate(cr, -M_PI / 2);
  cairo_scale(cr, em / kEmUnits, em / kEmUnits);
  if (op.font.italic) {
    cairo_translate(cr, kEmUnits / 2, 0);
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, kItalicSlant, 0, 1, 0, 0);
    cairo_transform(cr, &shear);
    cairo_translate(cr, -kEmUnits / 2, 0);
  }
  cairo_set_source_rgb(cr, redOf(op.color) / 255.0, greenOf(op.color) / 255.0, blueOf(op.color) / 255.0);
  cairo_set_font_options(cr, unhinted());
  for (const PlacedRun& run : layout.runs)
    if (!run.glyphs.isEmpty()) showRun(cr, run, layout.codePoints);
  drawDecorations(cr, op, layout, *fonts.primary());
  cairo_restore(cr);
}

}  // namespace quillet
