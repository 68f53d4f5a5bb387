// "ふりがなを付ける(&F)" in the editor's text box: the suggestions for the
// marked kanji come up in a list; what the teacher confirms or edits there is
// written as ruby, in one step that one undo takes back.

#include "app/editor/EditorTestSupport.h"

#include "app/mainwindow/PracticeOptionsMenu.h"
#include "app/grade/FuriganaDialog.h"
#include "app/grade/GradeChoice.h"
#include "data/readings/RubySuggestions.h"
#include "support/Dictionaries.h"

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace quillet::test {
namespace {

class FuriganaCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    practiceOptionsStore().clear();
    const std::string missing = missingDictionaryPackages(NeedsEdict::No);
    if (!missing.empty()) GTEST_SKIP() << missing;
    QString error;
    ASSERT_NE(ReadingSources::open(&error), nullptr) << "the installed dictionaries do not load: "
                                                     << error.toStdString();
  }
  void TearDown() override { practiceOptionsStore().clear(); }

  static QAction* command(EditorFixture& f) {
    return f.editBox()->findChild<QAction*>(QStringLiteral("furiganaCommand"));
  }
  // Runs the command; answer handles the list while it is open.
  static void run(EditorFixture& f, std::function<void(FuriganaDialog*)> answer) {
    QTimer::singleShot(0, [answer] {
      auto* dialog = qobject_cast<FuriganaDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      answer(dialog);
    });
    command(f)->trigger();
  }
  static QStringList column(FuriganaDialog* dialog, int c) {
    QStringList texts;
    for (int r = 0; r < dialog->table()->rowCount(); ++r) texts << dialog->table()->item(r, c)->text();
    return texts;
  }
};

}  // namespace

TEST_F(FuriganaCommand, ListsTheSuggestionsAndWritesWhatTheTeacherConfirms) {
  EditorFixture f;
  f.editor->show();
  GradeChoice::of(f.editor.get())->choose(2);
  f.editBox()->setPlainText(QStringLiteral("漢字テスト\n二年\n読みを書く。\n駅の前で待つ。\n二億円の家。"));
  ASSERT_NE(command(f), nullptr);
  EXPECT_EQ(command(f)->text(), QStringLiteral("ふりがなを付ける(&F)"));

  run(f, [](FuriganaDialog* dialog) {
    EXPECT_EQ(column(dialog, 0), (QStringList{QStringLiteral("タイトル"), QStringLiteral("問 1"), QStringLiteral("問 1"),
                                              QStringLiteral("問 2")}));
    EXPECT_EQ(column(dialog, 1), (QStringList{QStringLiteral("漢"), QStringLiteral("駅"), QStringLiteral("待"),
                                              QStringLiteral("億")}));
    EXPECT_EQ(column(dialog, 3), (QStringList{QStringLiteral("かん"), QStringLiteral("えき"), QStringLiteral("ま"),
                                              QString()}));  // no reading for a number
    EXPECT_EQ(dialog->table()->item(3, 0)->checkState(), Qt::Unchecked);
    dialog->table()->item(0, 0)->setCheckState(Qt::Unchecked);            // no ruby in the title
    dialog->table()->item(3, 3)->setText(QStringLiteral("おく"));           // typed by the teacher
    EXPECT_EQ(dialog->table()->item(3, 0)->checkState(), Qt::Checked);
    dialog->accept();
  });
  EXPECT_EQ(f.editBox()->toPlainText(),
            QStringLiteral("漢字テスト\n二年\n読みを書く。\n駅《えき》の前で待《ま》つ。\n二｜億《おく》円の家。"));  // the bar keeps 二 out
  f.editBox()->undo();
  EXPECT_EQ(f.editBox()->toPlainText(), QStringLiteral("漢字テスト\n二年\n読みを書く。\n駅の前で待つ。\n二億円の家。"));

  run(f, [](FuriganaDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(f.editBox()->toPlainText(), QStringLiteral("漢字テスト\n二年\n読みを書く。\n駅の前で待つ。\n二億円の家。"));
}

TEST_F(FuriganaCommand, SaysWhenThereIsNoGradeOrNothingToDo) {
  EditorFixture f;
  f.editBox()->setPlainText(QStringLiteral("駅の前。"));
  command(f)->trigger();  // no grade chosen, and no header that names one
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("学年"))) << f.messages.shown[0].text.toStdString();
  GradeChoice::of(f.editor.get())->choose(3);
  command(f)->trigger();
  ASSERT_EQ(f.messages.shown.size(), 2u);
  EXPECT_TRUE(f.messages.shown[1].text.contains(QStringLiteral("ありません"))) << f.messages.shown[1].text.toStdString();
  EXPECT_EQ(f.editBox()->toPlainText(), QStringLiteral("駅の前。"));
}
}  // namespace quillet::test
