/*
 * Colours each kanji without ruby above the grade in every block Qt asks to highlight. It
 * recomputes the whole document when the grade changes.
 */
#include "app/grade/GradeHighlighter.h"

#include "app/grade/GradeChoice.h"
#include "sets/GradeCheck.h"

namespace quillet {

GradeHighlighter::GradeHighlighter(QTextDocument* document, GradeChoice* choice)
    : QSyntaxHighlighter(document), choice_(choice) {
  connect(choice, &GradeChoice::gradeChanged, this, &QSyntaxHighlighter::rehighlight);
}

void GradeHighlighter::highlightBlock(const QString& text) {
  const std::vector<UnlearnedKanji> found = unlearnedKanjiWithoutRuby(text, choice_->grade());
  if (found.empty()) return;
  QTextCharFormat marked;
  marked.setBackground(kUnlearnedKanjiBackground);
  // The check counts code points; the block is UTF-16.
  int codePoint = 0;
  size_t next = 0;
  // Walks UTF-16 units while counting code points. For "𠮟a" with a match at code point 1, i jumps
  // from 0 to 2, so 'a' is coloured. Matches are consumed in order, so they must come sorted by
  // lineIndex.
  for (int i = 0; i < text.size() && next < found.size(); ++codePoint) {
    // A high surrogate at the end of the block, with no partner, counts as one unit.
    const int width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    if (found[next].lineIndex == codePoint) {
      setFormat(i, width, marked);
      ++next;
    }
    i += width;
  }
}

}  // namespace quillet
