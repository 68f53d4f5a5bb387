#include "data/WorkingCopyReader.h"

#include "data/AtomicFile.h"
#include "data/Cp932.h"
#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "data/TextLines.h"

namespace quillet {

WorkingCopyReader::WorkingCopyReader(QByteArray bytes) : lines_(splitLines(bytes)) {}

bool WorkingCopyReader::open(const QString& folder, WorkingCopyReader* reader, QString* error) {
  QByteArray bytes;
  // The working copy is the data plus one line end; allow for it.
  if (!readSmallFile(fullPath(folder, QString::fromLatin1(kWorkingCopyName)),
                     kMaxDataFileBytes + 4096, &bytes, error))
    return false;
  *reader = WorkingCopyReader(std::move(bytes));
  return true;
}

QString WorkingCopyReader::nextLine() {
  if (next_ >= lines_.size()) throw MissingLineError(next_ + 1);
  return cp932::decode(lines_[next_++]);
}

}  // namespace quillet
