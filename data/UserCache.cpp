#include "data/UserCache.h"

#include "data/Descriptors.h"
#include "data/UserFolders.h"

#include <dirent.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
QByteArray userCacheFolder() { return userFolder("XDG_CACHE_HOME", ".cache"); }

QByteArray cacheFilePath(const QByteArray& name) {
  const QByteArray folder = userCacheFolder();
  return folder.isEmpty() ? QByteArray() : folder + '/' + name;
}

std::optional<QByteArray> readCacheFile(const QByteArray& name, qint64 maxBytes) {
  const QByteArray path = cacheFilePath(name);
  if (path.isEmpty()) return std::nullopt;
  return readFile(path, maxBytes);
}

bool canWriteCacheFolder(const QByteArray& folder) {
  const QByteArray path = cacheFilePath(folder);
  return !path.isEmpty() && makeUserFolders(path) && ::access(path.constData(), W_OK | X_OK) == 0;
}

void removeCacheFiles(const QByteArray& folder, const QByteArray& prefix, const QByteArray& keep) {
  const QByteArray path = cacheFilePath(folder);
  if (path.isEmpty()) return;
  DIR* dir = ::opendir(path.constData());
  if (!dir) return;
  // A temporary file not touched for this long was left by a process that
  // was killed while it wrote; a live one writes a copy in seconds.
  constexpr std::int64_t kAbandonedAfterNs = std::int64_t(600) * 1000000000;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (!name.startsWith(prefix) || name == keep) continue;
    const QByteArray file = path + '/' + name;
    // Another process's copy still being written has one more dot
    // (writeCacheFile's temporary name); it is left to finish.
    const bool temporary = name.count('.') > keep.count('.');
    if (temporary && nowNs - stampOf(file).modifiedNs < kAbandonedAfterNs) continue;
    ::unlink(file.constData());
  }
  ::closedir(dir);
}

std::optional<QByteArray> readFile(const QByteArray& path, qint64 maxBytes) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  QByteArray bytes;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes;
  if (ok) {
    bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
    while (ok && done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ok = false;  // shorter than it said: being replaced, or damaged
      else done += n;
    }
  }
  ::close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool writeCacheFile(const QByteArray& name, const QByteArray& bytes) {
  const QByteArray path = cacheFilePath(name);
  if (path.isEmpty()) return false;
  if (!makeUserFolders(path.left(path.lastIndexOf('/')))) return false;
  QByteArray tempName = path + ".XXXXXX";
  const int fd = ::mkstemp(tempName.data());
  if (fd < 0) return false;
  bool ok = writeToDescriptor(fd, bytes) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(tempName.constData(), path.constData()) == 0;
  if (!ok) {
    ::unlink(tempName.constData());
    return false;
  }
  // The rename itself reaches the disk with its folder.
  const QByteArray folder = path.left(path.lastIndexOf('/'));
  if (const int folderFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

FileStamp stampOf(const QByteArray& path) {
  struct stat info {};
  if (::stat(path.constData(), &info) != 0) return {};
  FileStamp stamp;
  stamp.exists = true;
  stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.size = std::int64_t(info.st_size);
  stamp.inode = std::uint64_t(info.st_ino);
  return stamp;
}

}  // namespace quillet
