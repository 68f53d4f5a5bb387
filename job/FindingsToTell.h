#pragma once
// The findings as the user is told them. A document that repeats another
// (template 0's answer copy is the worksheet again, its answers in red)
// repeats its findings too; the list keeps each for its page, so the
// preview outlines it wherever it shows, but a message says it once.

#include "print/Findings.h"

namespace quillet {

// The findings in their order, each text's finding once: a later one that
// says the same of the same line is left out.
Findings findingsToTell(const Findings& findings);

}  // namespace quillet
