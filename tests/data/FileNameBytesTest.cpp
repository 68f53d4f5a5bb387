// File names that are not UTF-8 (Shift_JIS bytes unzipped from a Windows
// archive) keep their bytes from the folder or the command line to open().

#include "data/Cp932.h"
#include "data/DataLoad.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

const QByteArray kShiftJisName = *cp932::encode(u"漢字テスト.dat");

}  // namespace

TEST(FileNameBytes, EveryNameRoundTripsAndShowsAsTheUserKnowsIt) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString shown;
  };
  const Case cases[] = {
      {"UTF-8", QStringLiteral("かんじ.dat").toUtf8(), QStringLiteral("かんじ.dat")},
      {"Shift_JIS", kShiftJisName, QStringLiteral("漢字テスト.dat")},
      {"a byte in neither", "a\xFF" "b.dat", QStringLiteral("a\\xFFb.dat")},
      {"an overlong form and a cut sequence", "\xC0\x80x\xE3\x81", QStringLiteral("\\xC0\\x80x\\xE3\\x81")},
      {"UTF-8 and stray bytes mixed", "\xE6\xBC\xA2\x80.dat", QStringLiteral("漢\\x80.dat")},
  };
  for (const Case& c : cases) {
    const QString name = decodeFileName(c.bytes);
    EXPECT_EQ(encodeFileName(name), c.bytes) << c.what;
    EXPECT_EQ(displayFileName(name), c.shown) << c.what;
  }
  // Why the program does not use Qt's own pair: it loses the bytes.
  EXPECT_NE(QFile::encodeName(QFile::decodeName(kShiftJisName)), kShiftJisName);
}

TEST(FileNameBytes, AShiftJisNamedFileLoads) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.path()) + '/' + kShiftJisName;
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  const QByteArray bytes = sampleExerciseBytes();
  ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
  ::close(fd);

  KanjiDataFile data;
  QString error;
  ASSERT_TRUE(readKanjiDataFile(decodeFileName(path), &data, &error)) << error.toStdString();
  EXPECT_EQ(data.lines.size(), 23);
  const LoadResult loaded = loadDataFile(dir.path(), decodeFileName(kShiftJisName));
  EXPECT_TRUE(loaded.ok) << loaded.error.toStdString();
  // A missing one is named as the user knows it.
  EXPECT_FALSE(readKanjiDataFile(decodeFileName(path + "x"), &data, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("漢字テスト.datx"))) << error.toStdString();
  // QTemporaryDir's clean-up goes through QFile::encodeName and cannot name it.
  ::unlink(path.constData());
}
