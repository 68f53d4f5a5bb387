#include "data/DataLoad.h"

#include "data/AtomicFile.h"
#include "data/Cp932.h"
#include "data/FilePaths.h"
#include "data/KanjiDataFile.h"
#include "data/ExerciseReader.h"
#include "data/Shuffle.h"
#include "data/WorkingCopyPlace.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class DataLoadTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString folder() const { return dir.path(); }
  QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  QByteArray workingCopy() const { return readAll(path(kWorkingCopyName)); }
};

}  // namespace

TEST_F(DataLoadTest, WorkingCopyIsEveryLineWithCrLfAndOneMore) {
  struct Case {
    const char* what;
    QByteArray data;
    QByteArray copy;
  };
  const Case cases[] = {
      {"CR LF", "a\r\nb\r\n", "a\r\nb\r\n\r\n"},
      {"lone CR", "a\rb\r", "a\r\nb\r\n\r\n"},
      {"lone LF", "a\nb\n", "a\r\nb\r\n\r\n"},
      {"no last end", "a\r\nb", "a\r\nb\r\n\r\n"},
      {"empty file", "", "\r\n"},
      {"invalid CP932 bytes kept", "\x81\r\n\xA0\xFF\r\n", "\x81\r\n\xA0\xFF\r\n\r\n"},
  };
  for (const Case& c : cases) {
    writeAll(path("k.dat"), c.data);
    const LoadResult r = loadDataFile(folder(), QStringLiteral("k.dat"));
    ASSERT_TRUE(r.ok) << c.what << ": " << r.error.toStdString();
    EXPECT_EQ(workingCopy(), c.copy) << c.what;
  }
}

TEST_F(DataLoadTest, TwentyThreeLinesShowAndCopyAndReadBack) {
  const QByteArray bytes = sampleExerciseBytes();
  writeAll(path("sample.dat"), bytes);
  writeAll(path(kShuffleScratchName), "left over from an interrupted shuffle");
  const LoadResult r = loadDataFile(folder(), QStringLiteral("sample.dat"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.fileName, QStringLiteral("sample.dat"));
  EXPECT_EQ(r.fullPath, folder() + QStringLiteral("/sample.dat"));
  EXPECT_EQ(r.displayText, cp932::decode(bytes));
  EXPECT_EQ(workingCopy(), bytes + "\r\n");
  EXPECT_FALSE(QFileInfo::exists(path(kShuffleScratchName)));

  // The set in hand: the file's lines as read, no more.
  EXPECT_EQ(r.exercise.path(), r.fullPath);
  EXPECT_EQ(r.exercise.displayText(), r.displayText);
  ExerciseReader reader(r.exercise);
  EXPECT_EQ(reader.nextLine(), QStringLiteral("三年生　漢字テスト（１）"));
  for (int i = 2; i <= 23; ++i) reader.nextLine();
  EXPECT_THROW(reader.nextLine(), MissingLineError);
}

TEST_F(DataLoadTest, AnotherFileReplacesTheOnlyWorkingCopy) {
  writeAll(path("one.dat"), numberedLines(30));
  writeAll(path("two.txt"), numberedLines(5));
  ASSERT_TRUE(loadDataFile(folder(), QStringLiteral("one.dat")).ok);
  EXPECT_EQ(workingCopy(), numberedLines(30) + "\r\n");  // lines after 23 are copied too
  ASSERT_TRUE(loadDataFile(folder(), QStringLiteral("two.txt")).ok);
  EXPECT_EQ(workingCopy(), numberedLines(5) + "\r\n");
  const QStringList entries = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(entries, (QStringList{QStringLiteral("one.dat"), QStringLiteral("quil.da1"), QStringLiteral("two.txt")}));
}

TEST_F(DataLoadTest, BadFilesAreRefusedWithAMessageAndTheOldCopyStays) {
  writeAll(path("good.dat"), numberedLines(23));
  ASSERT_TRUE(loadDataFile(folder(), QStringLiteral("good.dat")).ok);
  const QByteArray before = workingCopy();

  writeAll(path("binary.dat"), QByteArray("\x7f" "ELF\0\0\0\1\2", 9));
  writeAll(path("nuls.dat"), QByteArray(4096, '\0'));
  writeAll(path("huge.dat"), QByteArray(kMaxDataFileBytes + 1, 'a'));
  QDir(folder()).mkdir(QStringLiteral("folder.dat"));
  for (const char* name : {"binary.dat", "nuls.dat", "huge.dat", "missing.dat", "folder.dat"}) {
    const LoadResult r = loadDataFile(folder(), QString::fromLatin1(name));
    EXPECT_FALSE(r.ok) << name;
    EXPECT_TRUE(r.error.contains(QString::fromLatin1(name))) << name << ": " << r.error.toStdString();
    EXPECT_EQ(workingCopy(), before) << name;
  }
  // Exactly at the limit is still a data file (if an odd one).
  writeAll(path("limit.dat"), QByteArray(kMaxDataFileBytes, 'a'));
  EXPECT_TRUE(loadDataFile(folder(), QStringLiteral("limit.dat")).ok);
}

// A folder that takes no file (a read-only mount: root writes through file
// modes) keeps its sets as they are; the working copy goes to the user's
// state folder, and a shuffle finds it there. When that cannot be written
// either, the load fails naming both folders and writes nothing.
TEST_F(DataLoadTest, AReadOnlyFolderKeepsItsWorkingCopyInTheStateFolder) {
  SmallDisk disk(256);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  writeAll(disk.path() + QStringLiteral("/good.dat"), numberedLines(23));
  ASSERT_TRUE(disk.makeReadOnly());
  QTemporaryDir state;
  const QByteArray oldState = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));

  const LoadResult r = loadDataFile(disk.path(), QStringLiteral("good.dat"));
  EXPECT_TRUE(r.ok) << r.error.toStdString();
  const QString copy = stateWorkingCopyFolder(disk.path()) + QStringLiteral("/quil.da1");
  EXPECT_TRUE(copy.startsWith(state.path() + QStringLiteral("/quil")));
  EXPECT_EQ(readAll(copy), numberedLines(23) + "\r\n");
  EXPECT_EQ(workingCopyPath(disk.path()), copy);
  std::mt19937_64 rng(1);
  EXPECT_TRUE(shuffleDataFile(disk.path(), QStringLiteral("good.dat"), rng).ok);
  EXPECT_NE(readAll(copy), numberedLines(23) + "\r\n");

  writeAll(state.filePath(QStringLiteral("file")), "no folder");
  qputenv("XDG_STATE_HOME", QFile::encodeName(state.filePath(QStringLiteral("file"))));
  const LoadResult refused = loadDataFile(disk.path(), QStringLiteral("good.dat"));
  if (oldState.isEmpty()) qunsetenv("XDG_STATE_HOME");
  else qputenv("XDG_STATE_HOME", oldState);
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.error.contains(disk.path())) << refused.error.toStdString();
  EXPECT_TRUE(refused.error.contains(state.filePath(QStringLiteral("file")))) << refused.error.toStdString();
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("good.dat")});
}

TEST_F(DataLoadTest, UnwritableWorkingCopyFailsWithAMessageAndLeavesNoTemporary) {
  // A folder in the working copy's place cannot be replaced, even by root.
  ASSERT_TRUE(QDir(folder()).mkdir(QString::fromLatin1(kWorkingCopyName)));
  writeAll(path("k.dat"), numberedLines(23));
  const LoadResult r = loadDataFile(folder(), QStringLiteral("k.dat"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.error.contains(QString::fromLatin1(kWorkingCopyName))) << r.error.toStdString();
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("k.dat")});
  EXPECT_EQ(readAll(path("k.dat")), numberedLines(23));
}

TEST_F(DataLoadTest, SymlinkAtWorkingCopyIsReplacedNotFollowed) {
  const QString victim = path("victim.txt");
  writeAll(victim, "precious");
  ASSERT_TRUE(QFile::link(victim, path(kWorkingCopyName)));
  writeAll(path("k.dat"), numberedLines(23));
  ASSERT_TRUE(loadDataFile(folder(), QStringLiteral("k.dat")).ok);
  EXPECT_EQ(readAll(victim), QByteArray("precious"));
  EXPECT_FALSE(QFileInfo(path(kWorkingCopyName)).isSymLink());
  EXPECT_EQ(workingCopy(), numberedLines(23) + "\r\n");
}

TEST(FilePaths, OneSeparatorBetweenFolderAndName) {
  EXPECT_EQ(fullPath(QStringLiteral("/home/t/kanji"), QStringLiteral("quil.da1")), QStringLiteral("/home/t/kanji/quil.da1"));
  EXPECT_EQ(fullPath(QStringLiteral("/"), QStringLiteral("quil.da1")), QStringLiteral("/quil.da1"));
}

TEST(AtomicFile, FailedWriteLeavesTargetAndNoTemporary) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("data.dat"));
  writeAll(target, "old");
  ::chmod(QFile::encodeName(target).constData(), 0640);
  QString error;
  ASSERT_TRUE(writeFileAtomically(target, "new", &error));
  EXPECT_EQ(readAll(target), QByteArray("new"));
  struct stat st {};
  ::stat(QFile::encodeName(target).constData(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replaced file keeps its mode

  // A folder that does not exist: nothing written, a message.
  EXPECT_FALSE(writeFileAtomically(dir.filePath(QStringLiteral("no/such/file")), "x", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.dat")});
}
