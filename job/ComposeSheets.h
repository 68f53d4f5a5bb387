#pragma once
// The print job: from an exercise in memory and a request decided before it,
// the documents to print: the worksheet, the extra pages and the answers, in
// their order. It shows no dialog, reads no file and changes no window state;
// the window, the preview and the command line hand what it returns to an
// output.

#include "data/Exercise.h"
#include "job/PrintRequest.h"
#include "print/Document.h"
#include "print/Findings.h"
#include "print/PrintOutput.h"
#include "print/PrintSurface.h"

#include <QString>

#include <vector>

namespace quillet {

inline constexpr char kDefaultPrintFont[] = "@ＭＳゴシック";

struct ComposedSheets {
  bool ok = false;
  std::vector<Document> documents;  // one or two; none on failure
  // On failure, what is wrong in the set's own terms, for the user (e.g.
  // 「k.dat」は 21 行です。答え 9 と答え 10 の行がありません。).
  QString message;
  int missingLine = 0;  // the first line the set did not have, when that ended the job
  // What is wrong with the sheets that still print (job/SheetFindings.h).
  Findings findings;
};

ComposedSheets composeSheets(const Exercise& exercise, const PrintRequest& request);

// What a job runs on: the set in hand and the request decided for it.
struct PrintJobInput {
  Exercise exercise;
  PrintRequest request;
};

// How many lines of a set the request prints: the header and questions, and
// the answers when any page shows them.
int linesNeeded(const PrintRequest& request);

struct PrintJobResult {
  bool ok = false;
  QString message;  // for the user: the set's missing lines, or what the output answered
  Findings findings;  // of the sheets delivered
};

// Composes and hands the documents to the output. Nothing reaches the output
// unless every page of every document was drawn.
PrintJobResult printSheets(const Exercise& exercise, const PrintRequest& request, PrintOutput& output);

// The printer as the request finds it: the font command's font and colour,
// the dialog's copies and orientation.
void setUpPrinter(PrintSurface& surface, const PrintRequest& request);

// The font rule: keep the chosen font while the surface still reports it,
// otherwise fall back to "@ＭＳゴシック".
void SelectPrintFont(PrintSurface& surface, const QString& chosenFontName);

}  // namespace quillet
