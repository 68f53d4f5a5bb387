// ｵﾌﾟｼｮﾝ → 学年: the grade follows the loaded set's header until the teacher
// chooses one, which is remembered; the data panel marks the kanji above it
// without ruby, and the preview's status line counts them. Nothing of it
// reaches the printed page.

#include "MainWindowTestSupport.h"

#include "app/mainwindow/PracticeOptionsMenu.h"
#include "app/grade/GradeChoice.h"
#include "app/grade/GradeHighlighter.h"
#include "app/preview/PreviewWindow.h"
#include "data/Cp932.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class GradeMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    practiceOptionsStore().clear();
  }
  void TearDown() override { practiceOptionsStore().clear(); }

  static QAction* item(MainWindow& window, int grade) {
    return window.findChild<QAction*>(QStringLiteral("gakunen%1").arg(grade));
  }
  static int checkedGrade(MainWindow& window) {
    for (int grade = 0; grade <= 6; ++grade)
      if (item(window, grade)->isChecked()) return grade;
    return -1;
  }
  // A set whose class line says classLine, with two grade-3 kanji (駅, 待)
  // in question 1 and one with ruby (橋《はし》) in question 2.
  static QByteArray set(const QString& classLine) {
    QStringList lines = {QStringLiteral("漢字テスト"), classLine, QStringLiteral("読みを書きましょう。"),
                         QStringLiteral("駅の前で待つ。"), QStringLiteral("橋《はし》をわたる。")};
    while (lines.size() < 23) lines << QStringLiteral("あ");
    return cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value();
  }
  // The marked stretches of a line of the data panel, as (start, length).
  static std::vector<std::pair<int, int>> marksOnLine(MainWindow& window, int line) {
    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
    std::vector<std::pair<int, int>> marks;
    for (const QTextLayout::FormatRange& range : text->document()->findBlockByNumber(line).layout()->formats())
      if (range.format.background().color() == kUnlearnedKanjiBackground) marks.emplace_back(range.start, range.length);
    return marks;
  }
};

}  // namespace

TEST_F(GradeMarksTest, TheHeaderNamesTheGradeUntilTheTeacherChoosesOneWhichIsRemembered) {
  {
    WindowFixture f;
    ASSERT_TRUE(f.window->load());
    auto* menu = f.window->findChild<QMenu*>(QStringLiteral("gakunenme"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("学年(&Y)"));
    EXPECT_EQ(menu->parent(), f.window->findChild<QMenu*>(QStringLiteral("optionme")));
    QStringList captions;
    for (QAction* action : menu->actions()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("なし"), QStringLiteral("1年"), QStringLiteral("2年"),
                                     QStringLiteral("3年"), QStringLiteral("4年"), QStringLiteral("5年"),
                                     QStringLiteral("6年")}));
    EXPECT_EQ(checkedGrade(*f.window), 0);

    struct Case {
      const char16_t* classLine;
      int grade;
    };
    for (const Case& c : {Case{u"三年　　月　　日", 3}, Case{u"２年　組", 2}, Case{u"　　月　　日", 0},
                          Case{u"6年", 6}}) {
      f.writeDataFile(QStringLiteral("a.dat"), set(QString::fromUtf16(c.classLine)));
      f.window->loadSelectedFile(QStringLiteral("a.dat"));
      EXPECT_EQ(checkedGrade(*f.window), c.grade) << QString::fromUtf16(c.classLine).toStdString();
    }
    item(*f.window, 2)->trigger();
    f.writeDataFile(QStringLiteral("b.dat"), set(QStringLiteral("三年")));
    f.window->loadSelectedFile(QStringLiteral("b.dat"));
    EXPECT_EQ(checkedGrade(*f.window), 2);  // chosen: the header no longer decides
  }
  WindowFixture next;  // the next run of the program
  ASSERT_TRUE(next.window->load());
  EXPECT_EQ(checkedGrade(*next.window), 2);
  item(*next.window, 0)->trigger();
  EXPECT_EQ(practiceOptionsStore().value(QStringLiteral("grade/grade")).toInt(), 0);
}

TEST_F(GradeMarksTest, ThePanelMarksKanjiAboveTheGradeWithoutRubyAndThePreviewCountsThem) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  f.writeDataFile(QStringLiteral("a.dat"), set(QStringLiteral("二年")));
  f.window->loadSelectedFile(QStringLiteral("a.dat"));
  ASSERT_EQ(checkedGrade(*f.window), 2);
  using Marks = std::vector<std::pair<int, int>>;
  EXPECT_EQ(marksOnLine(*f.window, 3), (Marks{{0, 1}, {4, 1}}));  // 駅, 待
  EXPECT_EQ(marksOnLine(*f.window, 4), Marks{});                  // 橋 has its ruby
  EXPECT_EQ(marksOnLine(*f.window, 0), (Marks{{0, 1}}));          // 漢 of the title

  f.window->previewCommand();
  PreviewWindow* preview = f.window->previewWindow();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->statusText().contains(QStringLiteral("未習の漢字 3 字"))) << preview->statusText().toStdString();

  item(*f.window, 3)->trigger();
  preview->refresh();
  EXPECT_EQ(marksOnLine(*f.window, 3), Marks{});
  EXPECT_FALSE(preview->statusText().contains(QStringLiteral("未習"))) << preview->statusText().toStdString();

  // The marks are the screen's: the printed page is the same at every grade.
  f.window->printCommand();
  item(*f.window, 1)->trigger();
  f.window->printCommand();
  ASSERT_EQ(f.output.received.size(), 2u);
  EXPECT_EQ(describeDocuments({f.output.received[0]}), describeDocuments({f.output.received[1]}));
}
