#include "layouts/Module6.h"

#include "layouts/QuestionText.h"

namespace quillet {

void PrintQuestions8(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(8)); }

// Frame not drawn yet.
void DrawFrame8(Sheet&) {}

}  // namespace quillet
