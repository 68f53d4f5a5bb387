// Inputs far outside what a teacher writes: the job must finish, print what
// fits, and fail cleanly where it must.

#include "data/DataLoad.h"
#include "data/FilePaths.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "support/JobSupport.h"
#include "support/TestSupport.h"

#include <QDir>

#include <set>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

ComposedSheets runInMemory(const QByteArray& workingCopy, AnswerOption answers,
                           std::vector<Document>* documents) {
  return recordJob(jobInput(0, Paper::A4, answers, false, workingCopy), documents);
}

}  // namespace

TEST(ExtremeInput, MegabyteLinePrintsWhatFitsOnThePage) {
  QByteArray copy = QByteArray(1000000, 'A') + "\r\n";  // the title
  copy += numberedLines(23).mid(4);                    // lines 2..23 (drops "L1\r\n")
  std::vector<Document> documents;
  ASSERT_TRUE(runInMemory(copy, AnswerOption::Print, &documents).ok);
  ASSERT_EQ(documents.size(), 2u);
  // The text is kept whole in the document; only the renderer stops at the page's end.
  EXPECT_EQ(textsOf(documents[0].pages[0]).front().text.size(), 1000000);
  const QByteArray pdf = renderPdf(documents[0]);
  EXPECT_GT(pdf.size(), 1000);
  EXPECT_LT(pdf.size(), 200000);
}

TEST(ExtremeInput, LongAndBinaryWorkingCopies) {
  std::vector<Document> documents;
  // Ten thousand lines: printing reads lines 1 to 23 and no more.
  ASSERT_TRUE(runInMemory(numberedLines(10000), AnswerOption::Print, &documents).ok);
  std::set<int> printed;
  for (const Document& d : documents)
    for (const Page& p : d.pages)
      for (const TextOp& t : textsOf(p))
        if (t.text.startsWith(QLatin1Char('L'))) printed.insert(t.text.mid(1).toInt());
  std::set<int> wholeSet;
  for (int line = 1; line <= 23; ++line) wholeSet.insert(line);
  EXPECT_EQ(printed, wholeSet);
  // NUL bytes and no line ends: one line, so the sheet cannot be printed.
  const ComposedSheets nuls = runInMemory(QByteArray(100000, '\0'), AnswerOption::None, &documents);
  EXPECT_FALSE(nuls.ok);
  EXPECT_EQ(nuls.message, QStringLiteral("「漢字データ」は 1 行です。日付から問 10 までの行がありません。"));
  EXPECT_TRUE(documents.empty());
}

TEST(ExtremeInput, ReadOnlyFolderFailsCleanly) {
  SmallDisk disk(256);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  writeAll(disk.path() + QStringLiteral("/k.dat"), sampleExerciseBytes());
  ASSERT_TRUE(loadDataFile(disk.path(), QStringLiteral("k.dat")).ok);
  writeAll(disk.path() + QStringLiteral("/other.dat"), numberedLines(23));
  ASSERT_TRUE(disk.makeReadOnly());
  const QStringList before = QDir(disk.path()).entryList(QDir::Files | QDir::Hidden);

  // The set loads with its working copy in the user's state folder; the
  // read-only folder, its earlier working copy included, stays as it was.
  const LoadResult load = loadDataFile(disk.path(), QStringLiteral("other.dat"));
  EXPECT_TRUE(load.ok) << load.error.toStdString();
  EXPECT_EQ(readAll(fullPath(disk.path(), QString::fromLatin1(kWorkingCopyName))),
            sampleExerciseBytes() + "\r\n");

  // Printing the set read from the read-only folder works; writing the PDF there does not.
  PdfFileOutput output(disk.path() + QStringLiteral("/sheet.pdf"));
  const Exercise exercise = Exercise::fromBytes(readAll(disk.path() + QStringLiteral("/k.dat")), disk.path() + QStringLiteral("/k.dat"));
  ASSERT_TRUE(composeSheets(exercise, PrintRequest()).ok);
  const PrintJobResult job = printSheets(exercise, PrintRequest(), output);
  EXPECT_FALSE(job.ok);
  EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), before);
}
