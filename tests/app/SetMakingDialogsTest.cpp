// ﾌｧｲﾙ → 新しい漢字データ and 再テストを作る: the grid of the grade's kanji with
// those the folder already uses marked, the drawn set and もう一度, the mix,
// new files that never replace one, and the main window loading and
// previewing what was made.

#include "MainWindowTestSupport.h"

#include "app/preview/PreviewWindow.h"
#include "app/sets/LoadedWordBank.h"
#include "app/sets/NewSetDialog.h"
#include "app/sets/RetestDialog.h"
#include "data/Cp932.h"
#include "support/Dictionaries.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray setBytes(const QString& name, const QString& title = QStringLiteral("漢字テスト（５）")) {
  QStringList lines = {title, QStringLiteral("三年　　月　　日"), QStringLiteral("読みを書きましょう。")};
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1の問%2").arg(name).arg(i);
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1の答%2").arg(name).arg(i);
  return cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value();
}

QStringList cp932Lines(const QByteArray& bytes) {
  QStringList lines = cp932::decode(bytes).split(QStringLiteral("\r\n"));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

class SetMakingDialogs : public testing::Test {
 protected:
  void SetUp() override {
    ensureWidgetApplication();
    const std::string missing = missingDictionaryPackages(NeedsEdict::Yes);
    if (!missing.empty()) GTEST_SKIP() << missing;
    QString error;
    ASSERT_NE(loadedWordBank(&error), nullptr) << "the word bank does not load: " << error.toStdString();
  }
  QTemporaryDir folder;
  RecordingMessages messages;
  QString path(const QString& name) const { return folder.filePath(name); }
};

}  // namespace

TEST_F(SetMakingDialogs, NewSetMarksTheFoldersKanjiDrawsAgainAndWritesANewFileOnly) {
  writeAll(path(QStringLiteral("駅.dat")), setBytes(QStringLiteral("駅")));
  NewSetDialog dialog(folder.path(), 3, messages);
  ASSERT_NE(dialog.kanjiButton(u'駅'), nullptr);
  EXPECT_TRUE(dialog.kanjiButton(u'駅')->property("usedInFolder").toBool());
  EXPECT_FALSE(dialog.kanjiButton(u'橋')->property("usedInFolder").toBool());
  EXPECT_EQ(dialog.kanjiButton(u'山'), nullptr);  // a grade-1 kanji is not in grade 3's grid
  EXPECT_TRUE(dialog.drawnLines().isEmpty());

  ASSERT_TRUE(dialog.toggleKanji(u'湖'));
  ASSERT_TRUE(dialog.toggleKanji(u'橋'));
  const QStringList first = dialog.drawnLines();
  ASSERT_EQ(first.size(), 23) << dialog.notes().toStdString();
  EXPECT_TRUE(first.join(u'\n').contains(u'湖'));
  EXPECT_TRUE(first.join(u'\n').contains(u'橋'));
  EXPECT_EQ(first.mid(3, 10).filter(QStringLiteral("［＃傍線］")).size(), 5);
  // もう一度 draws another set from the same kanji.
  bool changed = false;
  for (int i = 0; i < 5 && !changed; ++i) {
    dialog.drawAgain();
    changed = dialog.drawnLines() != first;
  }
  EXPECT_TRUE(changed);
  dialog.setReadingItems(2);
  EXPECT_EQ(dialog.drawnLines().mid(3, 10).filter(QStringLiteral("［＃傍線］")).size(), 2);
  dialog.setOkuriganaItems(3);
  EXPECT_EQ(dialog.drawnLines().value(2), QStringLiteral("──は読みを、〔　〕は漢字（と送りがな）を書きましょう。"));

  // The name offered is free; a name taken is refused and its file kept.
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("nameBox"));
  EXPECT_EQ(name->text(), QStringLiteral("漢字テスト.dat"));
  name->setText(QStringLiteral("駅.dat"));
  dialog.accept();
  EXPECT_FALSE(dialog.result() == QDialog::Accepted);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("「駅.dat」はもうあります"))) << messages.shown[0].text.toStdString();
  EXPECT_EQ(readAll(path(QStringLiteral("駅.dat"))), setBytes(QStringLiteral("駅")));

  name->setText(QStringLiteral("湖と橋"));
  const QStringList drawn = dialog.drawnLines();
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.writtenFileName(), QStringLiteral("湖と橋.dat"));
  EXPECT_EQ(cp932Lines(readAll(path(QStringLiteral("湖と橋.dat")))), drawn);

  // Another grade shows its own kanji, none chosen.
  dialog.setGrade(2);
  EXPECT_NE(dialog.kanjiButton(u'春'), nullptr);
  EXPECT_TRUE(dialog.chosenKanji().isEmpty());
}

TEST_F(SetMakingDialogs, RetestTakesTheNumberedItemsOfTheLoadedSetAndOthers) {
  writeAll(path(QStringLiteral("a.dat")), setBytes(QStringLiteral("あ")));
  writeAll(path(QStringLiteral("b.dat")), setBytes(QStringLiteral("い")));
  RetestDialog dialog(folder.path(), path(QStringLiteral("a.dat")), messages);
  dialog.setNumbers(0, QStringLiteral("3,7"));
  dialog.addSet(path(QStringLiteral("b.dat")), QStringLiteral("2"));
  const QStringList lines = dialog.retestLines();
  ASSERT_EQ(lines.size(), 23) << dialog.problem().toStdString();
  EXPECT_EQ(lines[0], QStringLiteral("漢字テスト（５）（再テスト）"));
  EXPECT_EQ(lines.mid(3, 4), (QStringList{QStringLiteral("あの問3"), QStringLiteral("あの問7"), QStringLiteral("いの問2"),
                                          QStringLiteral("あの問1")}));
  EXPECT_EQ(lines[15], QStringLiteral("いの答2"));

  dialog.setNumbers(1, QStringLiteral("12"));
  EXPECT_TRUE(dialog.retestLines().isEmpty());
  EXPECT_TRUE(dialog.problem().contains(QStringLiteral("「%1」に問 12 はありません").arg(path(QStringLiteral("b.dat")))))
      << dialog.problem().toStdString();
  dialog.setNumbers(1, QStringLiteral("2"));
  // Fresh items: the three named items (writing items, answered あの答3 …)
  // become word-bank items that ask for 答; the others stay.
  dialog.setFresh(true);
  const QStringList fresh = dialog.retestLines();
  ASSERT_EQ(fresh.size(), 23) << dialog.problem().toStdString();
  EXPECT_EQ(fresh.mid(6, 7), lines.mid(6, 7));
  EXPECT_EQ(fresh.mid(16, 7), lines.mid(16, 7));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NE(fresh[3 + k], lines[3 + k]);
    EXPECT_TRUE(fresh[13 + k].contains(u'答')) << fresh[13 + k].toStdString();
  }
  dialog.setFresh(false);
  EXPECT_EQ(dialog.retestLines(), lines);
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("nameBox"))->text(), QStringLiteral("a-再テスト.dat"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(cp932Lines(readAll(path(QStringLiteral("a-再テスト.dat")))), lines);
}

TEST_F(SetMakingDialogs, TheMainWindowLoadsAndPreviewsTheNewSet) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  QAction* item = f.window->findChild<QAction*>(QStringLiteral("shinkime"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("新しい漢字データ(&N)…"));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<NewSetDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setGrade(3);
    dialog->toggleKanji(u'駅');
    dialog->accept();
  });
  item->trigger();
  ASSERT_TRUE(QFileInfo::exists(f.dir.filePath(QStringLiteral("漢字テスト.dat"))));
  EXPECT_EQ(f.window->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("漢字テスト.dat"));
  ASSERT_NE(f.window->previewWindow(), nullptr);
  EXPECT_TRUE(f.window->previewWindow()->isVisible());
}

TEST_F(SetMakingDialogs, TheMainWindowsRetestStartsFromTheLoadedSet) {
  WindowFixture f;
  ASSERT_TRUE(f.window->load());
  f.writeDataFile(QStringLiteral("a.dat"), setBytes(QStringLiteral("あ")));
  f.window->loadSelectedFile(QStringLiteral("a.dat"));
  QAction* item = f.window->findChild<QAction*>(QStringLiteral("saitesutome"));
  ASSERT_NE(item, nullptr);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<RetestDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setNumbers(0, QStringLiteral("9"));
    dialog->accept();
  });
  item->trigger();
  const QStringList written = cp932Lines(readAll(f.dir.filePath(QStringLiteral("a-再テスト.dat"))));
  ASSERT_EQ(written.size(), 23);
  EXPECT_EQ(written[3], QStringLiteral("あの問9"));
  EXPECT_EQ(f.window->exercise().path(), f.dir.filePath(QStringLiteral("a-再テスト.dat")));
}
