#include "data/WorkingCopyReader.h"

#include "data/AtomicFile.h"
#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"

namespace quillet {

WorkingCopyReader::WorkingCopyReader(QByteArray bytes) {
  // The working copy holds the data file's bytes, so the same rule finds its encoding.
  const KanjiDataFile data = KanjiDataFile::fromBytes(bytes);
  lines_ = data.lines;
  encoding_ = data.encoding;
}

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
  const int number = next_ + 1;
  return decodeLine(lines_[next_++], encoding_, number, nullptr);
}

}  // namespace quillet
