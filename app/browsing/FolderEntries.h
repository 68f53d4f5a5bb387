#pragma once
// Reading a folder's entries quickly: one pass over the directory, the
// entry type taken from the directory itself where the file system gives
// it, so a folder of 100,000 files is read in a few tens of milliseconds.

#include <QString>
#include <QStringList>

namespace quillet {

enum class EntryKind { File, Folder };

// The names of the entries of folder of the given kind, kept byte for byte
// (see data/FileNameBytes.h) so that any of them can be opened (symbolic links
// count as what they point to), hidden names (".name") left out, sorted by
// name: letter case ignored first, then exact. Empty when folder cannot be
// read.
QStringList folderEntries(const QString& folder, EntryKind kind);

// Sorts names the way the lists show them.
void sortNames(QStringList& names);

// True when name matches one of the wildcard patterns ("*.dat;*.txt"),
// letter case ignored.
class NamePatterns {
 public:
  explicit NamePatterns(const QString& patterns);
  bool matches(const QString& name) const;

 private:
  QStringList suffixes_;        // "*.dat" kept as ".dat": the common case
  QStringList otherPatterns_;   // anything else, matched as wildcards
};

}  // namespace quillet
