#include "data/JobLock.h"

#include "data/FileNameBytes.h"
#include "data/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

QByteArray JobLock::lockPathFor(const QByteArray& firstOutput) {
  const qsizetype slash = firstOutput.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : firstOutput.left(slash);
  return folder + "/." + firstOutput.mid(slash + 1) + ".lock";
}

void JobLock::refuse(int errorNumber) {
  struct stat info {};
  const bool stands = ::lstat(path_.constData(), &info) == 0;
  const QString what = !stands                ? systemErrorText(errorNumber)
                       : S_ISLNK(info.st_mode) ? QStringLiteral("シンボリックリンクです")
                       : S_ISDIR(info.st_mode) ? QStringLiteral("フォルダです")
                       : S_ISREG(info.st_mode) ? systemErrorText(errorNumber)
                                               : QStringLiteral("普通のファイルではありません");
  refusal_ = QStringLiteral("印刷を一つずつ書き出すための鍵のファイル「%1」を使えません（%2）。"
                            "何も書き込んでいません。このファイルを取り除いてから、もう一度実行して下さい。")
                 .arg(displayFileName(decodeFileName(path_)), what);
}

JobLock::JobLock(const QByteArray& firstOutput) : path_(lockPathFor(firstOutput)) {
  // The holder removes the lock file when it is done, so a job that waited
  // may wake up holding a file no longer at the path, while a third job
  // locks a new one there. It then tries again on the file now at the path.
  for (;;) {
    const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
      if (errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOENT) refuse(errno);
      return;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      refuse(S_ISDIR(opened.st_mode) ? EISDIR : EINVAL);
      return;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    struct stat held {}, atPath {};
    if (locked == 0 && ::fstat(fd, &held) == 0 && ::lstat(path_.constData(), &atPath) == 0 &&
        held.st_dev == atPath.st_dev && held.st_ino == atPath.st_ino) {
      fd_ = fd;
      return;
    }
    ::close(fd);
    if (locked != 0) return;  // no locks on this file system
  }
}

JobLock::~JobLock() {
  if (fd_ < 0) return;
  ::unlink(path_.constData());
  ::close(fd_);
}

}  // namespace quillet
