#include "support/TestSupport.h"

#include "data/Cp932.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet::test;

namespace {

struct CliRun {
  int exitCode = -1;
  QString err;
};

CliRun quilletPrint(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"), args);
  p.waitForFinished(60000);
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromLocal8Bit(p.readAllStandardError())};
}

int pdfPages(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {pdf});
  p.waitForFinished();
  for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return -1;
}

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
      {{"--template=5", "--answers=print", "--shuffle", "--copies", "2", "--orientation", "landscape"}, 2, 0},
      {{"--template", "1", "--answers", "read-write", "--font", "@IPA明朝"}, 2, 0},
  };
  for (const Case& c : cases) {
    QDir(out.path()).removeRecursively();
    QDir().mkpath(out.path());
    const CliRun run = quilletPrint(c.options + QStringList{QStringLiteral("-o"), pdf(), file});
    ASSERT_EQ(run.exitCode, 0) << c.options.join(' ').toStdString() << run.err.toStdString();
    EXPECT_EQ(pdfPages(pdf()), c.pages) << c.options.join(' ').toStdString();
    EXPECT_EQ(QFileInfo::exists(pdf("w-2.pdf")), c.secondPages > 0);
    if (c.secondPages) {
      EXPECT_EQ(pdfPages(pdf("w-2.pdf")), c.secondPages);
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
      {{"--answers", "print", shortFile}, QStringLiteral("印刷を中止しました")},
      {{"--shuffle", shortFile}, QStringLiteral("並べ替える")},
      {{data.filePath(QStringLiteral("missing.dat"))}, QStringLiteral("missing.dat")},
      {{data.filePath(QStringLiteral("nul.dat"))}, QStringLiteral("nul.dat")},
      {{"--template", "9", shortFile}, QStringLiteral("--template")},
      {{"--paper", "letter", shortFile}, QStringLiteral("--paper")},
      {{"--bogus", shortFile}, QStringLiteral("--bogus")},
      {{}, QStringLiteral("exercise file")},
  };
  for (const Case& c : cases) {
    const CliRun run = quilletPrint(c.args + QStringList{QStringLiteral("-o"), pdf()});
    EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty()) << c.args.join(' ').toStdString();
  }
  // An output folder that does not exist.
  const CliRun run = quilletPrint({QStringLiteral("-o"), out.filePath(QStringLiteral("no/such/w.pdf")), shortFile});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST_F(QuilletPrint, WarnsAboutTextsRunningOffThePaperAndStillSucceeds) {
  const QString normal = dataFile(23);
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *quillet::cp932::encode(QString(200, QChar(u'漢'))) + "\r";
  const QString longTitle = data.filePath(QStringLiteral("long.dat"));
  writeAll(longTitle, lines.join('\n'));

  const CliRun quiet = quilletPrint({QStringLiteral("-o"), pdf(), normal});
  EXPECT_EQ(quiet.exitCode, 0);
  EXPECT_FALSE(quiet.err.contains(QStringLiteral("はみ出し"))) << quiet.err.toStdString();

  const CliRun warned = quilletPrint({QStringLiteral("-o"), pdf("long.pdf"), longTitle});
  EXPECT_EQ(warned.exitCode, 0);
  EXPECT_TRUE(warned.err.contains(QStringLiteral("1 行が用紙からはみ出しています"))) << warned.err.toStdString();
  EXPECT_EQ(pdfPages(pdf("long.pdf")), 1);
}
