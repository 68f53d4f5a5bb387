#pragma once
// What each line of an exercise set is, as the editor's margin names it, and
// which lines a text in the editor lacks or has too many.

#include <QString>
#include <QStringList>

namespace quillet {

// タイトル, 日付, 指示, 問1 … 問10, 答1 … 答10 for lines 1 to 23; the line's
// number for a line past the set.
QString setLineName(int lineNumber);

// The lines of the editor's text: the break after the last line ends that
// line and opens no new one.
QStringList editorLines(const QString& text);

// Empty when the text has the set's 23 lines; otherwise a sentence that
// names the missing lines or the lines past the set.
QString setShapeProblem(const QString& text);

}  // namespace quillet
