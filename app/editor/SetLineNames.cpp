/*
 * Names the lines of an exercise set by number and measures a text against kLinesPerSheet.
 * editorLines makes sure a final line break opens no extra line. setShapeProblem builds its
 * message from setLineName, so the message and the margin name lines alike.
 */
#include "app/editor/SetLineNames.h"

#include "data/KanjiDataFile.h"

namespace quillet {

QString setLineName(int lineNumber) {
  if (lineNumber == 1) return QStringLiteral("タイトル");
  if (lineNumber == 2) return QStringLiteral("日付");
  if (lineNumber == 3) return QStringLiteral("指示");
  // Question numbers count from 1 after the header: line kHeaderLines + 1 gives 問1.
  if (lineNumber <= kHeaderLines + kQuestionCount) return QStringLiteral("問%1").arg(lineNumber - kHeaderLines);
  if (lineNumber <= kLinesPerSheet) return QStringLiteral("答%1").arg(lineNumber - kHeaderLines - kQuestionCount);
  return QString::number(lineNumber);
}

QStringList editorLines(const QString& text) {
  QStringList lines = text.split(u'\n');
  // "a\nb\n" gives two lines, "\n" gives one empty line, and "" stays one empty line.
  if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

QString setShapeProblem(const QString& text) {
  const int count = int(editorLines(text).size());
  if (count == kLinesPerSheet) return {};
  QStringList names;
  if (count < kLinesPerSheet) {
    for (int line = count + 1; line <= kLinesPerSheet; ++line) names << setLineName(line);
    // Names every line from count + 1 to kLinesPerSheet, joined by 、.
    return QStringLiteral("このデータは %1 行で、%2 の行がありません。").arg(count).arg(names.join(u'、'));
  }
  // Gives the first line that will not be printed and how many lines lie past the set.
  return QStringLiteral("このデータは %1 行です。%2 行目から後の %3 行は印刷されません。")
      .arg(count).arg(kLinesPerSheet + 1).arg(count - kLinesPerSheet);
}

}  // namespace quillet
