#include "data/FilePaths.h"

#include <QDir>

namespace quillet {

QString fullPath(const QString& folder, const QString& fileName) {
  const QChar separator = QDir::separator();
  if (folder.endsWith(separator) || folder.endsWith(QLatin1Char('/'))) return folder + fileName;
  return folder + separator + fileName;
}

}  // namespace quillet
