// Leaving the data editor: the return button brings the main window back
// afresh through the wait splash, with its settings at their start but the
// chosen font kept; the close box brings it back as it was.

#include "app/editor/EditorTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/editor/EditorFlow.h"
#include "app/editor/EditorSession.h"
#include "app/splash/WaitSplash.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QStringList visibleWindows() {
  QStringList names;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) names << w->objectName();
  return names;
}

class EditorReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(f.window->load());
    f.window->show();
    // Settings away from their start, a loaded file and a chosen font.
    f.writeDataFile(QStringLiteral("k.dat"), sampleExerciseBytes());
    control<FileList>("File1")->refresh();
    ASSERT_TRUE(control<FileList>("File1")->selectFile(QStringLiteral("k.dat")));
    control<QComboBox>("youshi")->setCurrentIndex(3);
    control<QRadioButton>("Option7")->setChecked(true);
    control<QRadioButton>("Option3")->setChecked(true);
    control<QCheckBox>("Check1")->setChecked(true);
    f.fontToChoose = QFont(QStringLiteral("IPAMincho"), 14);
    f.window->fontCommand();
    ASSERT_EQ(f.window->chosenFontName(), QStringLiteral("@IPAMincho"));
    before = f.window->printRequest();
    fontBefore = f.window->printSurface().FontName;
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
  }

  template <typename W = QWidget>
  W* control(const char* name) {
    return f.window->findChild<W*>(QString::fromLatin1(name));
  }

  // The reopening of main.cpp: the window's load, then the window shown.
  std::function<void()> reopen() {
    return [this] {
      ++reopened;
      windowsAtReopen = visibleWindows();
      if (f.window->load()) f.window->show();
    };
  }

  WindowFixture f;
  PrintRequest before;
  QString fontBefore;
  int reopened = 0;
  QStringList windowsAtReopen;
};

}  // namespace

TEST_F(EditorReturnTest, ReturnReopensTheMainWindowAfreshThroughTheWaitSplash) {
  EditorDriver driver({[](EditorWindow& editor) {
    editor.findChild<QAbstractButton*>(QStringLiteral("Command2"))->click();
  }});
  QElapsedTimer clock;
  clock.start();
  openDataEditor(f.window.get(), f.messages, reopen());
  // The editor and the main window are gone; only the wait splash is up.
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("matsu")});
  EXPECT_EQ(f.programEnds, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reopened > 0; }, kHangGuardMs));
  EXPECT_GE(clock.elapsed(), 700);
  EXPECT_TRUE(windowsAtReopen.isEmpty()) << windowsAtReopen.join(u',').toStdString();
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("quilmain")});

  const PrintRequest after = f.window->printRequest();
  EXPECT_EQ(after.templateIndex, 0);
  EXPECT_EQ(after.paper, Paper::A4);
  EXPECT_EQ(after.answers, AnswerOption::None);
  EXPECT_FALSE(after.practiceSquares);
  EXPECT_TRUE(control<QPlainTextEdit>("Text2")->toPlainText().isEmpty());
  EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("*.DAT"));
  // The font chosen before is still the printer's.
  EXPECT_EQ(after.chosenFontName, QStringLiteral("@IPAMincho"));
  EXPECT_EQ(f.window->printSurface().FontName, fontBefore);
  EXPECT_EQ(f.messages.shown.size(), 0u);
}

TEST_F(EditorReturnTest, EscInTheEditorReturnsLikeTheButton) {
  EditorDriver driver({[](EditorWindow& editor) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2")), &esc);
  }});
  openDataEditor(f.window.get(), f.messages, reopen());
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("matsu")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return reopened > 0; }, kHangGuardMs));
  EXPECT_EQ(f.window->printRequest().templateIndex, 0);
}

TEST_F(EditorReturnTest, CloseBoxLeavesTheMainWindowAsItWas) {
  EditorDriver driver({[](EditorWindow& editor) { editor.close(); }});
  openDataEditor(f.window.get(), f.messages, reopen());
  // No wait splash is up, so nothing is left to reopen the window later.
  QCoreApplication::processEvents();
  EXPECT_EQ(visibleWindows(), QStringList{QStringLiteral("quilmain")});
  for (QWidget* window : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<WaitSplash*>(window), nullptr) << window->objectName().toStdString();
  EXPECT_EQ(reopened, 0);
  const PrintRequest after = f.window->printRequest();
  EXPECT_EQ(after.templateIndex, 3);
  EXPECT_EQ(after.paper, before.paper);
  EXPECT_EQ(after.answers, AnswerOption::ReadingTest);
  EXPECT_TRUE(after.practiceSquares);
  EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("k.dat"));
  EXPECT_FALSE(control<QPlainTextEdit>("Text2")->toPlainText().isEmpty());
}

TEST_F(EditorReturnTest, AfterASaveAndReturnTheSavedTextShowsAndPrints) {
  f.messages.answer = true;  // yes, save
  EditorDriver driver({
      [](EditorWindow& editor) {
        ASSERT_TRUE(editor.findChild<FileList*>(QStringLiteral("File1"))->selectFile(QStringLiteral("k.dat")));
        auto* box = editor.findChild<QPlainTextEdit*>(QStringLiteral("Text2"));
        QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
        lines[0] = QStringLiteral("書き直した題");
        box->setPlainText(lines.join(QLatin1Char('\n')));
        editor.findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
      },
      [](EditorWindow& editor) { editor.findChild<QAbstractButton*>(QStringLiteral("Command2"))->click(); },
  });
  openDataEditor(f.window.get(), f.messages, reopen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return reopened > 0; }, kHangGuardMs));
  // Nothing claims to be loaded after the return, so nothing old prints.
  EXPECT_FALSE(f.window->exercise().isLoaded());

  auto* files = control<FileList>("File1");
  files->refresh();
  ASSERT_TRUE(files->selectFile(QStringLiteral("k.dat")));
  EXPECT_TRUE(control<QPlainTextEdit>("Text2")->toPlainText().startsWith(QStringLiteral("書き直した題\n")));
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.output.received.size(), 1u);
  EXPECT_TRUE(describeDocuments(f.output.received).contains(QStringLiteral("書き直した題")));
}
