// The cairo renderer draws every sheet where it drew it when the reference
// rasters were made: pages rasterised now are compared ink for ink with
// those references (fixtures/rasters, 100 dpi, 1-bit; fixtures/rasters/SOURCE
// says from which build), allowing only the anti-aliased edge of a stroke or
// glyph (one pixel) to differ. Every template on every paper, and every
// band's extra sheets, are compared (print/RasterJobs.h).
//
// With QUILLET_BASELINE_PRINT set to an earlier quillet-print,
// tools/compare-rasters also compares every job with that build at 300 dpi
// (a disabled test here, run only by that tool).

#include "data/Cp932.h"
#include "print/FontConfig.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"
#include "print/RasterJobs.h"
#include "support/CommandLine.h"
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

using Job = RasterJob;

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

class RasterGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"pdftoppm", "pdfinfo"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (poppler-utils)";
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

// One test per job, so that ctest runs them side by side.
class RasterReferenceTest : public RasterGeometryTest, public ::testing::WithParamInterface<Job> {};

TEST_P(RasterReferenceTest, PagesMatchTheReferenceRasters) {
  const Job& job = GetParam();
  const QStringList pdfs = renderJob(job, soundSample(), dir_.path());
  ASSERT_FALSE(pdfs.isEmpty()) << job.name().toStdString();
  // As many documents and pages as the references have.
  EXPECT_FALSE(QFileInfo::exists(job.referencePath(int(pdfs.size()), 1))) << "a document fewer than the references";
  for (qsizetype d = 0; d < pdfs.size(); ++d) {
    const std::vector<GrayImage> pages = rasterisePdf(pdfs[d], 100);
    ASSERT_FALSE(pages.empty()) << pdfs[d].toStdString() << ": pdftoppm drew no pages";
    EXPECT_FALSE(QFileInfo::exists(job.referencePath(int(d), int(pages.size()) + 1)))
        << "a page fewer than the references";
    for (size_t page = 0; page < pages.size(); ++page) {
      const QString reference = job.referencePath(int(d), int(page) + 1);
      ASSERT_TRUE(QFileInfo::exists(reference)) << reference.toStdString();
      expectSameInk(grayOf(QImage(reference)), pages[page], QFileInfo(reference).fileName().toStdString());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTemplatePaperAndExtraSheet, RasterReferenceTest, ::testing::ValuesIn(rasterJobs()),
                         [](const ::testing::TestParamInfo<Job>& job) {
                           return job.param.name().replace(u'-', u'_').toStdString();
                         });

TEST_F(RasterGeometryTest, DISABLED_EveryJobMatchesTheEarlierRendererAt300Dpi) {
  const QString baseline = qEnvironmentVariable("QUILLET_BASELINE_PRINT");
  ASSERT_FALSE(baseline.isEmpty()) << "QUILLET_BASELINE_PRINT names no earlier quillet-print";
  const QString exerciseFile = dir_.filePath(QStringLiteral("exercise.dat"));
  writeAll(exerciseFile, soundSample());
  for (const Job& job : rasterJobs()) {
    const QString before = QStringLiteral("%1/%2-old.pdf").arg(dir_.path(), job.name());
    QProcess old;
    old.start(baseline, job.arguments() << QStringLiteral("-o") << before << exerciseFile);
    ASSERT_TRUE(old.waitForFinished(kHangGuardMs) && old.exitCode() == 0) << job.name().toStdString();
    const QStringList pdfs = renderJob(job, soundSample(), dir_.path());
    for (qsizetype d = 0; d < pdfs.size(); ++d) {
      const QString oldPdf = numberedPdfPath(before, int(d));
      const int pages = pdfPageCount(pdfs[d]);
      ASSERT_GT(pages, 0) << pdfs[d].toStdString() << ": pdfinfo finds no pages";
      ASSERT_EQ(pdfPageCount(oldPdf), pages) << job.name().toStdString();
      for (int page = 1; page <= pages; ++page) {
        const std::string what = QStringLiteral("%1 document %2 page %3").arg(job.name()).arg(d + 1).arg(page).toStdString();
        expectSameInk(rasterisePdfPage(oldPdf, page, 300), rasterisePdfPage(pdfs[d], page, 300), what);
      }
    }
  }
}

}  // namespace
