// A full disk while writing the working copy, a save or a PDF: a clear message, the
// old file intact, and no half-written or temporary file left.

#include "data/Cp932.h"
#include "data/DataLoad.h"
#include "data/DataSave.h"
#include "data/FilePaths.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

QStringList filesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(DiskFull, LoadKeepsTheOldWorkingCopy) {
  SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString folder = disk.path();
  writeAll(folder + QStringLiteral("/small.dat"), numberedLines(23));
  ASSERT_TRUE(loadDataFile(folder, QStringLiteral("small.dat")).ok);
  const QByteArray before = readAll(fullPath(folder, QString::fromLatin1(kWorkingCopyName)));
  // A larger file whose working copy no longer fits.
  writeAll(folder + QStringLiteral("/big.dat"), QByteArray(6000, 'a') + "\r\n");
  disk.fill(1024);

  const LoadResult r = loadDataFile(folder, QStringLiteral("big.dat"));
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.isEmpty());
  EXPECT_EQ(readAll(fullPath(folder, QString::fromLatin1(kWorkingCopyName))), before);
  EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("big.dat"), QStringLiteral("padding"),
                                          QStringLiteral("quil.da1"), QStringLiteral("small.dat")}));
}

TEST(DiskFull, SaveKeepsTheOldFile) {
  SmallDisk disk(64);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  const QString file = disk.path() + QStringLiteral("/k.dat");
  writeAll(file, sampleExerciseBytes());
  disk.fill(1024);
  const QString longer = cp932::decode(sampleExerciseBytes()) + QString(4000, QChar(u'漢'));
  const SaveResult result = saveDataFile(disk.path(), QStringLiteral("k.dat"), longer);
  EXPECT_EQ(result.status, SaveStatus::WriteFailed);
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_EQ(readAll(file), sampleExerciseBytes());
  EXPECT_EQ(filesIn(disk.path()), (QStringList{QStringLiteral("k.dat"), QStringLiteral("padding")}));
}

TEST(DiskFull, PdfOutputWritesNothingOfAFailedJob) {
  SmallDisk disk(256);
  if (!disk.available()) GTEST_SKIP() << disk.skipReason().toStdString();
  PrintRequest request;
  request.answers = AnswerOption::Print;  // two documents
  // Room for the first PDF only.
  disk.fill(12 * 1024);
  PdfFileOutput output(disk.path() + QStringLiteral("/sheet.pdf"));
  const PrintJobResult result = printSheets(Exercise::fromBytes(sampleExerciseBytes() + "\r\n"), request, output);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.isEmpty());
  EXPECT_EQ(filesIn(disk.path()), QStringList{QStringLiteral("padding")});
}
