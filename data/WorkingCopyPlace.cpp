#include "data/WorkingCopyPlace.h"

#include "data/AtomicFile.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/SystemErrors.h"
#include "data/UserFolders.h"

#include <QCryptographicHash>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

// A folder that takes no new file: read-only, or not the user's to write.
bool cannotTakeFiles(const QString& folder) {
  return ::access(encodeFileName(folder).constData(), W_OK | X_OK) != 0 && errno != ENOENT;
}

}  // namespace

QString stateWorkingCopyFolder(const QString& folder) {
  const QByteArray home = userFolder("XDG_STATE_HOME", ".local/state");
  if (home.isEmpty()) return {};
  // The same folder reached by another name (a link, "..") shares one copy.
  char resolved[PATH_MAX];
  const QByteArray name = encodeFileName(folder);
  const QByteArray canonical = ::realpath(name.constData(), resolved) ? QByteArray(resolved) : name;
  const QByteArray hash = QCryptographicHash::hash(canonical, QCryptographicHash::Sha256).toHex().left(32);
  return decodeFileName(home + '/' + hash);
}

QString workingCopyPath(const QString& folder) {
  const QString beside = fullPath(folder, QString::fromLatin1(kWorkingCopyName));
  struct stat info {};
  if (!cannotTakeFiles(folder) || ::lstat(encodeFileName(beside).constData(), &info) == 0) return beside;
  const QString state = stateWorkingCopyFolder(folder);
  return state.isEmpty() ? beside : fullPath(state, QString::fromLatin1(kWorkingCopyName));
}

bool writeWorkingCopy(const QString& folder, const QByteArray& bytes, QString* error) {
  const QString beside = fullPath(folder, QString::fromLatin1(kWorkingCopyName));
  if (!cannotTakeFiles(folder)) return writeFileAtomically(beside, bytes, error);
  const int besideError = errno;
  const QString state = stateWorkingCopyFolder(folder);
  auto neither = [&](const QString& reason) {
    if (error)
      *error = QStringLiteral("作業用ファイル（%1）を、データのフォルダ「%2」にも、「%3」にも書き込めません（%4）。")
                   .arg(QString::fromLatin1(kWorkingCopyName), displayFileName(folder),
                        state.isEmpty() ? QStringLiteral("ユーザーの状態フォルダ（HOME がありません）")
                                        : displayFileName(state),
                        reason);
    return false;
  };
  if (state.isEmpty()) return neither(systemErrorText(besideError));
  if (!makeUserFolders(encodeFileName(state))) return neither(systemErrorText(errno));
  QString stateError;
  if (!writeFileAtomically(fullPath(state, QString::fromLatin1(kWorkingCopyName)), bytes, &stateError))
    return neither(stateError);
  return true;
}

}  // namespace quillet
