/*
 * Templates 2, 4 and 6 print their questions by passing their row of the shared question-text
 * layout to printQuestionText.
 */
#include "layouts/Module2.h"

#include "layouts/QuestionText.h"

namespace quillet {

void PrintQuestions2(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(2)); }
void PrintQuestions4(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(4)); }
void PrintQuestions6(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(6)); }

// Frames not drawn yet.
void DrawFrame2(Sheet&) {}
void DrawFrame4(Sheet&) {}
void DrawFrame6(Sheet&) {}

}  // namespace quillet
