// The cairo renderer draws every sheet where the earlier Qt renderer drew
// it: pages rasterised from both are compared ink for ink, allowing only the
// anti-aliased edge of a stroke or glyph (one pixel) to differ.
//
// Without a build of the earlier renderer, the pages are compared with
// references rasterised from it at 100 dpi, kept in fixtures/rasters. With
// QUILLET_BASELINE_PRINT set to the earlier quillet-print, every template on
// every paper with every extra sheet is compared at 300 dpi
// (tools/compare-rasters runs that).

#include "data/Cp932.h"
#include "print/FontConfig.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "support/JobSupport.h"
#include "job/TemplateCatalogue.h"
#include "support/RasterCompare.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

struct Job {
  int templateIndex;
  Paper paper;
  AnswerOption answers;
  bool practiceSquares;

  QString name() const {
    static const char* answerNames[] = {"none", "print", "reading-test", "read-write"};
    return QStringLiteral("t%1-%2-%3%4")
        .arg(templateIndex)
        .arg(paperName(paper).toLower(), QString::fromLatin1(answerNames[int(answers)]),
             practiceSquares ? QStringLiteral("-squares") : QString());
  }
  QStringList arguments() const {
    static const char* answerNames[] = {"none", "print", "reading-test", "read-write"};
    QStringList args = {QStringLiteral("--template"), QString::number(templateIndex), QStringLiteral("--paper"),
                        paperName(paper), QStringLiteral("--answers"), QString::fromLatin1(answerNames[int(answers)])};
    if (practiceSquares) args << QStringLiteral("--practice-squares");
    return args;
  }
};

// The pages of a job as the cairo renderer makes them, one PDF per document.
QStringList renderJob(const Job& job, const QByteArray& exercise, const QString& folder) {
  std::vector<Document> documents;
  if (!recordJob(jobInput(job.templateIndex, job.paper, job.answers, job.practiceSquares, exercise), &documents).ok)
    return {};
  QStringList files;
  for (size_t d = 0; d < documents.size(); ++d) {
    const QString path = numberedPdfPath(QStringLiteral("%1/%2-new.pdf").arg(folder, job.name()), int(d));
    writeAll(path, renderPdf(documents[d]));
    files << path;
  }
  return files;
}

int pageCount(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {pdf});
  process.waitForFinished(30000);
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return 0;
}

GrayImage grayOf(const QImage& image) {
  GrayImage gray;
  const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
  gray.width = g.width();
  gray.height = g.height();
  gray.pixels.resize(size_t(gray.width) * size_t(gray.height));
  for (int y = 0; y < g.height(); ++y)
    std::copy_n(g.constScanLine(y), gray.width, gray.pixels.begin() + ptrdiff_t(y) * gray.width);
  return gray;
}

void expectSameInk(const GrayImage& before, const GrayImage& after, const std::string& what) {
  ASSERT_GT(before.width, 0) << what << ": no earlier raster";
  ASSERT_GT(after.width, 0) << what << ": no new raster";
  const InkDifference d = compareInk(before, after, 1);
  ASSERT_TRUE(d.sameSize) << what << ": " << before.width << "x" << before.height << " against " << after.width
                          << "x" << after.height;
  EXPECT_GT(d.inkA, 0) << what;
  EXPECT_EQ(d.unmatchedA, 0) << what << ": ink that is gone (of " << d.inkA << ")";
  EXPECT_EQ(d.unmatchedB, 0) << what << ": ink that is new (of " << d.inkB << ")";
}

// The sample set with a title that fits its place on every template, so
// that every text is drawn as the font sets it, by either renderer.
QByteArray soundSample() {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *cp932::encode(QStringLiteral("漢字テスト（１）")) + "\r";
  return lines.join('\n');
}

class RasterGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

TEST_F(RasterGeometryTest, PagesMatchTheReferenceRasters) {
  // Each paper, each kind of extra sheet, and the answer copy.
  const Job jobs[] = {
      {0, Paper::A4, AnswerOption::Print, false},       {1, Paper::A4, AnswerOption::Print, false},
      {3, Paper::B6, AnswerOption::ReadingTest, true},  {5, Paper::A5, AnswerOption::Print, false},
      {6, Paper::A4, AnswerOption::ReadWrite, false},   {8, Paper::B6, AnswerOption::Print, false},
  };
  const QString references = QStringLiteral(QUILLET_FIXTURES_DIR "/rasters");
  for (const Job& job : jobs) {
    const QStringList pdfs = renderJob(job, soundSample(), dir_.path());
    ASSERT_FALSE(pdfs.isEmpty()) << job.name().toStdString();
    for (qsizetype d = 0; d < pdfs.size(); ++d) {
      const int pages = pageCount(pdfs[d]);
      for (int page = 1; page <= pages; ++page) {
        const QString reference = QStringLiteral("%1/%2-d%3-p%4.png").arg(references, job.name()).arg(d + 1).arg(page);
        ASSERT_TRUE(QFileInfo::exists(reference)) << reference.toStdString();
        expectSameInk(grayOf(QImage(reference)), rasterisePdfPage(pdfs[d], page, 100),
                      QFileInfo(reference).fileName().toStdString());
      }
    }
  }
}

TEST_F(RasterGeometryTest, EveryJobMatchesTheEarlierRendererAt300Dpi) {
  const QString baseline = qEnvironmentVariable("QUILLET_BASELINE_PRINT");
  if (baseline.isEmpty()) GTEST_SKIP() << "QUILLET_BASELINE_PRINT names no earlier quillet-print";
  const QString exerciseFile = dir_.filePath(QStringLiteral("exercise.dat"));
  writeAll(exerciseFile, soundSample());
  std::vector<Job> jobs;
  for (int t = 0; t < templateCount(); ++t)
    for (Paper paper : {Paper::A4, Paper::A5, Paper::B5, Paper::B6}) jobs.push_back({t, paper, AnswerOption::Print, false});
  for (int t : {0, 3, 6})
    for (Paper paper : {Paper::A4, Paper::B6}) {
      jobs.push_back({t, paper, AnswerOption::ReadingTest, true});
      jobs.push_back({t, paper, AnswerOption::ReadWrite, false});
    }
  const QString referenceFolder = qEnvironmentVariable("QUILLET_WRITE_RASTER_REFERENCES");
  for (const Job& job : jobs) {
    const QString before = QStringLiteral("%1/%2-old.pdf").arg(dir_.path(), job.name());
    QProcess old;
    old.start(baseline, job.arguments() << QStringLiteral("-o") << before << exerciseFile);
    ASSERT_TRUE(old.waitForFinished(60000) && old.exitCode() == 0) << job.name().toStdString();
    const QStringList pdfs = renderJob(job, soundSample(), dir_.path());
    for (qsizetype d = 0; d < pdfs.size(); ++d) {
      const QString oldPdf = numberedPdfPath(before, int(d));
      ASSERT_EQ(pageCount(oldPdf), pageCount(pdfs[d])) << job.name().toStdString();
      for (int page = 1; page <= pageCount(pdfs[d]); ++page) {
        const std::string what = QStringLiteral("%1 document %2 page %3").arg(job.name()).arg(d + 1).arg(page).toStdString();
        expectSameInk(rasterisePdfPage(oldPdf, page, 300), rasterisePdfPage(pdfs[d], page, 300), what);
        if (!referenceFolder.isEmpty()) {
          // The references of the test above come from here.
          QProcess png;
          png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"),
                                                 QStringLiteral("100"), QStringLiteral("-f"), QString::number(page),
                                                 QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"),
                                                 oldPdf,
                                                 QStringLiteral("%1/%2-d%3-p%4").arg(referenceFolder, job.name()).arg(d + 1).arg(page)});
          png.waitForFinished(60000);
        }
      }
    }
  }
}

}  // namespace
