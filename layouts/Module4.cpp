/*
 * Templates 3, 5 and 7 print their questions from their layout rows. Those rows set tiers, so
 * questions 6 to 10 go in a second row.
 */
#include "layouts/Module4.h"

#include "layouts/QuestionText.h"

namespace quillet {

void PrintQuestions3(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(3)); }
void PrintQuestions5(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(5)); }
void PrintQuestions7(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(7)); }

// Frames not drawn yet.
void DrawFrame3(Sheet&) {}
void DrawFrame5(Sheet&) {}
void DrawFrame7(Sheet&) {}

}  // namespace quillet
