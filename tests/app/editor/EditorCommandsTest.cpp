// The data editor's commands: load, shuffle, save and delete, with their
// questions, messages and effects on the files.

#include "EditorTestSupport.h"

#include "app/browsing/FolderEntries.h"
#include "app/editor/SetLineNames.h"
#include "data/Cp932.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace quillet;
using namespace quillet::test;

namespace {

const QString kSaveFailed = QStringLiteral("パスが見つからないか、保存するファイル名が正しくありません");
const QString kDeleteFailed = QStringLiteral("パスが見つからないか、削除するファイル名が正しくありません");

class EditorCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { f.editor->show(); }
  void TearDown() override { f.editor->hide(); }

  void click(const char* name) { f.control<QAbstractButton>(name)->click(); }
  QStringList folderEntries() const {
    return QDir(f.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }
  // The window is still open and shows what it showed before.
  void expectUnchanged(const QString& name, const QString& text, const char* what) {
    EXPECT_TRUE(f.editor->isVisible()) << what;
    EXPECT_EQ(f.editor->result(), 0) << what;
    EXPECT_EQ(f.nameBox()->text(), name) << what;
    EXPECT_EQ(f.editBox()->toPlainText(), text) << what;
  }
  // What a save of text asks: which lines a set that is not 23 lines lacks
  // or has too many, then whether to save.
  static QStringList saveQuestions(const QString& text) {
    const QString problem = setShapeProblem(text);
    QStringList questions;
    if (!problem.isEmpty()) questions << problem + QStringLiteral("このまま保存しますか？");
    return questions << QStringLiteral("データを保存しますか？");
  }

  QStringList shownTexts() const {
    QStringList out;
    for (const ShownMessage& m : f.messages.shown) out << m.text;
    return out;
  }

  EditorFixture f;
};

}  // namespace

TEST_F(EditorCommandsTest, SelectingAFileLoadsItIntoTheBoxesAndTheWorkingCopy) {
  const QByteArray bytes = sampleExerciseBytes();
  writeAll(f.path(QStringLiteral("k.dat")), bytes);
  writeAll(f.path(QString::fromLatin1(kShuffleScratchName)), "left over");
  ASSERT_TRUE(f.selectFile(QStringLiteral("k.dat")));
  EXPECT_EQ(f.nameBox()->text(), QStringLiteral("k.dat"));
  EXPECT_EQ(f.editBox()->toPlainText(), cp932::decode(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  EXPECT_EQ(readAll(f.path(QString::fromLatin1(kWorkingCopyName))), bytes + "\r\n");
  EXPECT_FALSE(QFileInfo::exists(f.path(QString::fromLatin1(kShuffleScratchName))));
  EXPECT_TRUE(f.messages.shown.empty());
}

TEST_F(EditorCommandsTest, ShuffleReordersQuestionsWithTheirAnswers) {
  writeAll(f.path(QStringLiteral("k.dat")), numberedLines(23));
  ASSERT_TRUE(f.selectFile(QStringLiteral("k.dat")));
  f.nameBox()->setText(QStringLiteral("typed.dat"));
  click("Command1");
  EXPECT_TRUE(f.messages.shown.empty());
  EXPECT_EQ(f.nameBox()->text(), QStringLiteral("k.dat"));
  const QStringList lines = f.editBox()->toPlainText().split(u'\n');
  ASSERT_EQ(lines.size(), 24);
  EXPECT_EQ(lines.mid(0, 3), (QStringList{"L1", "L2", "L3"}));
  QStringList questions = lines.mid(3, 10);
  for (int k = 0; k < 10; ++k) {
    const int question = questions[k].mid(1).toInt();
    EXPECT_EQ(lines[13 + k], QStringLiteral("L%1").arg(question + 10)) << "position " << k;
  }
  questions.sort();
  EXPECT_EQ(questions, (QStringList{"L10", "L11", "L12", "L13", "L4", "L5", "L6", "L7", "L8", "L9"}));
  // The working copy in the editor's folder holds the new order; the data file is as it was.
  EXPECT_EQ(readAll(f.path(QString::fromLatin1(kWorkingCopyName))),
            cp932::encode(f.editBox()->toPlainText())->replace("\n", "\r\n") + "\r\n");
  EXPECT_EQ(readAll(f.path(QStringLiteral("k.dat"))), numberedLines(23));
}

TEST_F(EditorCommandsTest, FailedShuffleShowsItsMessageAndChangesNothing) {
  // Nothing loaded in this folder: no working copy.
  writeAll(f.path(QStringLiteral("k.dat")), numberedLines(23));
  f.nameBox()->setText(QStringLiteral("mine.dat"));
  f.editBox()->setPlainText(QStringLiteral("my text"));
  click("Command1");
  ASSERT_EQ(f.messages.shown.size(), 1u);
  EXPECT_EQ(f.messages.shown[0].text, QStringLiteral("並べ替えるデータが読み込まれていません"));
  EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::None);
  EXPECT_FALSE(f.messages.shown[0].question);
  expectUnchanged(QStringLiteral("mine.dat"), QStringLiteral("my text"), "no working copy");
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("k.dat")});
}

TEST_F(EditorCommandsTest, SaveAsksThenWritesTheTextAndReopens) {
  f.nameBox()->setText(QStringLiteral("new.dat"));
  f.editBox()->setPlainText(QStringLiteral("一行目\n二行目\n"));
  f.messages.answer = false;
  click("Command3");
  // Two lines of 23: the teacher is asked about them first, and No stops there.
  EXPECT_EQ(shownTexts(), saveQuestions(QStringLiteral("一行目\n二行目\n")).mid(0, 1));
  EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("このデータは 2 行で、指示、問1、")));
  EXPECT_TRUE(f.messages.shown[0].question);
  expectUnchanged(QStringLiteral("new.dat"), QStringLiteral("一行目\n二行目\n"), "answered No");
  EXPECT_FALSE(QFileInfo::exists(f.path(QStringLiteral("new.dat"))));

  f.messages.answer = true;
  click("Command3");
  EXPECT_EQ(shownTexts().mid(1), saveQuestions(QStringLiteral("一行目\n二行目\n")));
  EXPECT_EQ(f.messages.shown.back().icon, MessageIcon::None);
  EXPECT_EQ(readAll(f.path(QStringLiteral("new.dat"))), *cp932::encode(u"一行目\r\n二行目\r\n"));
  EXPECT_FALSE(f.editor->isVisible());
  EXPECT_EQ(f.editor->result(), EditorWindow::Reopen);
  // Saving leaves the working copy alone.
  EXPECT_FALSE(QFileInfo::exists(f.path(QString::fromLatin1(kWorkingCopyName))));
}

TEST_F(EditorCommandsTest, FileLoadedAndSavedUnchangedKeepsItsBytes) {
  // Whatever its encoding: a UTF-8 file stays UTF-8 (with its mark if it had one).
  const QString text = cp932::decode(sampleExerciseBytes());
  const QByteArray files[] = {sampleExerciseBytes(), text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8()};
  for (const QByteArray& bytes : files) {
    EditorFixture fixture;
    writeAll(fixture.path(QStringLiteral("k.dat")), bytes);
    ASSERT_TRUE(fixture.selectFile(QStringLiteral("k.dat")));
    fixture.messages.answer = true;
    fixture.editor->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
    EXPECT_EQ(fixture.editor->result(), EditorWindow::Reopen);
    EXPECT_EQ(readAll(fixture.path(QStringLiteral("k.dat"))), bytes);
  }
}

TEST_F(EditorCommandsTest, FailedSavesShowTheirMessageKeepTheWindowAndTheFiles) {
  const QByteArray old = sampleExerciseBytes();
  writeAll(f.path(QStringLiteral("k.dat")), old);
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("folder.dat")));
  f.messages.answer = true;
  struct Case {
    const char* what;
    QString name;
  };
  const Case cases[] = {
      {"empty name", QString()},
      {"missing folder", QStringLiteral("no/such.dat")},
      {"a folder's name", QStringLiteral("folder.dat")},
  };
  const QString text = QStringLiteral("新しい\n");
  for (const Case& c : cases) {
    f.messages.shown.clear();
    const QStringList before = folderEntries();
    f.nameBox()->setText(c.name);
    f.editBox()->setPlainText(text);
    click("Command3");
    EXPECT_EQ(shownTexts(), saveQuestions(text) << kSaveFailed) << c.what;
    expectUnchanged(c.name, text, c.what);
    EXPECT_EQ(folderEntries(), before) << c.what;
  }
  EXPECT_EQ(readAll(f.path(QStringLiteral("k.dat"))), old);
}

TEST_F(EditorCommandsTest, WriteFailingHalfwayLeavesTheOldFileIntact) {
  const QByteArray old = sampleExerciseBytes();
  writeAll(f.path(QStringLiteral("k.dat")), old);
  ASSERT_TRUE(f.selectFile(QStringLiteral("k.dat")));
  const QString text = f.editBox()->toPlainText() + QString(400, u'x');
  f.editBox()->setPlainText(text);
  const QStringList before = folderEntries();
  f.messages.answer = true;
  // A file size limit makes the write itself fail, even for root.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  click("Command3");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(shownTexts(), saveQuestions(text) << kSaveFailed);
  EXPECT_FALSE(f.messages.shown.back().detail.isEmpty());
  expectUnchanged(QStringLiteral("k.dat"), text, "write failed");
  EXPECT_EQ(readAll(f.path(QStringLiteral("k.dat"))), old);
  EXPECT_EQ(folderEntries(), before);
}

TEST_F(EditorCommandsTest, TextWithoutCodePage932FormIsRefusedByName) {
  writeAll(f.path(QStringLiteral("k.dat")), "old\r\n");
  f.nameBox()->setText(QStringLiteral("k.dat"));
  const QString text = QStringLiteral("漢字\n𠮷野家\n");
  f.editBox()->setPlainText(text);
  f.messages.answer = true;
  click("Command3");
  ASSERT_EQ(shownTexts().mid(0, 2), saveQuestions(text));
  ASSERT_EQ(f.messages.shown.size(), 3u);
  const QString message = f.messages.shown[2].text;
  EXPECT_TRUE(message.contains(QStringLiteral("𠮷"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("U+20BB7"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("2 行目"))) << message.toStdString();
  expectUnchanged(QStringLiteral("k.dat"), text, "unencodable");
  EXPECT_EQ(readAll(f.path(QStringLiteral("k.dat"))), QByteArray("old\r\n"));
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("k.dat")});
}

TEST_F(EditorCommandsTest, DeleteAsksThenRemovesTheNamedFileAndReopens) {
  writeAll(f.path(QStringLiteral("a.dat")), "a");
  writeAll(f.path(QStringLiteral("b.dat")), "b");
  f.nameBox()->setText(QStringLiteral("a.dat"));
  f.messages.answer = false;
  click("sakujyo");
  EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("データを削除していいですか？")});
  EXPECT_TRUE(f.messages.shown[0].question);
  expectUnchanged(QStringLiteral("a.dat"), QString(), "answered No");
  EXPECT_EQ(folderEntries(), (QStringList{"a.dat", "b.dat"}));

  f.messages.answer = true;
  click("sakujyo");
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("b.dat")});
  EXPECT_EQ(f.editor->result(), EditorWindow::Reopen);
}

TEST_F(EditorCommandsTest, FailedDeletesShowTheirMessageAndDeleteNothing) {
  writeAll(f.path(QStringLiteral("a.dat")), "a");
  writeAll(f.path(QStringLiteral("b.dat")), "b");
  ASSERT_TRUE(QDir(f.dir.path()).mkdir(QStringLiteral("sub.dat")));
  f.messages.answer = true;
  for (const char* name : {"", "missing.dat", "*.dat", "?.dat", "sub.dat"}) {
    f.messages.shown.clear();
    f.nameBox()->setText(QString::fromLatin1(name));
    click("sakujyo");
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("データを削除していいですか？"), kDeleteFailed})) << name;
    expectUnchanged(QString::fromLatin1(name), QString(), name);
    EXPECT_EQ(folderEntries(), (QStringList{"a.dat", "b.dat", "sub.dat"})) << name;
  }
}

TEST_F(EditorCommandsTest, WildcardNameDeletesOnlyTheFileOfThatLiteralName) {
  for (const char* name : {"a.dat", "b.dat", "*.dat"}) writeAll(f.path(QString::fromLatin1(name)), "x");
  f.nameBox()->setText(QStringLiteral("*.dat"));
  f.messages.answer = true;
  click("sakujyo");
  EXPECT_EQ(folderEntries(), (QStringList{"a.dat", "b.dat"}));
  EXPECT_EQ(f.editor->result(), EditorWindow::Reopen);
}

TEST(EditorForeignNames, AShiftJisNamedFileShowsItsNameAndIsSavedBackToItself) {
  EditorFixture fixture;
  const QByteArray name = *cp932::encode(u"漢字テスト.dat");
  const QByteArray path = QFile::encodeName(fixture.dir.path()) + '/' + name;
  FILE* out = std::fopen(path.constData(), "wb");
  ASSERT_TRUE(out);
  std::fwrite("a\r\nb\r\n", 1, 6, out);
  std::fclose(out);
  ASSERT_TRUE(fixture.selectFile(decodeFileName(name)));
  EXPECT_EQ(fixture.nameBox()->text(), QStringLiteral("漢字テスト.dat"));
  fixture.editBox()->setPlainText(QStringLiteral("a\nc\n"));
  fixture.messages.answer = true;
  fixture.editor->findChild<QAbstractButton*>(QStringLiteral("Command3"))->click();
  EXPECT_EQ(fixture.editor->result(), EditorWindow::Reopen);
  QByteArray saved(64, '\0');
  FILE* in = std::fopen(path.constData(), "rb");
  ASSERT_TRUE(in);
  saved.truncate(qsizetype(std::fread(saved.data(), 1, size_t(saved.size()), in)));
  std::fclose(in);
  EXPECT_EQ(saved, "a\r\nc\r\n");
  // Saved over the file itself: no second file under the decoded name.
  QStringList expected{decodeFileName(name), QStringLiteral("quil.da1")};
  sortNames(expected);
  EXPECT_EQ(folderEntries(fixture.dir.path(), EntryKind::File), expected);
  ::unlink(path.constData());  // QTemporaryDir cannot name it
}

// The editor's save pointed at files a teacher would lose: the window's
// working copy (any letter case, through a link) is never written; another
// set or a link to one is replaced only after the teacher says Yes, the link
// itself and never what it points to; the set loaded saves as always.
TEST_F(EditorCommandsTest, SaveNeverWritesTheWorkingCopyAndAsksBeforeReplacingAnotherSet) {
  enum Outcome { Refused, AskedFirst, SavedAsAlways };
  struct Case {
    const char* name;
    Outcome outcome;
  };
  const Case cases[] = {
      {"quil.da1", Refused},  {"QUIL.DA1", Refused},       {"Quil.Da1", Refused},
      {"wc-link.dat", Refused}, {"other.dat", AskedFirst}, {"set-link.dat", AskedFirst},
      {"k.dat", SavedAsAlways},
  };
  f.editor->hide();
  for (const bool yes : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (yes ? " (Yes)" : " (No)"));
      EditorFixture g;  // a fresh folder and window for each case
      writeAll(g.path(QStringLiteral("k.dat")), numberedLines(23));
      writeAll(g.path(QStringLiteral("other.dat")), "another teacher's set");
      ASSERT_TRUE(QFile::link(QStringLiteral("quil.da1"), g.path(QStringLiteral("wc-link.dat"))));
      ASSERT_TRUE(QFile::link(QStringLiteral("other.dat"), g.path(QStringLiteral("set-link.dat"))));
      g.editor->show();
      ASSERT_TRUE(g.selectFile(QStringLiteral("k.dat")));
      const QByteArray workingCopy = readAll(g.path(QString::fromLatin1(kWorkingCopyName)));
      const QByteArray other = readAll(g.path(QStringLiteral("other.dat")));
      g.nameBox()->setText(QString::fromLatin1(c.name));
      g.messages.answer = yes;
      g.messages.shown.clear();
      g.control<QAbstractButton>("Command3")->click();
      const QString replaceQuestion = QStringLiteral("「%1」はもうあります。置き換えますか？").arg(QString::fromLatin1(c.name));
      QStringList texts;
      for (const ShownMessage& m : g.messages.shown) texts << m.text;
      EXPECT_EQ(texts.contains(replaceQuestion), c.outcome == AskedFirst && yes) << texts.join(u'|').toStdString();
      EXPECT_EQ(readAll(g.path(QString::fromLatin1(kWorkingCopyName))), workingCopy);
      const bool written = yes && c.outcome != Refused;
      if (c.outcome == Refused && yes) {
        ASSERT_FALSE(g.messages.shown.empty());
        EXPECT_EQ(g.messages.shown.back().text, kSaveFailed);
        EXPECT_TRUE(g.messages.shown.back().detail.contains(QStringLiteral("作業用ファイル")))
            << g.messages.shown.back().detail.toStdString();
      }
      const QString target = g.path(QString::fromLatin1(c.name));
      if (written) {
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(readAll(target), numberedLines(23));
      }
      if (QByteArray(c.name) != "other.dat" || !written) {
        EXPECT_EQ(readAll(g.path(QStringLiteral("other.dat"))), other) << "a link's target stays as it was";
      }
    }
  }
}
