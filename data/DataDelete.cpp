#include "data/DataDelete.h"

#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/SystemErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

bool deleteDataFile(const QString& folder, const QString& fileName, QString* error) {
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (fileName.isEmpty()) return fail(QStringLiteral("ファイル名がありません。"));
  const QString path = fullPath(folder, fileName);
  const QString shown = displayFileName(path);
  // On the name's own bytes, so a file named in Shift_JIS can be deleted too.
  const QByteArray name = encodeFileName(path);
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) return fail(QStringLiteral("「%1」が見つかりません。").arg(shown));
  if (S_ISDIR(info.st_mode)) return fail(QStringLiteral("「%1」はフォルダです。").arg(shown));
  if (::unlink(name.constData()) != 0)
    return fail(QStringLiteral("「%1」を削除できません（%2）。").arg(shown, systemErrorText(errno)));
  return true;
}

}  // namespace quillet
