// The examples installed with the program, a school's shared folder, a disc:
// a folder the user cannot write to (here a read-only mount, since the tests
// run as root and file modes would not stop them). A set there opens,
// previews and prints in place, its working copy kept in the user's state
// folder; when even that cannot be written, one message says so, naming the
// folders, and the window goes on and closes as always.

#include "MainWindowTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/preview/PageView.h"
#include "app/preview/PreviewWindow.h"
#include "data/FilePaths.h"
#include "data/WorkingCopyPlace.h"
#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Sets XDG_STATE_HOME for one test and puts the old value back.
class StateHome {
 public:
  explicit StateHome(const QString& path) : had_(qEnvironmentVariableIsSet("XDG_STATE_HOME")),
                                            old_(qgetenv("XDG_STATE_HOME")) {
    qputenv("XDG_STATE_HOME", QFile::encodeName(path));
  }
  ~StateHome() {
    if (had_) qputenv("XDG_STATE_HOME", old_);
    else qunsetenv("XDG_STATE_HOME");
  }

 private:
  bool had_;
  QByteArray old_;
};

// The examples as the package installs them: on a mount that takes no write.
struct InstalledExamples {
  InstalledExamples() : disk(1024) {
    if (!disk.available()) return;
    for (const QString& name : QDir(QStringLiteral(QUILLET_SOURCE_DIR "/examples")).entryList({QStringLiteral("*.dat")}))
      writeAll(disk.path() + u'/' + name, readAll(QStringLiteral(QUILLET_SOURCE_DIR "/examples/") + name));
    readOnly = disk.makeReadOnly();
  }
  bool usable() const { return disk.available() && readOnly; }
  SmallDisk disk;
  bool readOnly = false;
};

// Clicks the named file in the list as a user's mouse would.
void clickFile(FileList* files, const QString& name) {
  const int row = int(files->fileNames().indexOf(name));
  ASSERT_GE(row, 0) << name.toStdString();
  const QRect rect = files->visualRect(files->model()->index(row, 0));
  QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, rect.center());
}

FileList* openFolder(WindowFixture& f, const QString& folder) {
  EXPECT_TRUE(f.window->load());
  f.window->show();
  EXPECT_TRUE(f.window->findChild<FolderTree*>(QStringLiteral("Dir1"))->setPath(folder));
  auto* files = f.window->findChild<FileList*>(QStringLiteral("File1"));
  files->refresh();
  return files;
}

}  // namespace

TEST(ReadOnlyFolder, InstalledExamplesOpenPreviewAndPrintInPlace) {
  InstalledExamples examples;
  if (!examples.usable()) GTEST_SKIP() << examples.disk.skipReason().toStdString();
  QTemporaryDir state;
  StateHome home(state.path());
  const auto before = folderListing(examples.disk.path());

  WindowFixture f;
  FileList* files = openFolder(f, examples.disk.path());
  clickFile(files, QStringLiteral("grade3-kanji.dat"));
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front().text.toStdString();
  ASSERT_TRUE(f.window->exercise().isLoaded());
  const QString workingCopy = fullPath(stateWorkingCopyFolder(examples.disk.path()), QString::fromLatin1(kWorkingCopyName));
  EXPECT_TRUE(workingCopy.startsWith(state.path()));
  EXPECT_EQ(readAll(workingCopy), readAll(examples.disk.path() + QStringLiteral("/grade3-kanji.dat")) + "\r\n");

  f.window->previewCommand();
  QCoreApplication::processEvents();
  ASSERT_NE(f.window->previewWindow(), nullptr);
  EXPECT_FALSE(f.window->previewWindow()->pageView()->documents().empty());
  f.window->findChild<QAbstractButton*>(QStringLiteral("insatsu1"))->click();
  EXPECT_EQ(f.output.jobs, 1);
  f.pdfPathToChoose = f.dir.filePath(QStringLiteral("sheet.pdf"));
  f.window->savePdfCommand();
  EXPECT_TRUE(readAll(f.pdfPathToChoose).startsWith("%PDF-"));

  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_TRUE(f.window->close());
  EXPECT_FALSE(f.window->isVisible());
  EXPECT_EQ(folderListing(examples.disk.path()), before);
}

// The trap of old: the failed load left the list without a current row, the
// list took focus back from the message box and made its first row current,
// which loaded (and failed) again, for ever.
TEST(ReadOnlyFolder, AFailedLoadSaysSoOnceAndTheWindowStillCloses) {
  InstalledExamples examples;
  if (!examples.usable()) GTEST_SKIP() << examples.disk.skipReason().toStdString();
  QTemporaryDir state;
  writeAll(state.filePath(QStringLiteral("file")), "a file where the state folder would go");
  StateHome home(state.filePath(QStringLiteral("file")));

  WindowFixture f;
  FileList* files = openFolder(f, examples.disk.path());
  clickFile(files, QStringLiteral("grade3-kanji.dat"));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("grade3-kanji.dat")));
  EXPECT_TRUE(f.messages.shown[0].detail.contains(examples.disk.path())) << f.messages.shown[0].detail.toStdString();
  EXPECT_TRUE(f.messages.shown[0].detail.contains(state.filePath(QStringLiteral("file"))));

  // The message box closes: focus comes back to the list.
  files->clearFocus();
  QFocusEvent focusBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(files, &focusBack);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.messages.shown.size(), 1u) << "no set nobody clicked is loaded";
  EXPECT_FALSE(f.window->exercise().isLoaded());

  EXPECT_TRUE(f.window->close());
  EXPECT_FALSE(f.window->isVisible());
  EXPECT_EQ(f.messages.shown.size(), 1u);
}
