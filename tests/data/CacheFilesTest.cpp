// The checksum and the seal of the user's cache files: a whole file checks,
// and any damage, cut, foreign format or other source does not.

#include "data/CacheChecksum.h"
#include "data/CacheSeal.h"
#include "data/UserCache.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray sampleBody() {
  QByteArray body;
  for (int i = 0; i < 5000; ++i) body += char((i * 7919) % 251);
  return body;
}

TEST(CacheChecksum, IsTheXxHash64OfTheBytesHoweverTheyArrive) {
  // The published values of the scheme, seed 0.
  EXPECT_EQ(cacheChecksumOf(""), 0xEF46DB3751D8E999ull);
  EXPECT_EQ(cacheChecksumOf("abc"), 0x44BC2CF5AD770999ull);
  const QByteArray body = sampleBody();
  const std::uint64_t whole = cacheChecksumOf(body);
  for (const qsizetype piece : {1, 3, 31, 32, 33, 64, 1000}) {
    CacheChecksum checksum;
    for (qsizetype at = 0; at < body.size(); at += piece) checksum.add(QByteArrayView(body).sliced(at, std::min(piece, body.size() - at)));
    EXPECT_EQ(checksum.value(), whole) << "in pieces of " << piece;
  }
  for (const qsizetype at : {0, 31, 32, 2500, 4999}) {
    QByteArray changed = body;
    changed[at] = char(changed[at] ^ 0x01);
    EXPECT_NE(cacheChecksumOf(changed), whole) << "a bit changed at " << at;
  }
}

TEST(CacheSeal, OnlyTheWholeFileOfItsFormatAndSourceChecks) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("copy.ttf")));
  const QByteArray body = sampleBody();
  const QByteArray sealed = sealedCacheBytes(body, "format 1", "font.ttf 0 1700000000 42");
  ASSERT_TRUE(sealed.startsWith(body)) << "the body is left as it is, for the library that reads it";
  writeAll(QString::fromUtf8(path), sealed);
  EXPECT_TRUE(isSealedCacheFile(path, "format 1", "font.ttf 0 1700000000 42"));
  EXPECT_FALSE(isSealedCacheFile(path, "format 2", "font.ttf 0 1700000000 42")) << "a format that is not this one";
  EXPECT_FALSE(isSealedCacheFile(path, "format 1", "font.ttf 0 1700000001 42")) << "made from the font as it was";

  QByteArray zeroed = sealed;
  zeroed.replace(1000, 2000, QByteArray(2000, '\0'));
  QByteArray sealChanged = sealed;
  sealChanged[sealed.size() - 20] = char(sealChanged[sealed.size() - 20] ^ 0x40);
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"the right size, part of it zeroed", zeroed},
      {"cut off", sealed.left(sealed.size() / 2)},
      {"cut off by a byte", sealed.chopped(1)},
      {"a byte more", sealed + 'x'},
      {"its seal changed", sealChanged},
      {"no seal", body},
      {"empty", QByteArray()},
      {"another body under this seal", sampleBody().replace(0, 1, "Z") + sealed.right(48)},
  };
  for (const auto& c : cases) {
    writeAll(QString::fromUtf8(path), c.bytes);
    EXPECT_FALSE(isSealedCacheFile(path, "format 1", "font.ttf 0 1700000000 42")) << c.what;
  }
  EXPECT_FALSE(isSealedCacheFile("/dev/zero", "format 1", "x")) << "no device is read";
  EXPECT_FALSE(isSealedCacheFile(QFile::encodeName(dir.path()) + "/missing", "format 1", "x"));
}

TEST(UserCache, AWrittenFileIsWholeAndNoTemporaryIsLeft) {
  QTemporaryDir dir;
  const QByteArray before = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
  EXPECT_TRUE(writeCacheFile("sub/file", "bytes"));
  EXPECT_EQ(readCacheFile("sub/file", 100), QByteArray("bytes"));
  EXPECT_TRUE(writeCacheFile("sub/file", "other bytes"));
  EXPECT_EQ(readCacheFile("sub/file", 100), QByteArray("other bytes"));
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("quillet/sub"))).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("file")});
  qputenv("XDG_CACHE_HOME", before);
}

// Copies of a font as it was go when a new one is kept; so do the
// temporary files of a process killed while it wrote, but not those of one
// writing now.
TEST(UserCache, OldCopiesAndAbandonedTemporariesGoAndTheOneKeptStays) {
  QTemporaryDir dir;
  const QByteArray before = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.path()));
  const QString folder = dir.filePath(QStringLiteral("quillet/fonts"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* name : {"a-new.ttf", "a-old.ttf", "a-new.ttf.Writ3n", "a-new.ttf.Ab4ndn", "b-other.ttf"})
    writeAll(folder + QLatin1Char('/') + QLatin1String(name), "x");
  const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder + QStringLiteral("/a-new.ttf.Ab4ndn")).constData(), past, 0), 0);
  removeCacheFiles("fonts", "a-", "a-new.ttf");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({QStringLiteral("a-new.ttf"), QStringLiteral("a-new.ttf.Writ3n"), QStringLiteral("b-other.ttf")}));
  qputenv("XDG_CACHE_HOME", before);
}

}  // namespace
