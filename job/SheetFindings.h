#pragma once
// The findings of a composed job, in one list: what the layouts reported
// while drawing (texts condensed as far as they go), what the pages show
// (texts and ruby off the paper, characters no font has) and what the set
// itself holds that no sheet shows (blank questions, lines past the last).

#include "data/Exercise.h"
#include "job/PrintRequest.h"
#include "print/Document.h"
#include "print/Findings.h"

#include <vector>

namespace quillet {

// Lines of the set the request reads that are blank, and lines past the
// last one any sheet reads that hold something.
Findings exerciseFindings(const Exercise& exercise, const PrintRequest& request);

// What the layouts reported while drawing and what the pages show, page by
// page; a text already reported where it was drawn is not reported again for
// the paper.
Findings drawnFindings(const std::vector<Document>& documents, Findings drawn);

// All of them: the set's own first, then the drawn ones page by page. A text
// already reported where it was drawn is not reported again for the paper.
Findings sheetFindings(const Exercise& exercise, const PrintRequest& request, const std::vector<Document>& documents,
                       Findings drawn);

}  // namespace quillet
