// The drive, folder and file lists that the main window (and the data
// editor) browse with.

#include "MainWindowTestSupport.h"

#include "app/browsing/BrowsingLists.h"
#include "app/browsing/DriveList.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class BrowsingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    ASSERT_TRUE(dir.isValid());
  }
  QString make(const QString& name, const QByteArray& bytes = "x") {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    writeAll(path, bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(BrowsingTest, FileListShowsDataFilesWhateverTheirLetterCase) {
  for (const char* name : {"b.dat", "A.DAT", "c.Txt", "quil.da1", "quil.da0", "notes.doc", ".hidden.dat",
                           "a.dat.bak", "dat", "Z.txt"})
    make(QString::fromLatin1(name));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));  // a folder is no file
  EXPECT_EQ(matchingFileNames(dir.path(), QStringLiteral("*.dat;*.txt")),
            (QStringList{"A.DAT", "b.dat", "c.Txt", "Z.txt"}));
  EXPECT_TRUE(matchingFileNames(dir.filePath(QStringLiteral("missing")), QStringLiteral("*.dat")).isEmpty());
}

TEST_F(BrowsingTest, RefreshKeepsTheSelectionWithoutReportingIt) {
  make(QStringLiteral("a.dat"));
  make(QStringLiteral("b.dat"));
  FileList list;
  list.setPattern(QStringLiteral("*.dat;*.txt"));
  list.setPath(dir.path());
  QSignalSpy selected(&list, &FileList::fileSelected);
  ASSERT_TRUE(list.selectFile(QStringLiteral("b.dat")));
  EXPECT_EQ(selected.count(), 1);

  make(QStringLiteral("0.dat"));  // sorts before the selection
  list.refresh();
  EXPECT_EQ(list.fileNames(), (QStringList{"0.dat", "a.dat", "b.dat"}));
  EXPECT_EQ(list.selectedFileName(), QStringLiteral("b.dat"));
  EXPECT_EQ(selected.count(), 1);

  QFile::remove(dir.filePath(QStringLiteral("b.dat")));
  list.refresh();
  EXPECT_EQ(list.selectedFileName(), QString());
  EXPECT_EQ(selected.count(), 1);
}

TEST_F(BrowsingTest, FilesSavedByOtherProgramsShowUp) {
  FileList list;
  list.setPattern(QStringLiteral("*.dat;*.txt"));
  list.setPath(dir.path());
  EXPECT_TRUE(list.fileNames().isEmpty());
  make(QStringLiteral("new.dat"));
  // (QTRY_COMPARE reports to QTestLib, which a gtest program never hears from.)
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.fileNames() == QStringList{QStringLiteral("new.dat")}; }, kHangGuardMs))
      << list.fileNames().join(u',').toStdString();
}

TEST_F(BrowsingTest, FolderTreeLeadsTheFileList) {
  make(QStringLiteral("top.dat"));
  make(QStringLiteral("sub/inner.txt"));
  DriveList drives;
  FolderTree folders;
  FileList files;
  files.setPattern(QStringLiteral("*.dat;*.txt"));
  BrowsingLists lists(&drives, &folders, &files);
  lists.start(dir.path());
  EXPECT_EQ(folders.path(), dir.path());
  EXPECT_EQ(files.fileNames(), QStringList{QStringLiteral("top.dat")});

  ASSERT_TRUE(folders.setPath(dir.filePath(QStringLiteral("sub"))));
  EXPECT_EQ(files.path(), dir.filePath(QStringLiteral("sub")));
  EXPECT_EQ(files.fileNames(), QStringList{QStringLiteral("inner.txt")});

  // A folder that is not there changes nothing.
  EXPECT_FALSE(folders.setPath(dir.filePath(QStringLiteral("gone"))));
  EXPECT_EQ(folders.path(), dir.filePath(QStringLiteral("sub")));
}

TEST_F(BrowsingTest, StartFallsBackWhenTheFolderCannotBeRead) {
  DriveList drives;
  FolderTree folders;
  FileList files;
  BrowsingLists lists(&drives, &folders, &files);
  lists.start(dir.filePath(QStringLiteral("missing")));
  const QString fallback = isUsableFolder(QDir::homePath()) ? QDir::homePath() : QDir::rootPath();
  EXPECT_EQ(folders.path(), fallback);
  EXPECT_EQ(files.path(), fallback);
}

TEST_F(BrowsingTest, ChoosingADriveMovesTheListsAndAnUnreadableOneLeavesThemUsable) {
  make(QStringLiteral("volume/on-volume.dat"));
  make(QStringLiteral("home.dat"));
  DriveList drives;
  FolderTree folders;
  FileList files;
  files.setPattern(QStringLiteral("*.dat;*.txt"));
  BrowsingLists lists(&drives, &folders, &files);
  QStringList unusable;
  lists.onUnusableDrive = [&](const QString& root) { unusable.append(root); };
  lists.start(dir.path());

  const QString volume = dir.filePath(QStringLiteral("volume"));
  const QString ejected = dir.filePath(QStringLiteral("ejected"));
  drives.setDrives({{QStringLiteral("/"), QDir::rootPath()},
                    {QStringLiteral("volume"), volume},
                    {QStringLiteral("ejected"), ejected}});
  drives.showDriveOf(folders.path());
  EXPECT_EQ(drives.currentRoot(), QDir::rootPath());

  // Choosing an entry in the list, as the user does.
  Q_EMIT drives.activated(1);
  EXPECT_EQ(folders.path(), volume);
  EXPECT_EQ(files.fileNames(), QStringList{QStringLiteral("on-volume.dat")});
  EXPECT_EQ(drives.currentRoot(), volume);

  drives.setCurrentIndex(2);
  Q_EMIT drives.activated(2);
  EXPECT_EQ(unusable, QStringList{ejected});
  EXPECT_EQ(folders.path(), volume);
  EXPECT_EQ(files.path(), volume);
  EXPECT_EQ(drives.currentRoot(), volume);  // back at the drive the lists show
  EXPECT_EQ(files.fileNames(), QStringList{QStringLiteral("on-volume.dat")});
}

TEST(DriveListTest, OffersTheRootAndTheHomeFolderFirst) {
  const QList<DriveEntry> drives = availableDrives();
  ASSERT_GE(drives.size(), 1);
  EXPECT_EQ(drives[0].rootPath, QDir::rootPath());
  QStringList roots;
  for (const DriveEntry& drive : drives) {
    roots.append(drive.rootPath);
    EXPECT_TRUE(QFileInfo(drive.rootPath).isDir()) << drive.rootPath.toStdString();
    EXPECT_FALSE(drive.rootPath.startsWith(QStringLiteral("/proc")));
  }
  EXPECT_TRUE(roots.contains(QDir::cleanPath(QDir::homePath())));
  EXPECT_EQ(roots.removeDuplicates(), 0);
}

}  // namespace
