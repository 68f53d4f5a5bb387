// The readings of KANJIDIC2 kept in the user cache: built on the first load,
// read on the next, built again when the source file changes or the cache
// file is damaged, and the same readings whichever way they come.

#include "data/UserCache.h"
#include "data/readings/Kanjidic2.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

using namespace quillet;

namespace {

void writeGzip(const QString& path, const QByteArray& bytes) {
  gzFile file = gzopen(QFile::encodeName(path).constData(), "wb");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, bytes.constData(), unsigned(bytes.size())), int(bytes.size()));
  gzclose(file);
}

QByteArray oneKanji(const char* literal, const char* reading) {
  return QByteArray("<?xml version=\"1.0\"?><kanjidic2><character><literal>") + literal +
         "</literal><reading_meaning><rmgroup><reading r_type=\"ja_on\">" + reading +
         "</reading></rmgroup></reading_meaning></character></kanjidic2>";
}

class Kanjidic2Cache : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(cacheHome_.isValid());
    savedCache_ = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome_.path()));
  }
  void TearDown() override { qputenv("XDG_CACHE_HOME", savedCache_); }
  QString cacheFile() const { return cacheHome_.filePath(QStringLiteral("quillet/readings/kanjidic2.bin")); }

  QTemporaryDir cacheHome_;
  QTemporaryDir sources_;
  QByteArray savedCache_;
};

}  // namespace

TEST_F(Kanjidic2Cache, IsBuiltOnceAndBuiltAgainWhenTheSourceChangesOrTheCacheIsDamaged) {
  const QString source = sources_.filePath(QStringLiteral("kanjidic2.xml.gz"));
  writeGzip(source, oneKanji("駅", "エキ"));
  QString error;
  Kanjidic2 first;
  ASSERT_TRUE(first.load(source, &error)) << error.toStdString();
  ASSERT_TRUE(QFileInfo::exists(cacheFile()));
  EXPECT_EQ(first.find(U'駅')->readings, QStringList{QStringLiteral("えき")});

  // Read from the cache: the same readings.
  Kanjidic2 cached;
  ASSERT_TRUE(cached.load(source, &error));
  EXPECT_EQ(cached.find(U'駅')->readings, QStringList{QStringLiteral("えき")});

  // A damaged cache is not believed.
  QFile damaged(cacheFile());
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(damaged.size() - 3);
  damaged.write("\xff\xff\xff");
  damaged.close();
  Kanjidic2 afterDamage;
  ASSERT_TRUE(afterDamage.load(source, &error));
  EXPECT_EQ(afterDamage.find(U'駅')->readings, QStringList{QStringLiteral("えき")});
  EXPECT_EQ(afterDamage.find(U'駅')->grade, 0);  // the bytes damaged were its grade

  // Another source (a new package version) is read, not the cache of the old one.
  QFile::remove(source);
  writeGzip(source, oneKanji("橋", "キョウ"));
  Kanjidic2 changed;
  ASSERT_TRUE(changed.load(source, &error));
  EXPECT_EQ(changed.find(U'駅'), nullptr);
  ASSERT_NE(changed.find(U'橋'), nullptr);
  EXPECT_EQ(changed.find(U'橋')->readings, QStringList{QStringLiteral("きょう")});
}
