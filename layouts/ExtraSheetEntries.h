#pragma once
// What the reading/writing sheet prints in its question columns, item by
// item: a writing item's answer (its kanji), and for a reading item the
// kanji word its question marks, so that every column shows kanji whose
// reading the pupil writes in the brackets beside them.

#include "layouts/Sheet.h"

namespace quillet {

// Reads the ten answers and prints one entry per column where the answer
// lines stand (size 27 from (21, 46), 2 line heights apart). A reading item
// whose word is not known shows its whole question, made small enough to
// stay within the reading brackets.
void printReadWriteEntries(Sheet& sheet);

}  // namespace quillet
