#pragma once
// Everything a print job reads from the window that starts it, as one plain
// value. The main window and the command line fill it; the job never looks
// at widgets.

#include "print/Paper.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillet {

// The four answer options, one of which is always chosen.
enum class AnswerOption {
  None,         // 印刷しない
  Print,        // 印刷する
  ReadingTest,  // 「漢字の読みテスト」として印刷
  ReadWrite,    // 「読み書き練習用紙」として印刷
};

inline constexpr int kTemplateCount = 9;

struct PrintSettings {
  int templateIndex = 0;
  Paper paper = Paper::A4;
  AnswerOption answers = AnswerOption::None;
  bool practiceSquares = false;
  // The folder whose "quil.da1" is printed...
  QString dataFolder;
  // ...unless the working copy is given here (the command line keeps it in memory).
  std::optional<QByteArray> workingCopy;
  // The font last chosen with the font command; empty until then.
  QString chosenFontName;
};

}  // namespace quillet
