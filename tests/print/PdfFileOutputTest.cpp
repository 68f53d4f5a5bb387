// A PDF output used for several jobs: each job's files are written whole or
// not at all, and a failed job never touches the files of an earlier one or
// a file the user had there before.

#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

TEST(PdfFileOutput, AFailedJobLeavesEarlierJobsAndTheUsersFilesAlone) {
  QTemporaryDir dir;
  const QString first = dir.filePath(QStringLiteral("OUT.pdf"));
  const QString second = dir.filePath(QStringLiteral("OUT-2.pdf"));
  PrintRequest request;
  request.answers = AnswerOption::Print;  // two documents
  const Exercise exercise = Exercise::fromBytes(sampleExerciseBytes() + "\r\n");
  PdfFileOutput output(first);

  // A first job writes both files...
  ASSERT_TRUE(printSheets(exercise, request, output).ok);
  EXPECT_EQ(output.writtenFiles(), (QStringList{first, second}));
  const QByteArray firstJob = readAll(first);

  // ...then a folder takes the second name, and the next job fails.
  ASSERT_TRUE(QFile::remove(second));
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("OUT-2.pdf")));
  const PrintJobResult failed = printSheets(exercise, request, output);
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.message, QStringLiteral("「%1」はフォルダです。PDF を書き出すファイル名を指定して下さい。").arg(second));
  EXPECT_TRUE(output.writtenFiles().isEmpty());
  EXPECT_EQ(readAll(first), firstJob);
  // No temporary left; the first job's record of its two files stays.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral(".OUT.pdf.files"), QStringLiteral("OUT-2.pdf"), QStringLiteral("OUT.pdf")}));
}
