// quillet-print --term-test and its plans: the plan saved with a test prints
// the same test again, the command line's options win over the plan's, a
// plan naming a missing set fails with that set named and writes nothing,
// and the term test's options are refused without --term-test.

#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet::test;

namespace {

class TermTestCli : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(dir.path()).mkpath(QStringLiteral("sets"));
    for (const char* name : {"grade3-kanji.dat", "grade5-kanji.dat", "grade2-writing.dat"})
      QFile::copy(QStringLiteral(QUILLET_SOURCE_DIR "/examples/") + QString::fromLatin1(name),
                  dir.filePath(QStringLiteral("sets/") + QString::fromLatin1(name)));
  }
  QString at(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  // The PDF without its creation date, which is all that differs between two runs.
  QByteArray pdfBody(const char* name) const {
    QByteArray body;
    for (const QByteArray& line : readAll(at(name)).split('\n'))
      if (!line.contains("/CreationDate")) body += line + '\n';
    return body;
  }
  QTemporaryDir dir;
};

TEST_F(TermTestCli, ThePlanPrintsTheSameTestAgainAndTheCommandLineWins) {
  const ProgramRun made = runQuilletPrint(
      {"--term-test", "--title", "一学期　まとめ", "--variants", "2", "--pass", "80", "--paper", "B4", "--seed", "7",
       "--save-plan", at("t.qtest"), "-o", at("first.pdf"), at("sets/grade3-kanji.dat"), at("sets/grade5-kanji.dat"),
       at("sets/grade2-writing.dat:1-5")});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  EXPECT_EQ(readAll(at("t.qtest")).toStdString(),
            "一学期　まとめ\nsets/grade3-kanji.dat\nsets/grade5-kanji.dat\nsets/grade2-writing.dat:1-5\n"
            "--paper B4\n--variants 2\n--pass 80\n--seed 7\n");
  EXPECT_EQ(pdfPageCount(at("first.pdf")), 4);    // A and B, front and back
  EXPECT_EQ(pdfPageCount(at("first-2.pdf")), 6);  // each key, front and back, and answer list

  // From elsewhere, the plan finds its sets beside it; its PDF goes beside it too.
  const ProgramRun again = runQuilletPrint({at("t.qtest")});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(pdfBody("t.pdf"), pdfBody("first.pdf"));
  EXPECT_EQ(pdfBody("t-2.pdf"), pdfBody("first-2.pdf"));

  const ProgramRun overridden = runQuilletPrint({at("t.qtest"), "--variants", "1", "-o", at("one.pdf")});
  ASSERT_EQ(overridden.exitCode, 0) << overridden.err.toStdString();
  EXPECT_EQ(pdfPageCount(at("one.pdf")), 2);
  EXPECT_EQ(pdfPageCount(at("one-2.pdf")), 3);
}

TEST_F(TermTestCli, APlanNamingAMissingSetNamesItAndWritesNothing) {
  writeAll(at("t.qtest"), "まとめ\nsets/grade3-kanji.dat\nsets/なくなった.dat\n--pass 80\n");
  const QMap<QString, QByteArray> before = folderListing(dir.path());
  const ProgramRun run = runQuilletPrint({at("t.qtest")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("「%1」").arg(at("t.qtest")))) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("なくなった.dat」が見つかりません。"))) << run.err.toStdString();
  EXPECT_EQ(folderListing(dir.path()), before);
}

TEST_F(TermTestCli, RefusalsSayWhyAndWriteNothing) {
  struct Case {
    QStringList arguments;
    const char* message;
  };
  const QString a = at("sets/grade3-kanji.dat"), b = at("sets/grade5-kanji.dat"), pdf = at("x.pdf");
  const Case cases[] = {
      {{"--variants", "2", "-o", pdf, a}, "--title、--variants、--pass、--save-plan は --term-test と一緒に使います。"},
      {{"--term-test", "-o", pdf, a}, "まとめテストは 2〜5 個のデータから作ります（1 個が選ばれています）。"},
      {{"--term-test", "--pass", "0", "-o", pdf, a, b}, "オプション --pass に「0」は指定できません。"},
      {{"--term-test", "-o", pdf, a, b + ":3-1"}, "grade5-kanji.dat」の問題の番号「3-1」が読めません"},
      {{"--term-test", "-o", pdf, a, b + ":1-3"}, "まとめテストの問題は 20〜50 問です（選ばれた問題は 13 問）。"},
  };
  const QMap<QString, QByteArray> before = folderListing(dir.path());
  for (const Case& c : cases) {
    const ProgramRun run = runQuilletPrint(c.arguments);
    EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
  }
  EXPECT_EQ(folderListing(dir.path()), before);
}

}  // namespace
