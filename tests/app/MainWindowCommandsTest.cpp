// The commands of the main window: load by selection, shuffle, font,
// print, exit, help, and the hooks of the data editor and the about box.

#include "MainWindowTestSupport.h"

#include "app/ui/ClickableLabel.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "app/ui/PanelStatusBar.h"
#include "data/Cp932.h"
#include "data/FilePaths.h"
#include "job/ComposeSheets.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

class MainWindowCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(f.window->load()); }

  MainWindow& window() { return *f.window; }
  template <typename W = QWidget>
  W* control(const char* name) {
    W* widget = window().findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QAction* toolbarButton(int number) {
    return control<QToolBar>("Toolbar1")->actions().at(number - 1);
  }
  QAction* menuItem(const char* name) { return window().findChild<QAction*>(QString::fromLatin1(name)); }
  FileList* files() { return control<FileList>("File1"); }
  QString panel(int n) { return control<PanelStatusBar>("StatusBar1")->panelText(n); }
  QString nameBox() { return control<QLineEdit>("Text1")->text(); }
  QString textBox() { return control<QPlainTextEdit>("Text2")->toPlainText(); }
  QString workingCopy() const { return fullPath(f.folder(), QString::fromLatin1(kWorkingCopyName)); }

  // Every file under the folder with its bytes.
  QMap<QString, QByteArray> folderContents() const {
    QMap<QString, QByteArray> contents;
    QDirIterator it(f.folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      contents[path] = readAll(path);
    }
    return contents;
  }

  // Writes a file and lets the file list show it.
  void addDataFile(const QString& name, const QByteArray& bytes) {
    f.writeDataFile(name, bytes);
    files()->refresh();
  }

  WindowFixture f;
};

// The lines as the text box shows them.
QStringList shownLines(const QString& text) { return text.split(QLatin1Char('\n')); }

TEST_F(MainWindowCommandsTest, SelectingAFileLoadsIt) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  addDataFile(QStringLiteral("B.TXT"), numberedLines(23));
  ASSERT_EQ(files()->fileNames(), (QStringList{QStringLiteral("a.dat"), QStringLiteral("B.TXT")}));

  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  EXPECT_EQ(panel(1), f.dir.filePath(QStringLiteral("a.dat")));
  EXPECT_EQ(nameBox(), QStringLiteral("a.dat"));
  const QStringList lines = shownLines(textBox());
  ASSERT_EQ(lines.size(), 24);  // 23 lines, each ended
  EXPECT_EQ(lines[0], QStringLiteral("三年生　漢字テスト（１）"));
  EXPECT_EQ(lines[23], QString());
  EXPECT_EQ(readAll(workingCopy()), sampleExerciseBytes() + "\r\n");

  // The arrow keys load as well.
  files()->setFocus();
  QTest::keyClick(files(), Qt::Key_Down);
  EXPECT_EQ(nameBox(), QStringLiteral("B.TXT"));
  EXPECT_EQ(readAll(workingCopy()), numberedLines(23) + "\r\n");
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(MainWindowCommandsTest, FailedLoadNamesTheFileAndClaimsNothing) {
  addDataFile(QStringLiteral("good.dat"), sampleExerciseBytes());
  addDataFile(QStringLiteral("binary.dat"), QByteArray("\x01\x00\x02", 3));
  ASSERT_TRUE(files()->selectFile(QStringLiteral("good.dat")));
  const QString textBefore = textBox();

  ASSERT_TRUE(files()->selectFile(QStringLiteral("binary.dat")));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("binary.dat")));
  EXPECT_TRUE(f.messages.shown[0].detail.contains(QStringLiteral("binary.dat")));
  EXPECT_EQ(nameBox(), QStringLiteral("good.dat"));
  EXPECT_EQ(panel(1), f.dir.filePath(QStringLiteral("good.dat")));
  EXPECT_EQ(textBox(), textBefore);
  EXPECT_EQ(readAll(workingCopy()), sampleExerciseBytes() + "\r\n");

  // Mended, the same file is selected again and loads.
  EXPECT_EQ(files()->selectedFileName(), QString());
  f.writeDataFile(QStringLiteral("binary.dat"), numberedLines(23));
  ASSERT_TRUE(files()->selectFile(QStringLiteral("binary.dat")));
  EXPECT_EQ(nameBox(), QStringLiteral("binary.dat"));
  EXPECT_EQ(f.messages.shown.size(), 1u);
}

TEST_F(MainWindowCommandsTest, WorkingCopyThatCannotBeWrittenIsReported) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(QDir(f.folder()).mkdir(QString::fromLatin1(kWorkingCopyName)));  // in the way
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("a.dat")));
  EXPECT_EQ(nameBox(), QStringLiteral("*.DAT"));
  EXPECT_EQ(panel(1), QString());
  EXPECT_EQ(textBox(), QString());
}

TEST_F(MainWindowCommandsTest, ChangingFolderClearsTheSelectionButUnloadsNothing) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  const QString sub = f.dir.filePath(QStringLiteral("sub"));
  ASSERT_TRUE(QDir().mkdir(sub));
  ASSERT_TRUE(control<FolderTree>("Dir1")->setPath(sub));
  EXPECT_EQ(files()->path(), sub);
  EXPECT_EQ(files()->selectedFileName(), QString());
  EXPECT_EQ(nameBox(), QStringLiteral("a.dat"));
  EXPECT_EQ(window().exercise().path(), f.dir.filePath(QStringLiteral("a.dat")));
}

TEST_F(MainWindowCommandsTest, ShuffleFromEachControlFailsAlikeWithoutData) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  const QMap<QString, QByteArray> before = folderContents();
  const std::function<void()> starts[] = {
      [&] { control<QAbstractButton>("Command2")->click(); },
      [&] { menuItem("narabeme")->trigger(); },
      [&] { toolbarButton(1)->trigger(); },
  };
  for (size_t i = 0; i < std::size(starts); ++i) {
    SCOPED_TRACE(i);
    f.messages.shown.clear();
    control<QLineEdit>("Text1")->setText(QStringLiteral("shown.dat"));
    control<PanelStatusBar>("StatusBar1")->setPanelText(1, QStringLiteral("/somewhere/shown.dat"));
    starts[i]();
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("並べ替えるデータが読み込まれていません。"));
    EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::None);
    EXPECT_FALSE(f.messages.shown[0].question);
    EXPECT_EQ(panel(1), QStringLiteral("*.DAT"));
    EXPECT_EQ(nameBox(), QStringLiteral("*.DAT"));
    EXPECT_EQ(folderContents(), before);  // no file made, changed or removed
  }
}

TEST_F(MainWindowCommandsTest, ShuffleWithoutASelectionKeepsTheWorkingCopy) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  files()->setPath(f.folder());  // the same folder again: no selection
  const QMap<QString, QByteArray> before = folderContents();
  toolbarButton(1)->trigger();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(folderContents(), before);
}

TEST_F(MainWindowCommandsTest, ShuffleShowsTheNewOrderWithAnswersMovingAlong) {
  addDataFile(QStringLiteral("a.dat"), numberedLines(23));
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QLineEdit>("Text1")->setText(QString());
  control<QAbstractButton>("Command2")->click();
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(nameBox(), QStringLiteral("a.dat"));
  EXPECT_EQ(panel(1), f.dir.filePath(QStringLiteral("a.dat")));  // unchanged by a shuffle

  const QStringList lines = shownLines(textBox());
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.mid(0, 3), (QStringList{"L1", "L2", "L3"}));
  QStringList questions = lines.mid(3, 10);
  for (int k = 0; k < 10; ++k) {
    const int question = lines[3 + k].mid(1).toInt();
    EXPECT_EQ(lines[13 + k], QStringLiteral("L%1").arg(question + 10)) << k;
  }
  questions.sort();
  QStringList all;
  for (int n = 4; n <= 13; ++n) all << QStringLiteral("L%1").arg(n);
  all.sort();
  EXPECT_EQ(questions, all);
  // The working copy is what the box shows, plus the extra line end.
  const QByteArray shown = textBox().toLatin1().replace("\n", "\r\n");
  EXPECT_EQ(readAll(workingCopy()), shown + "\r\n");
  EXPECT_EQ(readAll(f.dir.filePath(QStringLiteral("a.dat"))), numberedLines(23));
}

TEST_F(MainWindowCommandsTest, PrintButtonAndToolbarPrintGiveTheSameDocuments) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QComboBox>("youshi")->setCurrentIndex(1);
  control<QRadioButton>("Option6")->setChecked(true);  // A5
  control<QRadioButton>("Option2")->setChecked(true);  // answers
  control<QCheckBox>("Check1")->setChecked(true);

  control<QAbstractButton>("insatsu1")->click();
  const std::vector<Document> fromButton = f.output.received;
  f.output.received.clear();
  toolbarButton(3)->trigger();
  const std::vector<Document> fromToolbar = f.output.received;

  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.printerDialog.shown, 2);
  ASSERT_EQ(fromButton.size(), 1u);
  // Template 1 with answers and practice squares: worksheet and squares, on A5.
  EXPECT_EQ(fromButton[0].pages.size(), 2u);
  EXPECT_EQ(fromButton[0].paper, Paper::A5);
  EXPECT_EQ(describeDocuments(fromButton), describeDocuments(fromToolbar));
  EXPECT_NE(findText(fromButton[0].pages[0], QStringLiteral("がっこう")), nullptr);  // answer strip
}

TEST_F(MainWindowCommandsTest, PrintReadsTheSettingsAtTheMomentItRuns) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.output.received.size(), 1u);
  EXPECT_EQ(f.output.received[0].paper, Paper::A4);
  EXPECT_EQ(f.output.received[0].pages.size(), 1u);

  f.output.received.clear();
  control<QRadioButton>("Option8")->setChecked(true);  // B6
  control<QRadioButton>("Option2")->setChecked(true);  // template 0: a second document
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.output.received.size(), 2u);
  EXPECT_EQ(f.output.received[0].paper, Paper::B6);
}

TEST_F(MainWindowCommandsTest, PrintWithNothingLoadedSaysSoBeforeTheDialog) {
  toolbarButton(3)->trigger();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("読み込まれていません")));
  EXPECT_FALSE(f.messages.shown[0].text.contains(QStringLiteral("キャンセル")));
  EXPECT_FALSE(f.messages.shown[0].question);
  EXPECT_EQ(f.printerDialog.shown, 0);
  EXPECT_TRUE(f.output.received.empty());
}

TEST_F(MainWindowCommandsTest, ACancelledPrinterDialogIsNoFailure) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  f.printerDialog.setConfirm(false);
  control<QAbstractButton>("insatsu1")->click();
  EXPECT_EQ(f.printerDialog.shown, 1);
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_TRUE(f.output.received.empty());
}

TEST_F(MainWindowCommandsTest, ASheetWithFindingsPrintsOnlyWhenTheUserSaysSoAskedOnce) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[5] = "\r";  // question 3 left blank
  addDataFile(QStringLiteral("a.dat"), lines.join('\n'));
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));

  f.messages.answer = false;
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].question);
  EXPECT_TRUE(f.messages.shown[0].text.contains(QStringLiteral("問 3 の行が空です"))) << f.messages.shown[0].text.toStdString();
  EXPECT_EQ(f.printerDialog.shown, 0);
  EXPECT_TRUE(f.output.received.empty());

  f.messages.answer = true;
  control<QAbstractButton>("insatsu1")->click();
  EXPECT_EQ(f.messages.shown.size(), 2u);
  EXPECT_EQ(f.printerDialog.shown, 1);
  EXPECT_FALSE(f.output.received.empty());
}

// Template 0's answer copy is the worksheet again: the question counts each
// of the worksheet's findings once.
TEST_F(MainWindowCommandsTest, TheAnswerCopysRepeatedFindingsAreCountedOnce) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *cp932::encode(QString(200, QChar(u'漢'))) + "\r";  // far too long for the title box
  addDataFile(QStringLiteral("a.dat"), lines.join('\n'));
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QComboBox>("youshi")->setCurrentIndex(0);
  control<QRadioButton>("Option2")->setChecked(true);  // answers: template 0's answer copy
  f.messages.answer = false;
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_TRUE(f.messages.shown[0].text.startsWith(QStringLiteral("この用紙には 1 件の問題があります。")))
      << f.messages.shown[0].text.toStdString();
}

TEST_F(MainWindowCommandsTest, FontCommandSetsTheVerticalFontOnThePrinter) {
  f.fontToChoose = QFont(QStringLiteral("IPAMincho"), 14);
  f.fontToChoose->setBold(true);
  f.fontToChoose->setUnderline(true);
  window().printSurface().ForeColor = kRed;
  control<QAbstractButton>("Command4")->click();
  PrintSurface& printer = window().printSurface();
  EXPECT_EQ(printer.FontName, QStringLiteral("@IPAMincho"));
  EXPECT_EQ(printer.FontSize, 14);
  EXPECT_TRUE(printer.FontBold);
  EXPECT_FALSE(printer.FontItalic);
  EXPECT_FALSE(printer.FontStrikethru);
  EXPECT_TRUE(printer.FontUnderline);
  EXPECT_EQ(printer.ForeColor, kBlack);
  EXPECT_EQ(window().chosenFontName(), QStringLiteral("@IPAMincho"));
  EXPECT_EQ(window().printRequest().chosenFontName, QStringLiteral("@IPAMincho"));

  // Cancel leaves the printer's font as it was; menu and toolbar open the same dialog.
  f.fontToChoose.reset();
  menuItem("fontme")->trigger();
  toolbarButton(2)->trigger();
  EXPECT_EQ(f.fontDialogs, 3);
  EXPECT_EQ(printer.FontName, QStringLiteral("@IPAMincho"));
  EXPECT_EQ(window().chosenFontName(), QStringLiteral("@IPAMincho"));
}

TEST_F(MainWindowCommandsTest, ChosenFontIsPrintedAndOutlivesAReload) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  f.fontToChoose = QFont(QStringLiteral("IPAMincho"), 10);
  toolbarButton(2)->trigger();
  ASSERT_TRUE(window().load());  // as after the data editor
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QAbstractButton>("insatsu1")->click();
  ASSERT_EQ(f.output.received.size(), 1u);
  const std::vector<TextOp> texts = textsOf(f.output.received[0].pages[0]);
  ASSERT_FALSE(texts.empty());
  for (const TextOp& text : texts) EXPECT_EQ(text.font.name, QStringLiteral("@IPAMincho"));
}

TEST_F(MainWindowCommandsTest, ExitAsksAndEndsOnlyOnYes) {
  addDataFile(QStringLiteral("a.dat"), sampleExerciseBytes());
  ASSERT_TRUE(files()->selectFile(QStringLiteral("a.dat")));
  control<QComboBox>("youshi")->setCurrentIndex(4);
  const QString textBefore = textBox();

  f.messages.answer = false;
  menuItem("endme")->trigger();
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("終了しますか？"));
  EXPECT_EQ(f.messages.shown[0].title, QStringLiteral("終了"));
  EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::Question);
  EXPECT_TRUE(f.messages.shown[0].question);
  EXPECT_EQ(f.programEnds, 0);
  EXPECT_EQ(control<QComboBox>("youshi")->currentIndex(), 4);
  EXPECT_EQ(textBox(), textBefore);
  EXPECT_EQ(nameBox(), QStringLiteral("a.dat"));

  f.messages.answer = true;
  toolbarButton(6)->trigger();
  EXPECT_EQ(f.programEnds, 1);
}

TEST_F(MainWindowCommandsTest, HelpEditorAndAboutReachTheirHooks) {
  int editor = 0, about = 0;
  QObject::connect(&window(), &MainWindow::editorRequested, [&] { ++editor; });
  QObject::connect(&window(), &MainWindow::aboutRequested, [&] { ++about; });

  menuItem("docme")->trigger();
  toolbarButton(8)->trigger();
  EXPECT_EQ(f.helpFiles, (QStringList{QStringLiteral("quillet.chm"), QStringLiteral("quillet.chm")}));
  EXPECT_EQ(menuItem("docme")->shortcut(), QKeySequence(Qt::Key_F1));

  control<QAbstractButton>("Command3")->click();
  menuItem("hensyuume")->trigger();
  toolbarButton(4)->trigger();
  EXPECT_EQ(editor, 3);

  menuItem("verme")->trigger();
  window().show();
  QTest::mouseClick(control<ClickableLabel>("Label8"), Qt::LeftButton);
  QTest::mouseClick(control("Label7"), Qt::LeftButton);  // the header's 問 does nothing
  EXPECT_EQ(about, 2);
  window().hide();
  EXPECT_TRUE(toolbarButton(5)->isSeparator());
  EXPECT_TRUE(toolbarButton(7)->isSeparator());
  EXPECT_TRUE(f.messages.shown.empty());
}

}  // namespace
