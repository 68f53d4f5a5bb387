#pragma once
// Which kanji of an exercise set a class has not learned yet and that carry
// no ruby: what `quillet-set check` lists and the window marks.

#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

struct UnlearnedKanji {
  char32_t kanji = 0;
  int grade = 0;      // 1–6, or kBeyondTheTable for a kanji outside the table
  int textIndex = 0;  // code point of the printed text (the marks taken out)
  int lineIndex = 0;  // code point of the line as written
};

// The kanji of one line (as written, with its marks) that a class in grade has
// not learned and that no ruby covers, in order. None for grade 0.
std::vector<UnlearnedKanji> unlearnedKanjiWithoutRuby(const QString& line, int grade);

// What a line of a set is: タイトル, 2 行目, 3 行目, 問 1 … 問 10, 答え 1 … 答え 10,
// and "24 行目" past the set.
QString setItemName(int lineNumber);

// 「駅」は 3 年 / 「鬱」は小学校では習わない
QString gradeNote(char32_t kanji, int grade);

}  // namespace quillet
