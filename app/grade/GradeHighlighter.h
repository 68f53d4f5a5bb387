#pragma once
// A coloured background behind the kanji a class has not learned and that
// carry no ruby, in a text box on the screen (never on paper).

#include <QColor>
#include <QSyntaxHighlighter>

namespace quillet {

class GradeChoice;

// The background of a marked kanji.
inline const QColor kUnlearnedKanjiBackground{255, 200, 120};

class GradeHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  // Marks document for choice's grade and follows it.
  GradeHighlighter(QTextDocument* document, GradeChoice* choice);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  GradeChoice* choice_;
};

}  // namespace quillet
