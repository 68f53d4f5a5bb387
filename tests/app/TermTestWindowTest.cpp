// The term test in the window: several files selected in the list with Ctrl
// (a plain click still selects and loads one), ﾌｧｲﾙ → まとめテストを作る with
// the selected sets, its preview, Save as PDF, print and plan, and a plan
// in the list opening the dialog again, all offscreen.

#include "MainWindowTestSupport.h"

#include "app/browsing/FileList.h"
#include "app/preview/PageView.h"
#include "app/sets/TermTestDialog.h"
#include "data/Cp932.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QByteArray setBytes(const QString& name) {
  QStringList lines = {name + QStringLiteral("テスト"), QStringLiteral("三年　　月　　日"), QStringLiteral("読みを書きましょう。")};
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1の問%2").arg(name).arg(i);
  for (int i = 1; i <= 10; ++i) lines << QStringLiteral("%1の答%2").arg(name).arg(i);
  return cp932::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).value();
}

void click(FileList* list, const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const int row = int(list->fileNames().indexOf(name));
  ASSERT_GE(row, 0) << name.toStdString();
  const QRect rect = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
}

struct TermTestWindow : testing::Test {
  void SetUp() override {
    ASSERT_TRUE(f.window->load());
    for (const char* name : {"a", "b", "c"})
      f.writeDataFile(QString::fromLatin1(name) + QStringLiteral(".dat"), setBytes(QString::fromLatin1(name)));
    files = f.window->findChild<FileList*>(QStringLiteral("File1"));
    ASSERT_NE(files, nullptr);
    files->refresh();
    f.window->show();
  }
  WindowFixture f;
  FileList* files = nullptr;
};

}  // namespace

TEST_F(TermTestWindow, CtrlSelectsSeveralAndAPlainClickStillLoadsOne) {
  click(files, QStringLiteral("a.dat"));
  EXPECT_EQ(f.window->exercise().path(), f.dir.filePath(QStringLiteral("a.dat")));
  click(files, QStringLiteral("c.dat"), Qt::ControlModifier);
  EXPECT_EQ(files->selectedFileNames(), (QStringList{"a.dat", "c.dat"}));
  EXPECT_EQ(files->selectedFileName(), QStringLiteral("c.dat"));  // the one clicked, loaded as ever
  EXPECT_EQ(f.window->exercise().path(), f.dir.filePath(QStringLiteral("c.dat")));
  click(files, QStringLiteral("b.dat"));
  EXPECT_EQ(files->selectedFileNames(), QStringList{QStringLiteral("b.dat")});
  EXPECT_EQ(f.window->exercise().path(), f.dir.filePath(QStringLiteral("b.dat")));
}

TEST_F(TermTestWindow, TheDialogPreviewsSavesPrintsAndKeepsThePlanWhichTheListOpensAgain) {
  click(files, QStringLiteral("a.dat"));
  click(files, QStringLiteral("b.dat"), Qt::ControlModifier);
  QAction* item = f.window->findChild<QAction*>(QStringLiteral("matometesutome"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("まとめテストを作る(&T)…"));
  const QString pdf = f.dir.filePath(QStringLiteral("まとめ.pdf"));
  const QString plan = f.dir.filePath(QStringLiteral("まとめ.qtest"));
  f.pdfPathToChoose = pdf;
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TermTestDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("termSets"))->toPlainText(), QStringLiteral("a.dat\nb.dat"));
    // The preview shows the test (front and back) and the answers (key and list).
    EXPECT_FALSE(dialog->preview()->failed()) << dialog->preview()->failureText().toStdString();
    EXPECT_EQ(dialog->preview()->pages().size(), 5u);
    dialog->findChild<QLineEdit*>(QStringLiteral("termTitle"))->setText(QStringLiteral("二学期まとめ"));
    dialog->findChild<QSpinBox*>(QStringLiteral("termVariants"))->setValue(2);
    dialog->findChild<QCheckBox*>(QStringLiteral("termPassOn"))->setChecked(true);
    dialog->findChild<QPushButton*>(QStringLiteral("termPreviewButton"))->click();
    EXPECT_EQ(dialog->preview()->pages().size(), 10u);
    dialog->findChild<QPushButton*>(QStringLiteral("termSavePdf"))->click();
    dialog->findChild<QPushButton*>(QStringLiteral("termPrint"))->click();
    EXPECT_TRUE(dialog->savePlan(plan));
    dialog->findChild<QPushButton*>(QStringLiteral("termClose"))->click();
    checked = true;
  });
  item->trigger();
  ASSERT_TRUE(checked);
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
  EXPECT_EQ(f.printerDialog.shown, 1);
  EXPECT_EQ(f.output.received.size(), 2u);  // the test, then its answers
  EXPECT_EQ(readAll(plan).toStdString(), "二学期まとめ\na.dat\nb.dat\n--paper A4\n--variants 2\n--pass 80\n");

  // The plan in the list opens the dialog with what it holds.
  files->refresh();
  bool reopened = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TermTestDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("termTitle"))->text(), QStringLiteral("二学期まとめ"));
    EXPECT_EQ(dialog->findChild<QSpinBox*>(QStringLiteral("termVariants"))->value(), 2);
    EXPECT_EQ(dialog->preview()->pages().size(), 10u);
    reopened = true;
    dialog->accept();
  });
  click(files, QStringLiteral("まとめ.qtest"));
  EXPECT_TRUE(reopened);
  EXPECT_EQ(f.window->exercise().path(), f.dir.filePath(QStringLiteral("b.dat")));  // the set in hand stays
}

TEST_F(TermTestWindow, BFourAndAThreeAreOneChoiceWithThePaperButtons) {
  QAction* b4 = f.window->findChild<QAction*>(QStringLiteral("OptionB4"));
  QAction* a3 = f.window->findChild<QAction*>(QStringLiteral("OptionA3"));
  auto* a4 = f.window->findChild<QRadioButton*>(QStringLiteral("Option5"));
  ASSERT_TRUE(b4 && a3 && a4);
  EXPECT_EQ(b4->text(), QStringLiteral("B4(&8)"));
  EXPECT_EQ(a3->text(), QStringLiteral("A3(&9)"));
  EXPECT_EQ(f.window->printRequest().paper, Paper::A4);
  b4->trigger();
  EXPECT_FALSE(a4->isChecked());
  EXPECT_EQ(f.window->printRequest().paper, Paper::B4);
  a3->trigger();
  EXPECT_FALSE(b4->isChecked());
  EXPECT_EQ(f.window->printRequest().paper, Paper::A3);
  a4->click();
  EXPECT_FALSE(a3->isChecked());
  EXPECT_EQ(f.window->printRequest().paper, Paper::A4);
}
