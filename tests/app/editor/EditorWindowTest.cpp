// The data editor's window: its controls, captions, tooltips, bands and
// places, its starting state, and the keys and buttons that leave it.

#include "EditorTestSupport.h"

#include "app/browsing/DriveList.h"
#include "app/ui/PictureButton.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Sends the press and release straight to the widget and returns after both are handled, so,
// unlike a shortcut, the key needs neither focus nor an active window.
void pressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &release);
}

}  // namespace

TEST(EditorWindow, HasItsCaptionSizeAndBorder) {
  EditorFixture f;
  EXPECT_EQ(f.editor->objectName(), QStringLiteral("hensyuu"));
  EXPECT_EQ(f.editor->windowTitle(), QStringLiteral("漢字データの編集"));
  EXPECT_EQ(f.editor->size(), QSize(688, 401));
  // Equal minimum and maximum sizes keep the window at 688 by 401, with no way to resize it.
  EXPECT_EQ(f.editor->minimumSize(), f.editor->maximumSize());
  EXPECT_FALSE(f.editor->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(f.editor->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(f.editor->isModal());
}

TEST(EditorWindow, ControlsHaveTheirTextsTooltipsAndPlaces) {
  EditorFixture f;
  // A null text is not checked, while a null tooltip means the control must have no tooltip at
  // all.
  struct Expected {
    const char* name;
    QRect place;  // width 0: sized to the text
    const char16_t* text;
    const char16_t* tooltip;
  };
  const Expected controls[] = {
      {"Label1", {32, 8, 0, 0}, u"【データの読み込み】", nullptr},
      {"Drive1", {32, 32, 177, 20}, nullptr, u"漢字データのあるドライブを選択して下さい。"},
      {"Dir1", {32, 64, 177, 146}, nullptr, u"漢字データのあるフォルダを選択して下さい。"},
      {"File1", {216, 32, 177, 174}, nullptr, u"漢字データを選択して下さい。"},
      {"Label2", {32, 232, 0, 0}, u"【データの編集】", nullptr},
      {"Label4", {56, 256, 0, 0}, u"ﾌｧｲﾙ名 ：", nullptr},
      {"Text1", {112, 256, 137, 18}, nullptr, u"ファイル名を入力して下さい。"},
      {"Label3", {48, 280, 0, 0}, u"ﾌｧｲﾙ名の拡張子は、.txt または .dat にして下さい。", nullptr},
      {"Command1", {32, 304, 105, 65}, u"並べ替え(&K)", u"漢字データをランダムに並べ替えます。"},
      {"Command3", {160, 304, 105, 65}, u"保存(&S)", u"漢字データを上のファイル名で保存します。"},
      {"sakujyo", {288, 304, 105, 65}, u"削除(&D)", u"上のファイル名の漢字データを削除します。"},
      {"Text2", {432, 16, 233, 329}, nullptr, u"この画面で編集できます。"},
      {"Command2", {504, 360, 81, 25}, u"戻る(&X)", u"メイン画面に戻ります。"},
      {"headerBand", {424, 16, 249, 41}, nullptr, nullptr},
      {"questionBand", {424, 56, 249, 121}, nullptr, nullptr},
      {"answerBand", {424, 176, 249, 121}, nullptr, nullptr},
  };
  for (const Expected& e : controls) {
    QWidget* widget = f.control(e.name);
    ASSERT_TRUE(widget) << e.name;
    // The parent must be the editor itself, so every place below is in the editor's own
    // coordinates.
    EXPECT_EQ(widget->parentWidget(), f.editor.get()) << e.name;
    if (e.place.width() > 0) EXPECT_EQ(widget->geometry(), e.place) << e.name;
    else EXPECT_EQ(widget->pos(), e.place.topLeft()) << e.name;
    if (e.text) {
      QString text;
      // Text is read only from a label or a button; any other widget yields an empty string, which
      // fails when a text is expected.
      if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
      else if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
      EXPECT_EQ(text, QString::fromUtf16(e.text)) << e.name;
    }
    EXPECT_EQ(widget->toolTip(), e.tooltip ? QString::fromUtf16(e.tooltip) : QString()) << e.name;
  }
  for (const char* name : {"Command1", "Command3", "sakujyo"}) {
    auto* button = f.control<PictureButton>(name);
    ASSERT_TRUE(button) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
  }
  // The list shows only these two extensions, which is why a later test expects quil.da1 to be
  // left out.
  EXPECT_EQ(f.files()->pattern(), QStringLiteral("*.dat;*.txt"));
  EXPECT_FALSE(f.editBox()->isReadOnly());
  // Without wrapping each data line stays one visual row, which the band test below relies on to
  // find each line's height.
  EXPECT_EQ(f.editBox()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(f.nameBox()->isReadOnly());
  // The area titles stand in the colour of an active window's title.
  const QColor title = f.editor->palette().color(QPalette::Active, QPalette::Highlight);
  EXPECT_EQ(f.control("Label1")->palette().color(QPalette::WindowText), title);
  EXPECT_EQ(f.control("Label2")->palette().color(QPalette::WindowText), title);
}

TEST(EditorWindow, BandsStandBesideTheirLinesBehindTheEditBox) {
  EditorFixture f;
  EXPECT_EQ(f.control("headerBand")->palette().color(QPalette::Window), QColor(255, 255, 192));
  EXPECT_EQ(f.control("questionBand")->palette().color(QPalette::Window), QColor(192, 255, 192));
  EXPECT_EQ(f.control("answerBand")->palette().color(QPalette::Window), QColor(255, 192, 255));
  // Qt paints later siblings over earlier ones, so each band coming before the edit box in the
  // children list puts it behind the box.
  const QObjectList order = f.editor->children();
  for (const char* band : {"headerBand", "questionBand", "answerBand"})
    EXPECT_LT(order.indexOf(f.control(band)), order.indexOf(f.editBox())) << band;

  // Every line of a 23-line file is drawn beside the band of its group.
  writeAll(f.path(QStringLiteral("k.dat")), sampleExerciseBytes());
  f.editor->show();
  ASSERT_TRUE(f.selectFile(QStringLiteral("k.dat")));
  QPlainTextEdit* box = f.editBox();
  // The file ends with a line break, which leaves an empty 24th block after the 23 data lines.
  ASSERT_EQ(box->document()->blockCount(), 24);  // 23 lines and the empty one after the last end
  for (int line = 1; line <= 23; ++line) {
    QTextCursor cursor(box->document()->findBlockByNumber(line - 1));
    const QRect rect = box->cursorRect(cursor);
    // The cursor rectangle is in viewport coordinates; mapping its centre into the editor puts it
    // in the same coordinates as the bands' geometry.
    const int y = box->viewport()->mapTo(f.editor.get(), rect.center()).y();
    const char* band = line <= 3 ? "headerBand" : line <= 13 ? "questionBand" : "answerBand";
    const QRect place = f.control(band)->geometry();
    // Strictly inside: for questionBand, 56 by 121, top is 56 and bottom is 176, so a centre at y
    // 100 passes.
    EXPECT_TRUE(y > place.top() && y < place.bottom()) << "line " << line << " at y " << y << ", " << band;
  }
  f.editor->hide();
}

TEST(EditorWindow, StartsAtTheCurrentFolderWithEmptyBoxes) {
  EditorFixture f;
  writeAll(f.path(QStringLiteral("a.dat")), "x\r\n");
  writeAll(f.path(QStringLiteral("b.txt")), "x\r\n");
  writeAll(f.path(QStringLiteral("quil.da1")), "x\r\n");
  // A second window is built because the fixture's editor listed the folder before these files
  // were written.
  EditorWindow editor(f.messages);  // opened after the files were there
  EXPECT_EQ(QDir(editor.dataFolder()).canonicalPath(), QDir(f.dir.path()).canonicalPath());
  // The two data files are listed in name order, while quil.da1 is left out by the list's pattern.
  EXPECT_EQ(editor.findChild<FileList*>(QStringLiteral("File1"))->fileNames(),
            (QStringList{QStringLiteral("a.dat"), QStringLiteral("b.txt")}));
  EXPECT_TRUE(editor.findChild<QLineEdit*>(QStringLiteral("Text1"))->text().isEmpty());
  EXPECT_TRUE(editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText().isEmpty());
}

TEST(EditorWindow, ReturnButtonAndEscReturnTheCloseBoxOnlyCloses) {
  struct Way {
    const char* what;
    std::function<void(EditorFixture&)> act;
    int outcome;
  };
  const Way ways[] = {
      {"return button", [](EditorFixture& f) { f.control<QPushButton>("Command2")->click(); },
       EditorWindow::ReturnToMain},
      {"Esc in the edit box", [](EditorFixture& f) { pressKey(f.editBox(), Qt::Key_Escape); },
       EditorWindow::ReturnToMain},
      {"Esc in the name box", [](EditorFixture& f) { pressKey(f.nameBox(), Qt::Key_Escape); },
       EditorWindow::ReturnToMain},
      {"close box", [](EditorFixture& f) { f.editor->close(); }, EditorWindow::ClosedByCloseBox},
  };
  // Each way gets a fresh fixture, because the previous window has already been hidden and given
  // its result.
  for (const Way& way : ways) {
    EditorFixture f;
    f.editor->show();
    way.act(f);
    EXPECT_FALSE(f.editor->isVisible()) << way.what;
    EXPECT_EQ(f.editor->result(), way.outcome) << way.what;
    // None of the ways may show a message box, not even the close box.
    EXPECT_TRUE(f.messages.shown.empty()) << way.what;
  }
}

TEST(EditorWindow, EnterInTheNameBoxDoesNotLeave) {
  EditorFixture f;
  f.editor->show();
  f.nameBox()->setText(QStringLiteral("k.dat"));
  // Both the main Return key and the keypad Enter key are sent, and neither may close the window
  // or show a message.
  pressKey(f.nameBox(), Qt::Key_Return);
  pressKey(f.nameBox(), Qt::Key_Enter);
  EXPECT_TRUE(f.editor->isVisible());
  EXPECT_TRUE(f.messages.shown.empty());
  f.editor->hide();
}
