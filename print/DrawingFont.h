#pragma once
// A copy of a font made for drawing into PDFs, kept in the user's cache
// folder beside the font lookups and built again when the font file changes.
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

#include <optional>

namespace quillet {

// The drawing copy of a font file, built when missing or stale; nothing when
// it cannot be built or kept (no cache folder, a font the subsetter refuses),
// and the real file must be drawn with.
std::optional<FontFile> drawingCopyOf(const FontFile& file);

// The copy's bytes, made from the font's: for the cache and for tests.
QByteArray buildDrawingCopy(const QByteArray& fontBytes, int faceIndex);

}  // namespace quillet
