#include "cli/StagedFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

QString cannotWrite(const QString& path, const QString& why) {
  return QStringLiteral("「%1」に書き込めません（%2）。").arg(path, why);
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A replaced file keeps its mode; a new one gets the usual 0666 & ~umask.
mode_t modeFor(const QString& path) {
  struct stat existing {};
  if (::lstat(QFile::encodeName(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
    return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool StagedFiles::stage(const QString& path, const QByteArray& bytes, QString* error) {
  const QFileInfo target(path);
  if (target.isDir()) {
    *error = cannotWrite(path, QStringLiteral("同じ名前のフォルダがあります"));
    return false;
  }
  auto temp = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                               QStringLiteral(".XXXXXX"));
  if (!temp->open()) {
    *error = cannotWrite(path, temp->errorString());
    return false;
  }
  const int fd = temp->handle();
  qint64 done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      *error = cannotWrite(path, systemError());
      return false;
    }
    done += n;
  }
  if (::fchmod(fd, modeFor(path)) != 0 || ::fsync(fd) != 0) {
    *error = cannotWrite(path, systemError());
    return false;
  }
  temp->close();
  staged_.push_back({path, std::move(temp)});
  return true;
}

bool StagedFiles::commit(QString* error) {
  for (Staged& file : staged_) {
    if (::rename(QFile::encodeName(file.temp->fileName()).constData(), QFile::encodeName(file.target).constData()) !=
        0) {
      *error = cannotWrite(file.target, systemError());
      return false;
    }
    file.temp->setAutoRemove(false);
  }
  staged_.clear();
  return true;
}

}  // namespace quillet
