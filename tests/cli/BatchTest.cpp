// quillet-print with several exercise files: one PDF in the order given, one
// PDF per file with --each, all or nothing, and repeatable shuffles.

#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet::test;

namespace {

// An exercise file whose title is `title` and whose lines are L2..L23, so
// that a page tells which file it came from and whether it holds answers.
QByteArray exercise(const QString& title) {
  QByteArray bytes = title.toLatin1() + "\r\n";
  for (int i = 2; i <= 23; ++i) bytes += "L" + QByteArray::number(i) + "\r\n";
  return bytes;
}

class Batch : public ::testing::Test {
 protected:
  QTemporaryDir data, out;
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = data.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeAll(path, bytes);
    return path;
  }
  QStringList threeFiles() {
    return {file(QStringLiteral("a.dat"), exercise(QStringLiteral("FILEA"))),
            file(QStringLiteral("b.dat"), exercise(QStringLiteral("FILEB"))),
            file(QStringLiteral("c.txt"), exercise(QStringLiteral("FILEC")))};
  }
  QStringList outputFiles() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

}  // namespace

TEST_F(Batch, SeveralFilesGoIntoOnePdfInTheOrderGivenEachAnswerCopyAfterItsSheet) {
  const QString pdf = out.filePath(QStringLiteral("term.pdf"));
  const QStringList files = threeFiles();
  const ProgramRun run = runQuilletPrint(QStringList{"--answers", "print", "-o", pdf} + QStringList{files[2], files[0], files[1]});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(outputFiles(), QStringList{QStringLiteral("term.pdf")});  // no term-2.pdf
  ASSERT_EQ(pdfPageCount(pdf), 6);
  const char* titles[] = {"FILEC", "FILEA", "FILEB"};
  for (int page = 1; page <= 6; ++page) {
    const QString text = pdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(QString::fromLatin1(titles[(page - 1) / 2]))) << page << text.toStdString();
    // Answer 1 (line 14) is printed on the answer copy only.
    EXPECT_EQ(text.contains(QStringLiteral("L14")), page % 2 == 0) << page << text.toStdString();
  }
}

TEST_F(Batch, EachWritesOnePdfPerFileNamedAfterIt) {
  const QStringList files = {file(QStringLiteral("a.dat"), exercise(QStringLiteral("FIRSTA"))),
                             file(QStringLiteral("term2/a.dat"), exercise(QStringLiteral("SECONDA"))),
                             file(QStringLiteral("b.txt"), exercise(QStringLiteral("FILEB")))};
  const ProgramRun run = runQuilletPrint(QStringList{"--each", "--answers", "print", "-o", out.path()} + files);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(outputFiles(), (QStringList{"a-2.pdf", "a.pdf", "b.pdf"}));
  EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{out.filePath("a.pdf"), out.filePath("a-2.pdf"), out.filePath("b.pdf")}));
  const struct {
    const char* pdf;
    const char* title;
  } expected[] = {{"a.pdf", "FIRSTA"}, {"a-2.pdf", "SECONDA"}, {"b.pdf", "FILEB"}};
  for (const auto& e : expected) {
    const QString pdf = out.filePath(QString::fromLatin1(e.pdf));
    EXPECT_EQ(pdfPageCount(pdf), 2) << e.pdf;  // the sheet and its answer copy together
    EXPECT_TRUE(pdfPageText(pdf, 1).contains(QString::fromLatin1(e.title))) << e.pdf;
  }
}

TEST_F(Batch, OneBadFileFailsTheWholeCallNamesItAndChangesNothing) {
  const QStringList good = threeFiles();
  const QString missing = data.filePath(QStringLiteral("missing.dat"));
  const QString shortFile = file(QStringLiteral("short.dat"), numberedLines(13));
  const QString nul = file(QStringLiteral("nul.dat"), QByteArray(100, '\0'));
  // Files from an earlier call stand in the output folder and must survive.
  const QByteArray earlier = "%PDF-1.4 earlier\n%%EOF\n";
  struct Case {
    QStringList mode;
    QString bad;
  };
  const Case cases[] = {
      {{"-o", out.filePath("term.pdf")}, missing},
      {{"-o", out.filePath("term.pdf")}, shortFile},  // the print job refuses it
      {{"-o", out.filePath("term.pdf")}, nul},
      {{"--each", "-o", out.path()}, shortFile},
      {{"--each", "-o", out.path()}, nul},
  };
  for (const Case& c : cases) {
    QDir(out.path()).removeRecursively();
    QDir().mkpath(out.path());
    for (const char* name : {"term.pdf", "a.pdf", "b.pdf"}) writeAll(out.filePath(QString::fromLatin1(name)), earlier);
    const ProgramRun run = runQuilletPrint(QStringList{"--answers", "print"} + c.mode + QStringList{good[0], good[1], c.bad, good[2]});
    const std::string what = (c.mode.join(' ') + QLatin1Char(' ') + c.bad).toStdString();
    EXPECT_EQ(run.exitCode, 1) << what;
    EXPECT_TRUE(run.err.contains(QFileInfo(c.bad).fileName())) << what << run.err.toStdString();
    EXPECT_EQ(outputFiles(), (QStringList{"a.pdf", "b.pdf", "term.pdf"})) << what;
    for (const QString& name : outputFiles()) EXPECT_EQ(readAll(out.filePath(name)), earlier) << what;
  }
}

// A file in a batch gets the messages and warnings it gets when printed
// alone: its line count rather than the print job's cancel message, the
// places of unreadable bytes, texts off the paper, the stand-in font.
TEST_F(Batch, SaysOfEachFileWhatASingleRunSays) {
  const QString good = file(QStringLiteral("good.dat"), exercise(QStringLiteral("GOOD")));
  QByteArray unreadable = exercise(QStringLiteral("BAD"));
  unreadable.insert(2, '\x80');
  struct Case {
    const char* what;
    QStringList options;
    QString data;
    int exitCode;
  };
  const Case cases[] = {
      {"answers of a short file", {"--answers", "print"}, file(QStringLiteral("short.dat"), numberedLines(13)), 1},
      {"shuffling a short file", {"--shuffle"}, file(QStringLiteral("short2.dat"), numberedLines(20)), 1},
      {"an unreadable byte", {}, file(QStringLiteral("byte.dat"), unreadable), 0},
      {"a title off the paper", {}, file(QStringLiteral("long.dat"), exercise(QString(300, QLatin1Char('W')))), 0},
      {"a font that is not installed", {"--font", "NoSuchFont"}, good, 0},
  };
  for (const Case& c : cases) {
    const ProgramRun alone = runQuilletPrint(c.options + QStringList{"-o", out.filePath("alone.pdf"), c.data});
    const ProgramRun batch = runQuilletPrint(c.options + QStringList{"-o", out.filePath("term.pdf"), good, c.data});
    EXPECT_EQ(alone.exitCode, c.exitCode) << c.what << alone.err.toStdString();
    EXPECT_EQ(batch.exitCode, c.exitCode) << c.what << batch.err.toStdString();
    const QStringList said = alone.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(said.isEmpty()) << c.what;
    for (QString line : said) {
      line.remove(QStringLiteral("quillet-print: "));
      EXPECT_TRUE(batch.err.contains(line)) << c.what << "\n alone: " << line.toStdString() << "\n batch: "
                                            << batch.err.toStdString();
    }
    EXPECT_FALSE(batch.err.contains(QStringLiteral("キャンセル"))) << c.what;
    EXPECT_EQ(batch.err.count(QStringLiteral("NoSuchFont")), alone.err.count(QStringLiteral("NoSuchFont"))) << c.what;
  }
}

TEST_F(Batch, WhenOneOutputCannotBeWrittenNoneIsAndNoTemporaryStays) {
  // b.pdf cannot be written (a folder stands there); a.pdf, written first,
  // must not appear either.
  const QStringList files = threeFiles();
  QDir(out.path()).mkdir(QStringLiteral("b.pdf"));
  const ProgramRun run = runQuilletPrint(QStringList{"--each", "-o", out.path()} + files);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("b.pdf"))) << run.err.toStdString();
  EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("b.pdf")});
}

TEST_F(Batch, TheSameSeedGivesTheSameOrderAndNoSeedVaries) {
  const QString a = file(QStringLiteral("a.dat"), sampleExerciseBytes());
  const QString b = file(QStringLiteral("b.dat"), sampleExerciseBytes());
  auto shuffled = [&](const QStringList& seed, const char* name) {
    const QString pdf = out.filePath(QString::fromLatin1(name));
    const ProgramRun run = runQuilletPrint(QStringList{"--shuffle"} + seed + QStringList{"-o", pdf, a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return pdfPageText(pdf, 1) + QLatin1Char('|') + pdfPageText(pdf, 2);
  };
  const QString seeded = shuffled({"--seed", "2026"}, "s1.pdf");
  EXPECT_EQ(shuffled({"--seed", "2026"}, "s2.pdf"), seeded);
  // The two files of one call draw one after another, not the same order twice.
  EXPECT_NE(seeded.section(QLatin1Char('|'), 0, 0), seeded.section(QLatin1Char('|'), 1, 1));
  EXPECT_NE(shuffled({"--seed", "2027"}, "s3.pdf"), seeded);
  // Without a seed the order changes between runs (10! orders: a repeat in
  // five tries is all but impossible).
  const QString first = shuffled({}, "r0.pdf");
  bool differs = false;
  for (int i = 1; i <= 5 && !differs; ++i) differs = shuffled({}, "r.pdf") != first;
  EXPECT_TRUE(differs);
}

TEST_F(Batch, BadBatchOptionsAreRefusedBeforeAnythingIsWritten) {
  const QStringList files = threeFiles();
  const struct {
    QStringList args;
    QString says;
  } cases[] = {
      {{"--seed", "abc", "-o", out.filePath("t.pdf")}, QStringLiteral("--seed")},
      {{"--seed", "-1", "-o", out.filePath("t.pdf")}, QStringLiteral("--seed")},
      {{"--each", "-o", out.filePath("no-such-folder")}, QStringLiteral("no-such-folder")},
  };
  for (const auto& c : cases) {
    const ProgramRun run = runQuilletPrint(c.args + files);
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    EXPECT_TRUE(outputFiles().isEmpty()) << c.args.join(' ').toStdString();
  }
}

TEST(QuilletPrintInfo, HelpIsJapaneseWithAnExampleAndBothAnswerWithoutADisplay) {
  for (const char* option : {"--help", "--version"}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"), {QString::fromLatin1(option)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << option;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (QByteArray(option) == "--version") {
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^quillet-print \\d+\\.\\d+\\n$")).match(out).hasMatch()) << out.toStdString();
    } else {
      for (const char* says : {"使い方", "例:", "--each", "--seed", "--version"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(says))) << says;
    }
  }
}
