// The ｵﾌﾟｼｮﾝ menu: its two checkable items start off, are remembered in the
// (temporary) configuration folder, and reach the print job when it runs.

#include "MainWindowTestSupport.h"

#include "app/mainwindow/PracticeOptionsMenu.h"
#include "layouts/GuideLines.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class PracticeOptionsMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    practiceOptionsStore().clear();
  }
  void TearDown() override { practiceOptionsStore().clear(); }

  static QAction* item(MainWindow& window, const char* name) {
    return window.findChild<QAction*>(QString::fromLatin1(name));
  }
};

int greyLinesOn(const Page& page) {
  int count = 0;
  for (const LineOp& line : linesOf(page)) count += line.color == kGuideLineGrey;
  return count;
}

}  // namespace

TEST_F(PracticeOptionsMenuTest, StoredInTheConfigFolderOfTheTestsNeverTheUsersOwn) {
  const QString file = QFileInfo(practiceOptionsStore().fileName()).absoluteFilePath();
  const QString users = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  EXPECT_FALSE(file.startsWith(users + QLatin1Char('/'))) << file.toStdString();
  EXPECT_TRUE(file.startsWith(QDir::tempPath())) << file.toStdString();
}

TEST_F(PracticeOptionsMenuTest, ItemsStartOffAreRememberedAndSurviveTheWindowLoad) {
  {
    WindowFixture f;
    ASSERT_TRUE(f.window->load());
    QAction* guide = item(*f.window, "hojosenme");
    QAction* models = item(*f.window, "otehonme");
    ASSERT_TRUE(guide && models);
    EXPECT_TRUE(guide->isCheckable() && models->isCheckable());
    EXPECT_FALSE(guide->isChecked());
    EXPECT_FALSE(models->isChecked());
    EXPECT_FALSE(f.window->printRequest().guideLines);
    EXPECT_FALSE(f.window->printRequest().models);

    guide->trigger();
    EXPECT_TRUE(f.window->printRequest().guideLines);
    EXPECT_FALSE(f.window->printRequest().models);
    // The load after the data editor resets the window's settings, not these.
    ASSERT_TRUE(f.window->load());
    EXPECT_TRUE(guide->isChecked());
  }
  WindowFixture next;  // the next run of the program
  ASSERT_TRUE(next.window->load());
  EXPECT_TRUE(item(*next.window, "hojosenme")->isChecked());
  EXPECT_FALSE(item(*next.window, "otehonme")->isChecked());
  item(*next.window, "otehonme")->trigger();
  item(*next.window, "hojosenme")->trigger();
  EXPECT_FALSE(practiceOptionsStore().value(QStringLiteral("practiceSquares/guideLines")).toBool());
  EXPECT_TRUE(practiceOptionsStore().value(QStringLiteral("practiceSquares/models")).toBool());
}

TEST_F(PracticeOptionsMenuTest, APrintReadsTheItemsAtTheMomentItRuns) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  f.writeDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  f.window->loadSelectedFile(QStringLiteral("a.dat"));
  f.window->findChild<QComboBox*>(QStringLiteral("youshi"))->setCurrentIndex(3);
  f.window->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
  auto print = [&] {
    f.output.received.clear();
    f.window->printCommand();
    if (f.output.received.size() != 1 || f.output.received[0].pages.size() != 2)
      throw std::runtime_error("expected the worksheet and the practice squares");
    return f.output.received[0];
  };

  const Document plain = print();
  EXPECT_EQ(greyLinesOn(plain.pages[0]), 0);
  EXPECT_EQ(greyLinesOn(plain.pages[1]), 0);
  EXPECT_EQ(findText(plain.pages[1], QStringLiteral("漢")), nullptr);

  item(*f.window, "hojosenme")->trigger();
  item(*f.window, "otehonme")->trigger();
  const Document aided = print();
  EXPECT_EQ(greyLinesOn(aided.pages[0]), 2 * 14);  // template 3's grid
  EXPECT_EQ(greyLinesOn(aided.pages[1]), 2 * 63);  // the low-grade sheet
  // The one writing question of the sample: "（かんじ）を書く。", answered 漢字.
  EXPECT_NE(findText(aided.pages[1], QStringLiteral("漢")), nullptr);
  EXPECT_NE(findText(aided.pages[1], QStringLiteral("字")), nullptr);
}

// Without a home folder there is nowhere to keep the items: nothing is
// written (QSettings would take "/" for home), the window says so at the
// first change and not again, and the items still reach the print.
// A settings file that cannot be written is told once the same way, by name.
TEST_F(PracticeOptionsMenuTest, AChangeThatCannotBeKeptIsToldOnceAndStillUsed) {
  struct Case {
    const char* what;
    bool noHome;
    QString says;
  };
  const Case cases[] = {
      {"no HOME", true, QStringLiteral("ホームフォルダ（環境変数 HOME）が決まっていないため")},
      {"a settings file that cannot be written", false, QStringLiteral("quillet.ini」に書き込めないため")},
  };
  const QString file = QFileInfo(practiceOptionsStore().fileName()).absoluteFilePath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    practiceOptionsStore().clear();
    QFile::remove(file);
    const QByteArray home = qgetenv("HOME"), xdg = qgetenv("XDG_CONFIG_HOME");
    if (c.noHome) {
      qunsetenv("HOME");
      qunsetenv("XDG_CONFIG_HOME");
    } else {
      ASSERT_TRUE(QDir().mkpath(file));  // a folder where the file should be
    }
    std::vector<ShownMessage> shown;
    bool guideLines = false, models = false;
    {
      WindowFixture f;
      item(*f.window, "hojosenme")->trigger();
      item(*f.window, "otehonme")->trigger();
      item(*f.window, "hojosenme")->trigger();
      item(*f.window, "hojosenme")->trigger();
      shown = f.messages.shown;
      guideLines = f.window->printRequest().guideLines;
      models = f.window->printRequest().models;
    }
    if (c.noHome) {
      qputenv("HOME", home);
      if (!xdg.isEmpty()) qputenv("XDG_CONFIG_HOME", xdg);
    }
    const bool fileWritten = QFileInfo(file).isFile();
    QDir(file).removeRecursively();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(c.says)) << shown[0].text.toStdString();
    EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(guideLines);
    EXPECT_TRUE(models);
    EXPECT_FALSE(fileWritten);
  }
}

// The two answer items: off at first, remembered for the next run, and the
// answer page of templates 2 to 8 follows them (a bare list of answers, or
// the worksheet again with the answers in red and numbered boxes).
TEST_F(PracticeOptionsMenuTest, AnswerItemsStartOffAreRememberedAndReachTheJob) {
  {
    WindowFixture f;
    ASSERT_TRUE(f.window->load());
    QAction* filled = item(*f.window, "kaitoume");
    QAction* numbers = item(*f.window, "bangoume");
    ASSERT_TRUE(filled && numbers);
    EXPECT_TRUE(filled->isCheckable() && numbers->isCheckable());
    EXPECT_FALSE(filled->isChecked());
    EXPECT_FALSE(numbers->isChecked());

    f.writeDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
    f.window->loadSelectedFile(QStringLiteral("a.dat"));
    f.window->findChild<QComboBox*>(QStringLiteral("youshi"))->setCurrentIndex(4);
    f.window->findChild<QAbstractButton*>(QStringLiteral("Option2"))->setChecked(true);
    auto answerPage = [&] {
      f.output.received.clear();
      f.window->printCommand();
      if (f.output.received.size() != 1 || f.output.received[0].pages.size() != 2)
        throw std::runtime_error("expected the worksheet and the answer page");
      return f.output.received[0].pages[1];
    };
    auto redTexts = [](const Page& page) {
      int red = 0;
      for (const TextOp& t : textsOf(page)) red += t.color == QBColor(12);
      return red;
    };
    const Page bare = answerPage();
    EXPECT_EQ(redTexts(bare), 0);
    EXPECT_NE(findText(bare, QStringLiteral("▽答えあわせをしましょう。")), nullptr);

    filled->trigger();
    numbers->trigger();
    EXPECT_TRUE(f.window->printRequest().filledAnswers);
    EXPECT_TRUE(f.window->printRequest().boxNumbers);
    const Page key = answerPage();
    EXPECT_EQ(redTexts(key), 10);
    EXPECT_EQ(findText(key, QStringLiteral("▽答えあわせをしましょう。")), nullptr);
    EXPECT_EQ(linesOf(key).size(), linesOf(f.output.received[0].pages[0]).size());
    ASSERT_TRUE(f.window->load());
    EXPECT_TRUE(filled->isChecked());
  }
  WindowFixture next;  // the next run of the program
  ASSERT_TRUE(next.window->load());
  EXPECT_TRUE(item(*next.window, "kaitoume")->isChecked());
  EXPECT_TRUE(item(*next.window, "bangoume")->isChecked());
  item(*next.window, "bangoume")->trigger();
  EXPECT_TRUE(practiceOptionsStore().value(QStringLiteral("answers/filledAnswers")).toBool());
  EXPECT_FALSE(practiceOptionsStore().value(QStringLiteral("answers/boxNumbers")).toBool());
}
