#include "sets/GradeCheck.h"

#include "data/GradeTable.h"
#include "data/KanjiDataFile.h"
#include "layouts/TextMarks.h"

namespace quillet {

std::vector<UnlearnedKanji> unlearnedKanjiWithoutRuby(const QString& line, int grade) {
  std::vector<UnlearnedKanji> found;
  if (grade < kFirstGrade) return found;
  const MarkedText marked = parseTextMarks(line);
  const QList<uint> text = marked.text.toUcs4();
  std::vector<bool> hasRuby(size_t(text.size()), false);
  for (const TextMark& mark : marked.marks)
    if (mark.kind == TextMark::Ruby)
      for (int i = mark.start; i < mark.end; ++i) hasRuby[size_t(i)] = true;
  for (int i = 0; i < int(text.size()); ++i) {
    const char32_t c = text[i];
    if (hasRuby[size_t(i)] || !isUnlearned(c, grade)) continue;
    found.push_back({c, gradeOf(c).value_or(kBeyondTheTable), i, marked.sourceIndex[size_t(i)]});
  }
  return found;
}

QString setItemName(int lineNumber) {
  if (lineNumber == 1) return QStringLiteral("タイトル");
  if (lineNumber <= kHeaderLines || lineNumber > kLinesPerSheet) return QStringLiteral("%1 行目").arg(lineNumber);
  const int question = lineNumber - kHeaderLines;
  return question <= kQuestionCount ? QStringLiteral("問 %1").arg(question)
                                    : QStringLiteral("答え %1").arg(question - kQuestionCount);
}

QString gradeNote(char32_t kanji, int grade) {
  const QString character = QString::fromUcs4(&kanji, 1);
  if (grade > kLastGrade) return QStringLiteral("「%1」は小学校では習わない").arg(character);
  return QStringLiteral("「%1」は %2 年").arg(character).arg(grade);
}

}  // namespace quillet
