#include "data/AtomicFile.h"

#include "data/Descriptors.h"
#include "data/FileKinds.h"
#include "data/FileNameBytes.h"
#include "data/SystemErrors.h"

#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

QString systemError(int code) { return systemErrorText(code); }

QString cannotWrite(const QString& path, const QString& why) {
  return cannotWriteMessage(displayFileName(path), why);
}

}  // namespace

QString cannotWriteMessage(const QString& path, const QString& reason) {
  return QStringLiteral("「%1」に書き込めません（%2）。").arg(path, reason);
}

QString nameTakenMessage(const QString& path) {
  return QStringLiteral("「%1」はもうあります。").arg(displayFileName(path));
}

namespace {

// Moves the finished temporary file to path only when no file is there, in
// one step: renameat2 where the file system knows it, else a hard link
// (which fails on an existing name too; some network shares know no
// RENAME_NOREPLACE) and the temporary removed.
int moveIntoFreeName(const QByteArray& temporary, const QByteArray& path) {
  if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  if (::link(temporary.constData(), path.constData()) != 0) return errno;
  ::unlink(temporary.constData());
  return 0;
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error, ExistingFile atTarget) {
  const QFileInfo target(path);
  // Made with mkstemp on the name's own bytes: QTemporaryFile would pass the
  // folder through QFile::encodeName, which loses bytes that are not UTF-8.
  QByteArray tempName = encodeFileName(target.absolutePath() + QStringLiteral("/.") +
                                       target.fileName() + QStringLiteral(".XXXXXX"));
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) {
    if (error) *error = cannotWrite(path, systemError(errno));
    return false;
  }
  struct TempGuard {
    int fd;
    QByteArray name;
    bool keep = false;
    ~TempGuard() {
      if (fd >= 0) ::close(fd);
      if (!keep) ::unlink(name.constData());
    }
  } temp{fd, tempName};
  // Keep the mode of a file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat existing {};
  mode_t mode;
  if (::lstat(encodeFileName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (!writeToDescriptor(fd, bytes)) {
    if (error) *error = cannotWrite(path, systemError(errno));
    return false;  // the guard removes the partial file
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
    if (error) *error = cannotWrite(path, systemError(errno));
    return false;
  }
  if (::close(fd) != 0) {
    temp.fd = -1;
    if (error) *error = cannotWrite(path, systemError(errno));
    return false;
  }
  temp.fd = -1;
  if (atTarget == ExistingFile::Keep) {
    if (const int failure = moveIntoFreeName(tempName, encodeFileName(path)); failure != 0) {
      if (error) *error = failure == EEXIST ? nameTakenMessage(path) : cannotWrite(path, systemError(failure));
      return false;
    }
  } else if (::rename(tempName.constData(), encodeFileName(path).constData()) != 0) {
    if (error) *error = cannotWrite(path, systemError(errno));
    return false;
  }
  temp.keep = true;
  return true;
}

bool moveWithoutReplacing(const QString& from, const QString& to, bool* taken, QString* error) {
  if (taken) *taken = false;
  if (const int failure = moveIntoFreeName(encodeFileName(from), encodeFileName(to)); failure != 0) {
    if (taken) *taken = failure == EEXIST;
    if (error) *error = failure == EEXIST ? nameTakenMessage(to) : cannotWrite(to, systemError(failure));
    return false;
  }
  return true;
}

bool readSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error) {
  const QString shown = displayFileName(path);
  const QByteArray name = encodeFileName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) {
    if (error)
      *error = errno == ENOENT ? QStringLiteral("「%1」が見つかりません。").arg(shown)
                               : QStringLiteral("「%1」を読み込めません（%2）。").arg(shown, systemError(errno));
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    if (error) *error = QStringLiteral("「%1」はフォルダです。").arg(shown);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    if (error) *error = notARegularFileMessage(shown, info.st_mode);
    return false;
  }
  // Opened on the name's own bytes (see FileNameBytes.h), without waiting:
  // the name may have become a pipe since it was looked at, and what was
  // opened is looked at again before a byte is read.
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = QStringLiteral("「%1」を読み込めません（%2）。").arg(shown, systemError(errno));
    return false;
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    if (error) *error = notARegularFileMessage(shown, opened.st_mode);
    return false;
  }
  // Read one byte past the limit so that growing or special files are caught too.
  QByteArray data(qsizetype(std::min<qint64>(maxBytes + 1, opened.st_size > 0 ? opened.st_size + 1 : 4096)),
                  Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == data.size()) {
      if (got > maxBytes) break;
      data.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(data.size()) * 2)));
    }
    const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int code = errno;
      ::close(fd);
      if (error) *error = QStringLiteral("「%1」を読み込めません（%2）。").arg(shown, systemError(code));
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  data.truncate(got);
  if (data.size() > maxBytes) {
    if (error)
      *error = QStringLiteral("「%1」は大きすぎます（%2 バイトまで）。漢字データのファイルを選んで下さい。")
                   .arg(shown)
                   .arg(maxBytes);
    return false;
  }
  *bytes = std::move(data);
  return true;
}

}  // namespace quillet
