#include "data/DataLoad.h"

#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "data/WorkingCopyPlace.h"

#include <QFile>

namespace quillet {
namespace {

bool loadOnce(const QString& folder, LoadResult* result) {
  KanjiDataFile data;
  if (!readKanjiDataFile(result->fullPath, &data, &result->error)) return false;
  if (!writeWorkingCopy(folder, data.workingCopyBytes(), &result->error)) return false;
  result->exercise = Exercise::fromDataFile(data, result->fullPath);
  result->displayText = result->exercise.displayText();
  result->encoding = data.encoding;
  const QList<UnreadablePlace>& places = result->exercise.unreadablePlaces();
  result->warning = places.isEmpty() ? QString()
                                     : unreadablePlacesMessage(displayFileName(result->fileName), places);
  return true;
}

}  // namespace

LoadResult loadDataFile(const QString& folder, const QString& fileName) {
  // A leftover scratch file from an interrupted shuffle is of no use now;
  // failing to remove it does not stop the load.
  QFile::remove(fullPath(folder, QString::fromLatin1(kShuffleScratchName)));

  LoadResult result;
  result.fullPath = fullPath(folder, fileName);
  result.fileName = fileName;
  result.ok = loadOnce(folder, &result) || loadOnce(folder, &result);
  if (result.ok) result.error.clear();
  return result;
}

}  // namespace quillet
