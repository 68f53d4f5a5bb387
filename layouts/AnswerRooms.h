#pragma once
// Where each answer may run along its column, on every sheet that prints
// the answers: template 0's answer copy, template 1's answer strip, the
// answer page, the reading test and the reading/writing sheet. The rooms of
// the worksheets' own texts are in layouts/QuestionText.h.

#include "layouts/Sheet.h"

namespace quillet {

// Template 0's answer copy: an answer in its box, from x 120 to the box's end.
const TextRoom& answerCopyRoom();

// Template 1's answer strip: answer k of a row (0 to 4) before answer k + 1,
// the last before the strip's end.
const TextRoom& answerStripRoom(int k);

// The answer page: answers from x 21 down to where the worksheets' frames end.
const TextRoom& answerPageRoom();

// The reading test: an answer before the box under it, where the pupil writes.
const TextRoom& readingTestAnswerRoom();

// The reading/writing sheet: an entry between its brackets.
const TextRoom& readingBracketRoom();

}  // namespace quillet
