#include "data/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

QString cannotWriteMessage(const QString& path, const QString& reason) {
  return QStringLiteral("「%1」に書き込めません（%2）。").arg(path, reason);
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
  const QFileInfo target(path);
  QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                      QStringLiteral(".XXXXXX"));
  if (!temp.open()) {
    if (error) *error = cannotWriteMessage(path, temp.errorString());
    return false;
  }
  // Keep the mode of a file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat existing {};
  mode_t mode;
  if (::lstat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  const int fd = temp.handle();
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      if (error) *error = cannotWriteMessage(path, systemError(errno));
      return false;  // QTemporaryFile removes the partial file
    }
    done += n;
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    if (error) *error = cannotWriteMessage(path, systemError(errno));
    return false;
  }
  const QByteArray tempName = QFile::encodeName(temp.fileName());
  temp.close();
  if (::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
    const int code = errno;
    if (error) *error = cannotWriteMessage(path, systemError(code));
    return false;
  }
  temp.setAutoRemove(false);
  return true;
}

bool readSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error) {
  QFile file(path);
  const QFileInfo info(path);
  if (!info.exists()) {
    if (error) *error = QStringLiteral("「%1」が見つかりません。").arg(path);
    return false;
  }
  if (info.isDir()) {
    if (error) *error = QStringLiteral("「%1」はフォルダです。").arg(path);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("「%1」を読み込めません（%2）。").arg(path, file.errorString());
    return false;
  }
  // Read one byte past the limit so that growing or special files are caught too.
  QByteArray data = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = QStringLiteral("「%1」を読み込めません（%2）。").arg(path, file.errorString());
    return false;
  }
  if (data.size() > maxBytes) {
    if (error)
      *error = QStringLiteral("「%1」は大きすぎます（%2 バイトまで）。漢字データのファイルを選んで下さい。")
                   .arg(path)
                   .arg(maxBytes);
    return false;
  }
  *bytes = std::move(data);
  return true;
}

}  // namespace quillet
