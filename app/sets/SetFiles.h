#pragma once
// Files the set-making dialogs read and write: the kanji a folder's sets
// already use, a name not yet taken, and writing a new set without ever
// replacing a file.

#include "data/TextEncoding.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace quillet {

// The kanji of every exercise file (*.dat, *.txt) in folder. A folder of
// thousands of files is read only up to a bound: this marks, it does not check.
QSet<char32_t> kanjiUsedInFolder(const QString& folder);

// name in folder, or name-2, name-3, … before its extension when taken.
QString freeFileName(const QString& folder, const QString& name);

// Writes lines as a new file; refuses (with a message naming it) a name that
// is taken or has no .dat or .txt ending, and never replaces a file.
bool writeNewSet(const QString& folder, const QString& fileName, const QStringList& lines, TextEncoding encoding,
                 QString* error);

}  // namespace quillet
