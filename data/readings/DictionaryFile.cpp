#include "data/readings/DictionaryFile.h"

#include "data/FileKinds.h"
#include "data/SystemErrors.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

QString notRegularReason(mode_t mode) { return fileKindName(mode) + QStringLiteral("です"); }

}  // namespace

int openDictionaryFile(const QString& path, QString* whyNot) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    *whyNot = systemErrorText(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *whyNot = notRegularReason(info.st_mode);
    ::close(fd);
    return -1;
  }
  // Reads of a regular file never wait; the descriptor goes back to blocking
  // for libraries that do not expect EAGAIN.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool isRegularOrMissing(const QString& path, QString* whyNot) {
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return true;
  if (S_ISREG(info.st_mode)) return true;
  *whyNot = notRegularReason(info.st_mode);
  return false;
}

}  // namespace quillet
