#pragma once
// Everything decided before a print job composes its sheets, as one plain
// value: the window fills it from its controls and the printer dialog's
// answer, the command line from its options. The job never looks at widgets,
// files or dialogs.

#include "print/Document.h"
#include "print/Paper.h"

#include <QString>

namespace quillet {

// The four answer options, one of which is always chosen.
enum class AnswerOption {
  None,         // 印刷しない
  Print,        // 印刷する
  ReadingTest,  // 「漢字の読みテスト」として印刷
  ReadWrite,    // 「読み書き練習用紙」として印刷
};

// The printer's font as the font command left it; a job starts from it.
struct PrinterFont {
  // A printer starts with its own (horizontal) default font, never an empty
  // name; the font rule relies on that to choose the vertical default.
  QString name = QStringLiteral("IPAGothic");
  double size = 12;
  bool bold = false;
  bool italic = false;
  bool strikethru = false;
  bool underline = false;
  Rgb colour = kBlack;
};

struct PrintRequest {
  int templateIndex = 0;
  Paper paper = Paper::A4;
  AnswerOption answers = AnswerOption::None;
  bool practiceSquares = false;
  // Helps in the practice squares, both off unless asked for: a dotted
  // cross in every square, and the kanji to practise as models to trace.
  bool guideLines = false;
  bool models = false;
  // Templates 2 to 8: the answer page as the worksheet itself with each
  // answer in red in its box, a key to mark with; off, a bare list.
  bool filledAnswers = false;
  // Templates 2 to 8: each answer box carries its question's number.
  bool boxNumbers = false;
  // The font last chosen with the font command; empty until then.
  QString chosenFontName;
  PrinterFont printerFont;
  // From the printer dialog (or the command line): each document this often,
  // 1 portrait or 2 landscape.
  int copies = 1;
  int orientation = 1;
};

}  // namespace quillet
