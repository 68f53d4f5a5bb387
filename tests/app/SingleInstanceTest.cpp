// One running copy at a time: the lock, a lock left by a crashed copy, and
// the window load of a second copy.

#include "MainWindowTestSupport.h"

#include "app/SingleInstance.h"
#include "app/ui/PanelStatusBar.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  QString lockPath() const { return dir.filePath(QStringLiteral("quillet.lock")); }
  QTemporaryDir dir;
};

TEST_F(SingleInstanceTest, SecondCopyIsRefusedWhileTheFirstRuns) {
  SingleInstance first(lockPath());
  ASSERT_TRUE(first.acquire());
  {
    SingleInstance second(lockPath());
    EXPECT_FALSE(second.acquire());
    EXPECT_FALSE(second.acquire());
  }
  // The refused copy leaves the first one's lock alone.
  EXPECT_TRUE(first.isHeld());
  EXPECT_TRUE(first.acquire());  // a reload of the window asks again
  EXPECT_TRUE(QFileInfo::exists(lockPath()));
  SingleInstance third(lockPath());
  EXPECT_FALSE(third.acquire());
}

TEST_F(SingleInstanceTest, NextCopyStartsAfterTheFirstEnds) {
  { SingleInstance first(lockPath()); ASSERT_TRUE(first.acquire()); }
  SingleInstance next(lockPath());
  EXPECT_TRUE(next.acquire());
}

TEST_F(SingleInstanceTest, LockOfACrashedCopyDoesNotBlockTheNextStart) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A copy that takes the lock and dies without releasing it.
    QLockFile lock(lockPath());
    _exit(lock.tryLock(0) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFileInfo::exists(lockPath()));  // left behind

  SingleInstance next(lockPath());
  EXPECT_TRUE(next.acquire());
}

TEST_F(SingleInstanceTest, LongRunningFirstCopyKeepsItsLock) {
  SingleInstance first(lockPath());
  ASSERT_TRUE(first.acquire());
  // A lock written hours ago by a copy that still runs is not stale.
  const QByteArray path = QFile::encodeName(lockPath());
  struct utimbuf old {};
  old.actime = old.modtime = time(nullptr) - 6 * 3600;
  ASSERT_EQ(utime(path.constData(), &old), 0);
  SingleInstance second(lockPath());
  EXPECT_FALSE(second.acquire());
}

TEST_F(SingleInstanceTest, SecondCopyShowsTheMessageAndLoadsNothing) {
  SingleInstance running(lockPath());
  ASSERT_TRUE(running.acquire());

  ensureWidgetApplication();
  RecordingMessages messages;
  SingleInstance mine(lockPath());
  bool splashClosed = false;
  MainWindowServices services;
  services.messages = &messages;
  services.instance = &mine;
  services.defaultPrinterName = [] { return QStringLiteral("P"); };
  services.closeSplash = [&] { splashClosed = true; };
  MainWindow window(services);

  EXPECT_FALSE(window.load());
  EXPECT_TRUE(splashClosed);  // the splash goes first, as in every load
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, QStringLiteral("すでに実行されています。"));
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
  EXPECT_FALSE(messages.shown[0].question);
  // None of the later steps ran.
  EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("youshi"))->count(), 0);
  EXPECT_EQ(window.findChild<PanelStatusBar*>(QStringLiteral("StatusBar1"))->panelText(2), QString());
  EXPECT_TRUE(running.isHeld());
}

}  // namespace
