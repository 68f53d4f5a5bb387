#pragma once
// Ruby and side lines written into an exercise line, in the notation of
// Japanese plain-text publishing:
//   ｜親文字《るび》     ruby on the text from the bar ("|" too) to "《"
//   漢字《かんじ》       ruby on the run of kanji just before "《"
//   ［＃傍線］駅［＃傍線終わり］   a side line along everything between
// Anything that does not form a complete mark stays in the text as typed.

#include "print/Document.h"

#include <QString>
#include <vector>

namespace quillet {

struct MarkedText {
  QString text;                 // what is printed, the marks taken out
  std::vector<TextMark> marks;  // in code points of text, in the order written
  // For each code point of text, its place among the line's code points: what
  // lets a command that reads the printed text write into the line.
  std::vector<int> sourceIndex;
};

MarkedText parseTextMarks(const QString& line);

// The line as it is printed, without its marks: "｜漢字《かんじ》テスト" is
// "漢字テスト". For where a line is named rather than drawn (a PDF's title).
QString textWithoutMarks(const QString& line);

// Whether c belongs to the run that an unbarred ruby covers: ideographs,
// 々, 〆 and ヶ.
bool isRubyBaseCharacter(char32_t c);

}  // namespace quillet
