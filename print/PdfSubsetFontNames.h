#pragma once
// Qt embeds only the glyphs a PDF uses, and tags the font descriptor's name
// as a subset ("QMAAAA+IPAGothic"), but leaves the tag off the fonts'
// /BaseFont. Readers and checkers that go by /BaseFont then take the
// subset for a complete font. This pass gives each subset font the tagged
// name of its own descriptor.

#include <QByteArray>

namespace quillet {

// Returns the PDF with tagged /BaseFont names and a rebuilt cross-reference
// table. A PDF it does not recognise (another writer, a cross-reference
// stream, anything malformed) is returned unchanged.
QByteArray tagSubsetFontNames(const QByteArray& pdf);

}  // namespace quillet
