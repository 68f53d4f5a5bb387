// quillet-print --format png: one image per page, in order, all or nothing,
// turned as the sheet is read unless --as-printed.

#include "print/PageRaster.h"
#include "support/CommandLine.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quillet::test {
namespace {

const QString kSet = QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade3-kanji.dat");

TEST(QuilletPng, WritesEveryPageOfTheJobInOrderTurnedAsRead) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.png"));
  // Template 0 with its answer copy, and practice squares: three pages in two documents.
  const ProgramRun run = runQuilletPrint(
      {"--format", "png", "--dpi", "40", "--answers", "print", "--practice-squares", "-o", out, kSet});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const ProgramRun pdf = runQuilletPrint({"--answers", "print", "--practice-squares", "-o", dir.filePath("s.pdf"), kSet});
  ASSERT_EQ(pdf.exitCode, 0);
  const int pages = pdfPageCount(dir.filePath("s.pdf")) + pdfPageCount(dir.filePath("s-2.pdf"));
  QStringList expected{"s-2.pdf", "s.pdf"};
  for (int n = 1; n <= pages; ++n) expected << QStringLiteral("sheet-p%1.png").arg(n);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), expected);
  EXPECT_EQ(run.out.trimmed().split(QLatin1Char('\n')).size(), pages);

  const QImage first(dir.filePath(QStringLiteral("sheet-p1.png")));
  const PixelSize turned = sheetPixelSize(Paper::A4, 40, true);
  EXPECT_EQ(first.size(), QSize(turned.width, turned.height));
  ASSERT_EQ(runQuilletPrint({"--format", "png", "--dpi", "40", "--as-printed", "-o", out, kSet}).exitCode, 0);
  EXPECT_EQ(QImage(dir.filePath(QStringLiteral("sheet-p1.png"))).size(), first.size().transposed());
}

TEST(QuilletPng, AnExistingFileThatIsNotAPngStopsTheJobBeforeAnyPageIsWritten) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.png"));
  writeAll(dir.filePath(QStringLiteral("sheet-p2.png")), sampleExerciseBytes());
  const ProgramRun run = runQuilletPrint({"--format", "png", "--answers", "print", "-o", out, kSet});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("sheet-p2.png"))) << run.err.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"sheet-p2.png"});
  EXPECT_EQ(readAll(dir.filePath(QStringLiteral("sheet-p2.png"))), sampleExerciseBytes());
  // With --force it may go.
  EXPECT_EQ(runQuilletPrint({"--format", "png", "--answers", "print", "--force", "-o", out, kSet}).exitCode, 0);
  EXPECT_TRUE(readAll(dir.filePath(QStringLiteral("sheet-p2.png"))).startsWith("\x89PNG"));
}

TEST(QuilletPng, AnEarlierPageIsReplacedButACutShortOneOrALinkOnlyWithForce) {
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("sheet.png"));
  const QString page = dir.filePath(QStringLiteral("sheet-p1.png"));
  const QStringList job{"--format", "png", "--dpi", "40", "-o", out, kSet};
  ASSERT_EQ(runQuilletPrint(job).exitCode, 0);
  const QByteArray whole = readAll(page);
  // A whole page of an earlier job is replaced.
  writeAll(page, whole);
  ASSERT_EQ(runQuilletPrint(job).exitCode, 0) << "a whole PNG is an earlier output";

  // A page cut short (a failed copy, a full disk) starts as a PNG but is none.
  const QByteArray cutShort = whole.left(whole.size() / 2);
  writeAll(page, cutShort);
  const ProgramRun refused = runQuilletPrint(job);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("sheet-p1.png"))) << refused.err.toStdString();
  EXPECT_EQ(readAll(page), cutShort);

  // A link is never written through, even to a whole PNG.
  const QString other = dir.filePath(QStringLiteral("other.png"));
  writeAll(other, whole);
  ASSERT_TRUE(QFile::remove(page));
  ASSERT_TRUE(QFile::link(other, page));
  EXPECT_EQ(runQuilletPrint(job).exitCode, 1);
  EXPECT_TRUE(QFileInfo(page).isSymLink());
  // --force replaces the link itself, and what it led to stays.
  EXPECT_EQ(runQuilletPrint(QStringList{"--force"} + job).exitCode, 0);
  EXPECT_FALSE(QFileInfo(page).isSymLink());
  EXPECT_EQ(readAll(other), whole);
}

TEST(QuilletPng, ImageOptionsAreRefusedWhereTheyMeanNothing) {
  QTemporaryDir dir;
  for (const QStringList& arguments :
       {QStringList{"--dpi", "100", "-o", dir.filePath("a.pdf"), kSet},
        QStringList{"--as-printed", "-o", dir.filePath("a.pdf"), kSet},
        QStringList{"--format", "png", "--dpi", "2000", "-o", dir.filePath("a.png"), kSet},
        QStringList{"--format", "png", "-o", "-", kSet},
        QStringList{"--format", "png", "-o", dir.filePath("a.png"), kSet, kSet},
        QStringList{"--format", "gif", "-o", dir.filePath("a.gif"), kSet},
        QStringList{"--term-test", "--format", "png", "-o", dir.filePath("a.png"), kSet, kSet}}) {
    SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
    const ProgramRun run = runQuilletPrint(arguments);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace quillet::test
