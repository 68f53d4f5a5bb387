#pragma once
// What is wrong with a composed sheet that still prints: a text too long for
// its place, a character no font has, lines the sheet never reads. Every
// part of the job adds to one list; the preview outlines and names them,
// the window asks before printing, the command line writes them out.

#include <QRectF>
#include <QString>

#include <vector>

namespace quillet {

struct Finding {
  enum Kind {
    TextDoesNotFit,  // condensed as far as it goes and still too long for its place
    TextLeavesPaper,
    RubyLeavesPaper,
    RubyCrossesLine, // a rule or a box edge runs through a ruby
    MissingGlyph,    // drawn as 〓
    UnusedLines,     // lines past the last one any sheet reads
    BlankLine,       // a question or an answer left empty
    NoModels,        // models asked for, and the set has no kanji to model
  };
  Kind kind = TextDoesNotFit;
  QString item;     // what it is about, in the set's terms: "問 3", "タイトル"
  int line = 0;     // the exercise line it comes from; 0 for none
  QString message;  // for the user: 「問 3 が解答欄に重なっています」
  // Where it shows, for the preview's outline: the document and page, and
  // the text's extent in page millimetres. Empty when not on a page.
  int document = -1;
  int page = -1;
  QRectF area;
};

using Findings = std::vector<Finding>;

// The subject of a message about item: "問 3 が", "タイトルが".
QString findingSubject(const QString& item);

// What a text is called in a finding: its exercise line's name ("問 3"),
// or for the sheet's own texts the text itself.
QString findingItem(int line, const QString& text);

// The first finding, and "（ほか 2 件）" after it when there are more.
QString findingsSummary(const Findings& findings);

}  // namespace quillet
