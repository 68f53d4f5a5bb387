#include "data/DataDelete.h"

#include "data/FilePaths.h"

#include <QFile>
#include <QFileInfo>

namespace quillet {

bool deleteDataFile(const QString& folder, const QString& fileName, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (fileName.isEmpty()) return fail(QStringLiteral("ファイル名がありません。"));
  const QString path = fullPath(folder, fileName);
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink())
    return fail(QStringLiteral("「%1」が見つかりません。").arg(path));
  if (info.isDir() && !info.isSymLink()) return fail(QStringLiteral("「%1」はフォルダです。").arg(path));
  QFile file(path);
  if (!file.remove()) return fail(QStringLiteral("「%1」を削除できません（%2）。").arg(path, file.errorString()));
  return true;
}

}  // namespace quillet
