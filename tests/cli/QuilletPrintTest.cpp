#include "support/CommandLine.h"
#include "support/CupsFixture.h"
#include "support/TestSupport.h"

#include "data/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet::test;

namespace {

class QuilletPrint : public ::testing::Test {
 protected:
  QTemporaryDir data, out;
  QString dataFile(int lines) {
    const QString path = data.filePath(QStringLiteral("k.dat"));
    writeAll(path, lines == 23 ? sampleExerciseBytes() : numberedLines(lines));
    return path;
  }
  QString pdf(const char* name = "w.pdf") const { return out.filePath(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(QuilletPrint, WritesTheJobsDocumentsAndNothingBesideTheData) {
  const QString file = dataFile(23);
  struct Case {
    QStringList options;
    int pages, secondPages;
  };
  const Case cases[] = {
      {{}, 1, 0},
      {{"--template", "0", "--answers", "print"}, 1, 1},
      {{"--template", "3", "--answers", "reading-test", "--practice-squares", "--paper", "b6"}, 3, 0},
      {{"--template=5", "--answers=print", "--shuffle"}, 2, 0},
      {{"--template", "4", "--practice-squares", "--guide-lines", "--models"}, 2, 0},
      {{"--template", "1", "--answers", "read-write", "--font", "@IPA明朝"}, 2, 0},
  };
  for (const Case& c : cases) {
    QDir(out.path()).removeRecursively();
    QDir().mkpath(out.path());
    const ProgramRun run = runQuilletPrint(c.options + QStringList{QStringLiteral("-o"), pdf(), file});
    ASSERT_EQ(run.exitCode, 0) << c.options.join(' ').toStdString() << run.err.toStdString();
    EXPECT_EQ(pdfPageCount(pdf()), c.pages) << c.options.join(' ').toStdString();
    EXPECT_EQ(QFileInfo::exists(pdf("w-2.pdf")), c.secondPages > 0);
    if (c.secondPages) {
      EXPECT_EQ(pdfPageCount(pdf("w-2.pdf")), c.secondPages);
    }
  }
  EXPECT_EQ(QDir(data.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("k.dat")});
}

TEST_F(QuilletPrint, FailuresSayWhyExitOneAndWriteNoFile) {
  const QString shortFile = dataFile(13);
  writeAll(data.filePath(QStringLiteral("nul.dat")), QByteArray(100, '\0'));
  struct Case {
    QStringList args;
    QString says;
  };
  const Case cases[] = {
      {{"--answers", "print", shortFile}, QStringLiteral("k.dat」は 13 行です。答え 1 から答え 10 までの行がありません。")},
      {{"--shuffle", shortFile}, QStringLiteral("並べ替える")},
      {{data.filePath(QStringLiteral("missing.dat"))}, QStringLiteral("missing.dat")},
      {{data.filePath(QStringLiteral("nul.dat"))}, QStringLiteral("nul.dat")},
      {{"--template", "9", shortFile}, QStringLiteral("オプション --template に「9」は指定できません。指定できる値: 0 から 8 の数")},
      {{"--paper", "letter", shortFile}, QStringLiteral("指定できる値: A4, A5, B5, B6")},
      {{"--answers", "yes", shortFile}, QStringLiteral("指定できる値: none, print, reading-test, read-write")},
      {{"--orientation", "up", shortFile}, QStringLiteral("指定できる値: portrait, landscape")},
      {{"--copies", "0", shortFile}, QStringLiteral("指定できる値: 1 から 32767 の数")},
      {{"--bogus", shortFile}, QStringLiteral("「--bogus」というオプションはありません。")},
      {{}, QStringLiteral("漢字データのファイルを 1 つ指定して下さい。")},
      // A PDF holds each page once and has no orientation of its own.
      {{"--copies", "2", shortFile}, QStringLiteral("プリンターで印刷するとき")},
      {{"--orientation", "landscape", shortFile}, QStringLiteral("プリンターで印刷するとき")},
      {{"--printer", "q", shortFile}, QStringLiteral("-o と --printer")},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runQuilletPrint(c.args + QStringList{QStringLiteral("-o"), pdf()});
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << c.args.join(' ').toStdString();
  }
  // An option at the end without its value.
  const ProgramRun noValue = runQuilletPrint({QStringLiteral("-o"), pdf(), shortFile, QStringLiteral("--copies")});
  EXPECT_EQ(noValue.exitCode, 1);
  EXPECT_TRUE(noValue.err.contains(QStringLiteral("オプション --copies には値が必要です。"))) << noValue.err.toStdString();
  // An output folder that does not exist.
  const ProgramRun run = runQuilletPrint({QStringLiteral("-o"), out.filePath(QStringLiteral("no/such/w.pdf")), shortFile});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// --printer: every document of the job is one print job on the queue, with
// the copies, orientation and paper of the command line.
TEST_F(QuilletPrint, PrinterPrintsEachDocumentAsAJobThroughThePrintSystem) {
  const QString missing = CupsFixture::missingPrerequisite();
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  CupsFixture cups;
  QString error;
  ASSERT_TRUE(cups.start(&error)) << error.toStdString();  // also points CUPS_SERVER of child processes at it
  const QString file = dataFile(23);
  struct Case {
    QStringList options;
    int copies, orientation;
  };
  const Case cases[] = {
      {{"--printer", QString::fromLatin1(CupsFixture::kQueue), "--copies", "3", "--orientation", "landscape"}, 3, 4},
      {{"--printer"}, 1, 3},  // the default queue, the exercise file right after the option
  };
  int jobsSoFar = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const ProgramRun run =
        runQuilletPrint(c.options + QStringList{QStringLiteral("--template"), QStringLiteral("0"), QStringLiteral("--answers"),
                                             QStringLiteral("print"), QStringLiteral("--paper"), QStringLiteral("B5"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    jobsSoFar += 2;  // the worksheet and its answer copy
    ASSERT_TRUE(cups.waitForJobs(jobsSoFar, &error)) << error.toStdString();
    const std::vector<quillet::test::SpooledJob> jobs = cups.jobs();
    ASSERT_EQ(int(jobs.size()), jobsSoFar);
    for (int j = jobsSoFar - 2; j < jobsSoFar; ++j) {
      EXPECT_EQ(jobs[j].integer(QStringLiteral("copies")), c.copies);
      EXPECT_EQ(jobs[j].integer(QStringLiteral("orientation-requested")), c.orientation);
      EXPECT_EQ(jobs[j].text(QStringLiteral("media")), QStringLiteral("jis_b5_182x257mm"));
      EXPECT_EQ(pdfPageCount(jobs[j].documentPath), 1);
    }
  }
  EXPECT_TRUE(QDir(out.path()).isEmpty()) << "no PDF file beside the print jobs";

  // A queue the print system does not know fails the job and says which.
  const ProgramRun run = runQuilletPrint({QStringLiteral("--printer=no-such-queue"), file});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("no-such-queue"))) << run.err.toStdString();
}

TEST_F(QuilletPrint, AFontThatIsNotInstalledWarnsWhichFontPrintsInstead) {
  const QString file = dataFile(23);
  struct Case {
    QString font;
    QString warning;  // empty: nothing on standard error
  };
  const Case cases[] = {
      {QStringLiteral("@IPA明朝"), {}},
      {QStringLiteral("IPAGothic"), {}},
      {QStringLiteral("@ＭＳ 明朝"), QStringLiteral("警告: フォント「ＭＳ 明朝」はインストールされていません。代わりに「")},
      {QStringLiteral("NoSuchFont"), QStringLiteral("警告: フォント「NoSuchFont」はインストールされていません。代わりに「")},
  };
  for (const Case& c : cases) {
    const ProgramRun run = runQuilletPrint({QStringLiteral("--font"), c.font, QStringLiteral("-o"), pdf(), file});
    EXPECT_EQ(run.exitCode, 0) << c.font.toStdString();
    if (c.warning.isEmpty()) {
      EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    } else {
      EXPECT_TRUE(run.err.startsWith(QStringLiteral("quillet-print: ") + c.warning)) << run.err.toStdString();
    }
  }
}

TEST_F(QuilletPrint, WritesEachFindingWithItsLineAndStrictFailsWritingNothing) {
  const QString normal = dataFile(23);
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *quillet::cp932::encode(QString(200, QChar(u'漢'))) + "\r";  // far too long for the title box
  lines[5] = "\r";                                                          // question 3 left blank
  const QString flawed = data.filePath(QStringLiteral("long.dat"));
  writeAll(flawed, lines.join('\n'));

  const ProgramRun quiet = runQuilletPrint({QStringLiteral("--strict"), QStringLiteral("-o"), pdf(), normal});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_TRUE(quiet.err.isEmpty()) << quiet.err.toStdString();

  const ProgramRun warned = runQuilletPrint({QStringLiteral("-o"), pdf("long.pdf"), flawed});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_TRUE(warned.err.contains(QStringLiteral("long.dat」6 行目: 問 3 の行が空です")))
      << warned.err.toStdString();
  EXPECT_TRUE(warned.err.contains(QStringLiteral("long.dat」1 行目: タイトルが名前の欄に重なっています")))
      << warned.err.toStdString();
  EXPECT_EQ(pdfPageCount(pdf("long.pdf")), 1);

  const ProgramRun strict = runQuilletPrint({QStringLiteral("--strict"), QStringLiteral("-o"), pdf("strict.pdf"), flawed});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_TRUE(strict.err.contains(QStringLiteral("6 行目: 問 3 の行が空です"))) << strict.err.toStdString();
  EXPECT_TRUE(strict.err.contains(QStringLiteral("--strict"))) << strict.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf("strict.pdf")));
}

// Template 0's answer copy is the worksheet again: its findings are the
// worksheet's, and each is said once.
TEST_F(QuilletPrint, TheAnswerCopyDoesNotRepeatTheWorksheetsFindings) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *quillet::cp932::encode(QString(200, QChar(u'漢'))) + "\r";
  const QString flawed = data.filePath(QStringLiteral("long.dat"));
  writeAll(flawed, lines.join('\n'));
  const QStringList answerCopy = {QStringLiteral("--template"), QStringLiteral("0"), QStringLiteral("--answers"),
                                  QStringLiteral("print")};
  const ProgramRun run = runQuilletPrint(answerCopy + QStringList{QStringLiteral("-o"), pdf(), flawed});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(pdfPageCount(pdf("w-2.pdf")), 1) << "the answer copy is printed";
  EXPECT_EQ(run.err.count(QStringLiteral("タイトルが名前の欄に重なっています")), 1) << run.err.toStdString();
  const ProgramRun strict =
      runQuilletPrint(answerCopy + QStringList{QStringLiteral("--strict"), QStringLiteral("-o"), pdf("s.pdf"), flawed});
  EXPECT_EQ(strict.exitCode, 1);
  EXPECT_EQ(strict.err.count(QStringLiteral("タイトルが名前の欄に重なっています")), 1) << strict.err.toStdString();
  EXPECT_TRUE(strict.err.contains(QStringLiteral("1 件の問題"))) << strict.err.toStdString();
}

// The stroke-order font draws the models only: named with --font, the sheet
// prints in the default font and says so.
TEST_F(QuilletPrint, TheStrokeOrderFontIsNoFontForTheSheet) {
  const QString file = dataFile(23);
  const ProgramRun run =
      runQuilletPrint({QStringLiteral("--font"), QStringLiteral("KanjiStrokeOrders"), QStringLiteral("-o"), pdf(), file});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QStringLiteral("警告: フォント「KanjiStrokeOrders」は筆順を示すお手本用のフォントです")))
      << run.err.toStdString();
  EXPECT_EQ(pdfPageCount(pdf()), 1);
}

TEST_F(QuilletPrint, ACharacterNoFontHasPrintsAsGetaAndIsReported) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  // 0xF040: the first user-defined character of the code page (U+E000), in no font.
  lines[3] = *quillet::cp932::encode(QStringLiteral("（")) + "\xF0\x40" +
             *quillet::cp932::encode(QStringLiteral("）を見る。")) + "\r";
  const QString file = data.filePath(QStringLiteral("gaiji.dat"));
  writeAll(file, lines.join('\n'));
  const ProgramRun run = runQuilletPrint({QStringLiteral("-o"), pdf(), file});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains(QStringLiteral("gaiji.dat」4 行目: 問 1 の「\uE000」はどのフォントにもなく、〓で印刷されます")))
      << run.err.toStdString();
  EXPECT_TRUE(pdfPageText(pdf(), 1).contains(QStringLiteral("（〓）を見る。")));
}

TEST_F(QuilletPrint, WithoutAJapaneseFontItSaysWhatToInstallAndWritesNothing) {
  // fontconfig with an empty font folder: no font at all.
  QTemporaryDir fonts;
  const QString config = fonts.filePath(QStringLiteral("fonts.conf"));
  writeAll(config, QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                       .arg(fonts.filePath(QStringLiteral("none")), fonts.filePath(QStringLiteral("cache")))
                       .toUtf8());
  QDir(fonts.path()).mkdir(QStringLiteral("none"));
  const QByteArray saved = qgetenv("FONTCONFIG_FILE");
  qputenv("FONTCONFIG_FILE", config.toLocal8Bit());
  const ProgramRun run = runQuilletPrint({QStringLiteral("-o"), pdf(), dataFile(23)});
  if (saved.isEmpty()) qunsetenv("FONTCONFIG_FILE"); else qputenv("FONTCONFIG_FILE", saved);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("fonts-ipafont-gothic"))) << run.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(pdf()));
}

// What the command line loads before it does anything: no Qt Gui and no
// display, and not the print system's library, which comes only when a job
// goes to a printer.
TEST(QuilletPrintStart, LoadsNeitherQtGuiNorThePrintSystemLibrary) {
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print")});
  ASSERT_TRUE(ldd.waitForFinished(30000));
  const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
  ASSERT_TRUE(libraries.contains(QStringLiteral("libcairo"))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QStringLiteral("libQt6Gui"))) << libraries.toStdString();
  EXPECT_FALSE(libraries.contains(QStringLiteral("libcups"))) << libraries.toStdString();
}

// --filled-answers turns template 2..8's answer page into the worksheet with
// the answers written in; --box-numbers numbers its boxes. Both are in --help.
TEST_F(QuilletPrint, FilledAnswersAndBoxNumbersReachTheAnswerPage) {
  const QString file = dataFile(23);
  const auto answerPage = [&](const QStringList& options) {
    const ProgramRun run = runQuilletPrint(QStringList{QStringLiteral("--template"), QStringLiteral("6"),
                                                       QStringLiteral("--answers"), QStringLiteral("print")} +
                                           options + QStringList{QStringLiteral("-o"), pdf(), file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(pdfPageCount(pdf()), 2);
    return pdfPageText(pdf(), 2);
  };
  const QString bare = answerPage({});
  EXPECT_TRUE(bare.contains(QStringLiteral("答えあわせ"))) << bare.toStdString();
  const QString filled = answerPage({QStringLiteral("--filled-answers")});
  EXPECT_FALSE(filled.contains(QStringLiteral("答えあわせ"))) << filled.toStdString();
  EXPECT_TRUE(filled.contains(QStringLiteral("点"))) << "the worksheet's score mark";
  const QString numbered = answerPage({QStringLiteral("--filled-answers"), QStringLiteral("--box-numbers")});
  EXPECT_GT(numbered.count(QStringLiteral("⑩")), filled.count(QStringLiteral("⑩")));

  const ProgramRun help = runQuilletPrint({QStringLiteral("--help")});
  EXPECT_TRUE(help.out.contains(QStringLiteral("--filled-answers")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("--box-numbers")));
}
