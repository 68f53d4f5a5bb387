// Ruby and side lines from the editor's text box: Ctrl+R and Ctrl+L wrap
// the selection, and the printed line carries the marks.

#include "app/editor/EditorTestSupport.h"

#include "layouts/TextMarks.h"

#include <QAction>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace quillet::test {
namespace {

// Shortcuts reach only a widget in the active window.
void showActive(EditorFixture& f, QPlainTextEdit* box) {
  f.editor->show();
  f.editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.editor.get()));
  box->setFocus();
}

// Selects characters [from, to) of the first line.
void selectInFirstLine(QPlainTextEdit* box, int from, int to) {
  QTextCursor cursor(box->document());
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
}

TEST(EditorMarkup, ShortcutsWrapTheSelectionAndThePrintedLineCarriesTheMarks) {
  EditorFixture f;
  QString askedFor;
  f.editor->setReadingPrompt([&](QWidget*, const QString& selection) {
    askedFor = selection;
    return QStringLiteral("うちゅう");
  });
  auto* box = f.control<QPlainTextEdit>("Text2");
  box->setPlainText(QStringLiteral("宇宙の写真を見る。\n二行目"));
  showActive(f, box);

  selectInFirstLine(box, 0, 2);
  QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(askedFor, QStringLiteral("宇宙"));
  selectInFirstLine(box, 0, 9);  // "｜宇宙《うちゅう》", the ruby just written
  QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);

  const QString line = box->document()->firstBlock().text();
  EXPECT_EQ(line, QStringLiteral("［＃傍線］｜宇宙《うちゅう》［＃傍線終わり］の写真を見る。"));
  const MarkedText marked = parseTextMarks(line);
  EXPECT_EQ(marked.text, QStringLiteral("宇宙の写真を見る。"));
  EXPECT_EQ(marked.marks.size(), 2u);
}

TEST(EditorMarkup, NothingChangesWithoutASelectionAcrossLinesOrWithoutAReading) {
  EditorFixture f;
  int asked = 0;
  f.editor->setReadingPrompt([&](QWidget*, const QString&) {
    ++asked;
    return QString();  // cancelled
  });
  auto* box = f.control<QPlainTextEdit>("Text2");
  const QString text = QStringLiteral("宇宙の写真\n二行目");
  box->setPlainText(text);
  showActive(f, box);

  QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);  // no selection
  selectInFirstLine(box, 3, 8);                          // across the line end
  QTest::keyClick(box, Qt::Key_L, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);
  selectInFirstLine(box, 0, 2);
  QTest::keyClick(box, Qt::Key_R, Qt::ControlModifier);  // reading cancelled

  EXPECT_EQ(box->toPlainText(), text);
  EXPECT_EQ(asked, 1);
}

TEST(EditorMarkup, ContextMenuOffersBothCommandsWithTheirCaptions) {
  EditorFixture f;
  auto* box = f.control<QPlainTextEdit>("Text2");
  QStringList captions;
  for (QAction* action : box->actions()) captions << action->text();
  EXPECT_TRUE(captions.contains(QStringLiteral("ルビを振る(&R)…")));
  EXPECT_TRUE(captions.contains(QStringLiteral("傍線を引く(&L)")));
  EXPECT_EQ(box->contextMenuPolicy(), Qt::CustomContextMenu);
}

}  // namespace
}  // namespace quillet::test
