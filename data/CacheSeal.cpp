#include "data/CacheSeal.h"

#include "data/CacheChecksum.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace quillet {
namespace {

constexpr char kMagic[] = "QLSEAL01";  // eight bytes, and the seal's own version
constexpr int kFields = 5;             // magic, format, source, length, checksum
constexpr qsizetype kSealBytes = 8 * (kFields + 1);  // and the seal's checksum

void appendNumber(QByteArray& out, std::uint64_t n) {
  for (int i = 0; i < 8; ++i) out += char((n >> (8 * i)) & 0xFF);
}

QByteArray sealOf(std::uint64_t length, std::uint64_t checksum, const QByteArray& format, const QByteArray& source) {
  QByteArray seal(kMagic, 8);
  appendNumber(seal, cacheChecksumOf(format));
  appendNumber(seal, cacheChecksumOf(source));
  appendNumber(seal, length);
  appendNumber(seal, checksum);
  appendNumber(seal, cacheChecksumOf(seal));
  return seal;
}

bool readWhole(int fd, char* into, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::read(fd, into, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= n;
  }
  return true;
}

}  // namespace

QByteArray sealedCacheBytes(const QByteArray& body, const QByteArray& format, const QByteArray& source) {
  return body + sealOf(std::uint64_t(body.size()), cacheChecksumOf(body), format, source);
}

bool isSealedCacheFile(const QByteArray& path, const QByteArray& format, const QByteArray& source) {
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kSealBytes;
  const qsizetype bodySize = ok ? qsizetype(info.st_size) - kSealBytes : 0;
  CacheChecksum checksum;
  QByteArray piece(qsizetype(1) << 16, Qt::Uninitialized);
  for (qsizetype done = 0; ok && done < bodySize;) {
    const qsizetype size = std::min(piece.size(), bodySize - done);
    ok = readWhole(fd, piece.data(), size);
    if (ok) checksum.add(QByteArrayView(piece.constData(), size));
    done += size;
  }
  QByteArray seal(kSealBytes, Qt::Uninitialized);
  ok = ok && readWhole(fd, seal.data(), kSealBytes);
  ::close(fd);
  return ok && seal == sealOf(std::uint64_t(bodySize), checksum.value(), format, source);
}

}  // namespace quillet
