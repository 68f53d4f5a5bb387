#pragma once
// The nine worksheet templates, written down once: number, name, family,
// the procedures that draw them, what their answer sheet is and which
// options apply. The window's list, the command line's --template, the job's
// dispatch and the help all read this table.

#include "layouts/Sheet.h"

#include <QString>
#include <QStringList>

#include <span>

namespace quillet {

using DrawProcedure = void (*)(Sheet&);

// The family of a template, by the grades it is made for. It chooses the
// extra sheets and follows the templates' labels (kana for Low, partly kana
// for Mid, kanji for Std).
enum class GradeBand { Low, Mid, Std };

// Where a template's answers go when they are printed.
enum class AnswerSheet {
  AnswerCopy,   // a second document: the worksheet again, answers in red in their boxes
  AnswerStrip,  // on the worksheet itself, beyond a red rule at the sheet's end
  AnswerPage,   // a page of their own after the worksheet
};

struct TemplateEntry {
  int number;
  const char* name;  // as the template list shows it (UTF-8)
  GradeBand band;
  DrawProcedure questions;
  DrawProcedure frame;
  AnswerSheet answerSheet;
  // The worksheet has practice squares of its own, which take the guide lines too.
  bool practiceGrid;

  QString displayName() const { return QString::fromUtf8(name); }
};

std::span<const TemplateEntry> templateCatalogue();
// Template 0..8; nullptr outside.
const TemplateEntry* templateEntry(int templateIndex);
int templateCount();
// The names in list order; the position is the template index.
QStringList templateNames();

struct ExtraSheetProcedures {
  DrawProcedure practiceSquares;
  DrawProcedure readingTest;
  DrawProcedure readWriteSheet;
};

const ExtraSheetProcedures& extraSheetProcedures(GradeBand band);

}  // namespace quillet
