#pragma once
// Findings read off composed pages: texts and ruby that leave the printable
// area, and characters that no installed font has.

#include "print/Document.h"
#include "print/Findings.h"

#include <vector>

namespace quillet {

// Every such finding of the documents, document by document and page by
// page, in drawing order.
Findings pageFindings(const std::vector<Document>& documents);

// The characters of a text that no font of its chain can draw (each once).
std::u32string charactersWithoutGlyph(const TextOp& op);

}  // namespace quillet
