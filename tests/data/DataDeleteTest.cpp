#include "data/DataDelete.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class DataDeleteTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return dir.filePath(name); }
  QStringList entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  }
};

}  // namespace

TEST_F(DataDeleteTest, DeletesExactlyTheNamedFile) {
  for (const char* name : {"a.dat", "b.dat", "*.dat", "?.dat", "[ab].dat"}) writeAll(path(QString::fromLatin1(name)), "x");
  QString error;
  ASSERT_TRUE(deleteDataFile(dir.path(), QStringLiteral("*.dat"), &error)) << error.toStdString();
  EXPECT_EQ(entries(), (QStringList{"?.dat", "[ab].dat", "a.dat", "b.dat"}));
  ASSERT_TRUE(deleteDataFile(dir.path(), QStringLiteral("[ab].dat"), &error));
  ASSERT_TRUE(deleteDataFile(dir.path(), QStringLiteral("a.dat"), &error));
  EXPECT_EQ(entries(), (QStringList{"?.dat", "b.dat"}));
}

TEST_F(DataDeleteTest, RefusesWhatIsNotAFileOfThatName) {
  writeAll(path(QStringLiteral("keep.dat")), "x");
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.dat")));
  writeAll(path(QStringLiteral("sub.dat/inside.dat")), "y");
  const QStringList before = entries();
  for (const char* name : {"", "missing.dat", "*.dat", "sub.dat", ".", "..", "KEEP.DAT"}) {
    QString error;
    EXPECT_FALSE(deleteDataFile(dir.path(), QString::fromLatin1(name), &error)) << name;
    EXPECT_FALSE(error.isEmpty()) << name;
    EXPECT_EQ(entries(), before) << name;
  }
  EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("sub.dat/inside.dat"))));
}

TEST_F(DataDeleteTest, SymbolicLinkGoesButNotItsTarget) {
  writeAll(path(QStringLiteral("target.dat")), "precious");
  ASSERT_TRUE(QFile::link(path(QStringLiteral("target.dat")), path(QStringLiteral("link.dat"))));
  QString error;
  ASSERT_TRUE(deleteDataFile(dir.path(), QStringLiteral("link.dat"), &error));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("target.dat")});
  EXPECT_EQ(readAll(path(QStringLiteral("target.dat"))), QByteArray("precious"));
}
