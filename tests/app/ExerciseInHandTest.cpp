// Two main windows in one folder share the working copy "quil.da1" on disk,
// but each previews and prints the set it shows.

#include "MainWindowTestSupport.h"

#include "app/preview/PageView.h"
#include "app/preview/PreviewWindow.h"
#include "app/widgets/FileList.h"
#include "app/widgets/FolderTree.h"
#include "data/FilePaths.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray setTitled(const char* title) {
  QByteArray bytes = QByteArray(title) + "\r\n";
  for (int line = 2; line <= 23; ++line) bytes += "L" + QByteArray::number(line) + "\r\n";
  return bytes;
}

bool printedTitle(const std::vector<Document>& documents, const QString& title) {
  return describeDocuments(documents).contains(title);
}

}  // namespace

TEST(ExerciseInHand, TwoWindowsInOneFolderEachPrintTheirOwnSet) {
  WindowFixture a;
  WindowFixture b;
  ASSERT_TRUE(a.window->load());
  ASSERT_TRUE(b.window->load());
  a.writeDataFile(QStringLiteral("a.dat"), setTitled("SetA"));
  a.writeDataFile(QStringLiteral("b.dat"), setTitled("SetB"));
  for (WindowFixture* f : {&a, &b}) {
    ASSERT_TRUE(f->window->findChild<FolderTree*>(QStringLiteral("Dir1"))->setPath(a.folder()));
    f->window->findChild<FileList*>(QStringLiteral("File1"))->refresh();
  }
  ASSERT_TRUE(a.window->findChild<FileList*>(QStringLiteral("File1"))->selectFile(QStringLiteral("a.dat")));
  a.window->previewCommand();
  // Window B loads last: the working copy on disk is now B's set.
  ASSERT_TRUE(b.window->findChild<FileList*>(QStringLiteral("File1"))->selectFile(QStringLiteral("b.dat")));
  EXPECT_TRUE(readAll(fullPath(a.folder(), QString::fromLatin1(kWorkingCopyName))).startsWith("SetB"));
  QCoreApplication::processEvents();

  EXPECT_TRUE(printedTitle(a.window->previewWindow()->pageView()->documents(), QStringLiteral("SetA")));
  a.window->findChild<QAbstractButton*>(QStringLiteral("insatsu1"))->click();
  b.window->findChild<QAbstractButton*>(QStringLiteral("insatsu1"))->click();
  ASSERT_EQ(a.output.jobs, 1);
  ASSERT_EQ(b.output.jobs, 1);
  EXPECT_TRUE(printedTitle(a.output.received, QStringLiteral("SetA")));
  EXPECT_FALSE(printedTitle(a.output.received, QStringLiteral("SetB")));
  EXPECT_TRUE(printedTitle(b.output.received, QStringLiteral("SetB")));

  // A shuffle in A shuffles A's set, whatever the working copy holds.
  a.window->findChild<QAction*>(QStringLiteral("narabeme"))->trigger();
  EXPECT_TRUE(a.window->exercise().line(1) == QStringLiteral("SetA"));
  EXPECT_TRUE(readAll(fullPath(a.folder(), QString::fromLatin1(kWorkingCopyName))).startsWith("SetA"));
}
