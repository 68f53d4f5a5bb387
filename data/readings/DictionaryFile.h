#pragma once
// The dictionaries are read from files other packages install, or that the
// environment names. Only a regular file is read as one: a named pipe would
// block the reader until some writer comes, and a device such as /dev/zero
// has no end, so reading it would fill the memory.

#include <QString>

namespace quillet {

// Opens path for reading without waiting and checks that what was opened is
// a regular file. Returns the descriptor (the caller closes it), or -1 with
// *whyNot saying what the path is instead (「名前付きパイプです」) or why it
// could not be opened.
int openDictionaryFile(const QString& path, QString* whyNot);

// Whether path (links followed) is a regular file, for a dictionary a
// library opens itself; *whyNot as above. A missing file is one too: it
// is for the library to say what it misses.
bool isRegularOrMissing(const QString& path, QString* whyNot);

}  // namespace quillet
