#pragma once
// The table of contents of a help file (its .hhc file): nested entries,
// each a title and the page it opens.

#include <QList>
#include <QString>

namespace quillet {

struct HelpTopic {
  QString name;
  QString page;  // path within the help file, "/templates.html#t2"; may be empty
  QList<HelpTopic> children;
};

// Reads the nested lists of the contents file. Unknown markup is skipped;
// a damaged file gives what could be read.
QList<HelpTopic> parseHelpContents(const QString& html);

}  // namespace quillet
