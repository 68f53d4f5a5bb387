#pragma once
// A copy of a font made for drawing into PDFs, kept in the user's cache
// folder beside the font lookups and built again when the font file changes.
// Each copy carries a seal (data/CacheSeal.h) naming the font file, face and
// stamp it was made from and the checksum of its bytes; one that is missing,
// damaged, cut off, foreign or stale is built again, and a copy is kept only
// when it draws as the font does.
//
// cairo's PDF writer asks the font, for every new glyph, which character it
// shows: it reads the character map afresh each time and, for a glyph no
// character maps to (every vertical alternate), walks the whole map. The
// text layer does not need the answer, since every run is shown with the
// characters it was shaped from. The copy therefore keeps every glyph under
// its own number, with its outline and metrics, and leaves out what only
// shaping and screens use: the character map, the layout tables and the
// hinting instructions (which cairo would otherwise embed with each subset).
// Shaping keeps the real file.

#include "print/FontConfig.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace quillet {

// Whether a newly built copy draws as the font does (ShapingFont renders a
// glyph of each and compares them).
using DrawsAsTheFont = std::function<bool(const QByteArray& copy)>;

// The drawing copy of a font file: the kept one when its seal says it is
// whole and made from the file as it is now; otherwise built again. Nothing
// when it cannot be built, does not draw as the font does or cannot be kept
// (no cache folder, a font the subsetter refuses): the real file must then
// be drawn with.
std::optional<FontFile> drawingCopyOf(const FontFile& file, const DrawsAsTheFont& drawsAsTheFont);

// The copy's bytes, made from the font's: for the cache and for tests.
QByteArray buildDrawingCopy(const QByteArray& fontBytes, int faceIndex);

}  // namespace quillet
