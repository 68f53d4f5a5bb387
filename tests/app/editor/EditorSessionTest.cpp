// The editor over its owner: reopened in its starting state after a save
// or a delete, until the user returns or closes it.

#include "EditorTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/editor/EditorSession.h"
#include "app/editor/EditorWindow.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Looks a control up by object name anywhere under the editor, so a step can reach it without a
// fixture; it returns null when no child of that name and type exists.
template <typename W>
W* child(EditorWindow& editor, const char* name) {
  return editor.findChild<W*>(QString::fromLatin1(name));
}

// Each test runs the whole session from a fresh temporary folder made current, over a shown owner
// window whose blocking can be checked while an editor is open.
class EditorSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    previous = QDir::currentPath();
    // The editor starts in the current folder, so making the temporary folder current is what lets
    // the first test expect the reopened window back at dir.path().
    QDir::setCurrent(dir.path());
    ownerWindow = std::make_unique<QWidget>();
    ownerWindow->show();
  }
  // TearDown runs before the members are destroyed, so the old folder is current again before the
  // temporary one is removed.
  void TearDown() override { QDir::setCurrent(previous); }

  QTemporaryDir dir;
  QString previous;
  // Passed to runDataEditor; each test sets its answer to true before the run.
  RecordingMessages messages;
  std::unique_ptr<QWidget> ownerWindow;
  QWidget* owner() const { return ownerWindow.get(); }
};

}  // namespace

TEST_F(EditorSessionTest, SaveReopensTheEditorAtTheCurrentFolderWithEmptyBoxes) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("other")));
  const QString other = dir.filePath(QStringLiteral("other"));
  writeAll(other + QStringLiteral("/k.dat"), sampleExerciseBytes());
  messages.answer = true;
  QString reopenedFolder, reopenedName, reopenedText;
  bool ownerBlocked = false;
  // The first window loads k.dat from "other" and saves it as copy.dat; the driver then hands the
  // second, reopened window to the next step, which records its state and presses Command2.
  EditorDriver driver({
      [&](EditorWindow& editor) {
        // Load a file in another folder and save it there under a new name.
        ASSERT_TRUE(child<FolderTree>(editor, "Dir1")->setPath(other));
        ASSERT_TRUE(child<FileList>(editor, "File1")->selectFile(QStringLiteral("k.dat")));
        child<QLineEdit>(editor, "Text1")->setText(QStringLiteral("copy.dat"));
        child<QAbstractButton>(editor, "Command3")->click();
      },
      [&](EditorWindow& editor) {
        reopenedFolder = editor.dataFolder();
        reopenedName = child<QLineEdit>(editor, "Text1")->text();
        reopenedText = child<QPlainTextEdit>(editor, "Text2")->toPlainText();
        // Either sign counts: a disabled owner or the editor being the active modal widget both
        // mean the owner cannot be used meanwhile.
        ownerBlocked = !owner()->isEnabled() || QApplication::activeModalWidget() == &editor;
        child<QAbstractButton>(editor, "Command2")->click();
      },
  });
  // runDataEditor returns only when the last window closes, while the driver's timer runs the
  // steps inside its event loop; two windows seen means the save reopened the editor exactly once.
  EXPECT_EQ(runDataEditor(owner(), messages), EditorExit::ReturnToMain);
  EXPECT_EQ(driver.windowsSeen(), 2);
  EXPECT_EQ(readAll(other + QStringLiteral("/copy.dat")), sampleExerciseBytes());
  // Compared as canonical paths because the temporary folder can be reached through more than one
  // spelling of its path.
  EXPECT_EQ(QDir(reopenedFolder).canonicalPath(), QDir(dir.path()).canonicalPath());
  EXPECT_TRUE(reopenedName.isEmpty());
  EXPECT_TRUE(reopenedText.isEmpty());
  EXPECT_TRUE(ownerBlocked);
}

TEST_F(EditorSessionTest, DeleteReopensAndTheCloseBoxEndsTheSession) {
  writeAll(dir.filePath(QStringLiteral("gone.dat")), "x");
  messages.answer = true;
  EditorDriver driver({
      [&](EditorWindow& editor) {
        child<QLineEdit>(editor, "Text1")->setText(QStringLiteral("gone.dat"));
        // With the answer set to true, the delete goes through and the editor reopens, which the
        // second step then closes.
        child<QAbstractButton>(editor, "sakujyo")->click();
      },
      [&](EditorWindow& editor) { editor.close(); },
  });
  EXPECT_EQ(runDataEditor(owner(), messages), EditorExit::ClosedByCloseBox);
  EXPECT_EQ(driver.windowsSeen(), 2);
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("gone.dat"))));
}

TEST_F(EditorSessionTest, FailedSaveKeepsTheSameWindowOpen) {
  messages.answer = true;
  QPointer<EditorWindow> first;
  bool stillOpen = false;
  EditorDriver driver({
      [&](EditorWindow& editor) {
        first = &editor;
        // With an empty file name the save fails, so the same window must stay visible instead of
        // being replaced.
        child<QAbstractButton>(editor, "Command3")->click();  // empty name: fails
        stillOpen = editor.isVisible();
        editor.close();
      },
  });
  EXPECT_EQ(runDataEditor(owner(), messages), EditorExit::ClosedByCloseBox);
  EXPECT_TRUE(stillOpen);
  // One window seen proves that no second editor opened after the failed save.
  EXPECT_EQ(driver.windowsSeen(), 1);
}
