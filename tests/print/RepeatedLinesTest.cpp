// Dotted lines a document repeats are drawn once into the PDF and painted
// where they stand, and the page looks as it did when each was stroked.

#include "print/PdfOutput.h"
#include "support/JobSupport.h"
#include "support/RasterCompare.h"
#include "support/TestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Twelve dotted columns of nine squares with grey guide crosses, as a page
// of practice squares has them, and one dotted line of its own.
Page practicePage() {
  Page page;
  for (int c = 0; c < 12; ++c) {
    const double y1 = 30 + 16 * c, y2 = y1 + 14;
    page.ops.emplace_back(LineOp{16, y1, 160, y2, kBlack, 1, kDot, true});
    for (int d = 1; d < 9; ++d) page.ops.emplace_back(LineOp{16 + 16.0 * d, y1, 16 + 16.0 * d, y2, kBlack, 1, kDot});
    page.ops.emplace_back(LineOp{16, y1 + 7, 160, y1 + 7, rgb(160, 160, 160), 1, kDot});
  }
  page.ops.emplace_back(LineOp{20, 20, 150, 24, kBlack, 3, kDot});
  return page;
}

int formCount(const QByteArray& pdf) { return int(pdf.count("/Subtype /Form")); }

class RepeatedLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no poppler-utils";
    ASSERT_TRUE(dir_.isValid());
  }
  QTemporaryDir dir_;
};

TEST_F(RepeatedLinesTest, EachRepeatedLineIsInTheFileOnce) {
  Document document;
  document.paper = Paper::A4;
  document.pages = {practicePage(), practicePage()};
  // The column box, the divider, the grey cross and the heavier line (once
  // on each page): one form each, serving both pages.
  EXPECT_EQ(formCount(renderPdf(document)), 4);
  // On one page the heavier line stands once, and is stroked where it stands.
  document.pages.pop_back();
  EXPECT_EQ(formCount(renderPdf(document)), 3);
}

// The same pages with every line a hundred-thousandth of a millimetre longer
// than the one before it (along its own direction, so upright lines stay
// upright): no two alike, so each is stroked.
Document everyLineStroked(Document document) {
  int k = 0;
  for (Page& page : document.pages)
    for (DrawOp& op : page.ops)
      if (auto* line = std::get_if<LineOp>(&op)) (line->x1 == line->x2 ? line->y2 : line->x2) += 1e-5 * ++k;
  return document;
}

TEST_F(RepeatedLinesTest, PagesLookAsWhenEachLineWasStroked) {
  std::vector<Document> documents(1);
  documents[0].paper = Paper::A4;
  documents[0].pages = {practicePage()};
  // Real sheets: practice columns on B5 (scaled), and the 3-page job.
  for (const PrintJobInput& job : {jobInput(2, Paper::B5, AnswerOption::ReadingTest, true, sampleExerciseBytes()),
                                   jobInput(3, Paper::A4, AnswerOption::ReadingTest, true, sampleExerciseBytes())}) {
    std::vector<Document> printed;
    ASSERT_TRUE(recordJob(job, &printed).ok);
    documents.insert(documents.end(), printed.begin(), printed.end());
  }
  for (size_t i = 0; i < documents.size(); ++i) {
    const Document stroked = everyLineStroked(documents[i]);
    ASSERT_EQ(formCount(renderPdf(stroked)), 0);
    const QString reusedPath = dir_.filePath(QStringLiteral("reused%1.pdf").arg(i));
    const QString strokedPath = dir_.filePath(QStringLiteral("stroked%1.pdf").arg(i));
    writeAll(reusedPath, renderPdf(documents[i]));
    writeAll(strokedPath, renderPdf(stroked));
    // At 150 dpi the dots of a line run together and a hairline is snapped
    // to whole pixels, which a form's box must not clip; at 300 the dots
    // stand apart (every sheet at 300 dpi: tools/compare-rasters).
    for (int page = 1; page <= int(documents[i].pages.size()); ++page) {
      for (int dpi : i == 0 ? std::vector<int>{150, 300} : std::vector<int>{150}) {
        SCOPED_TRACE(testing::Message() << "document " << i << " page " << page << " at " << dpi << " dpi");
        const InkDifference d =
            compareInk(rasterisePdfPage(strokedPath, page, dpi), rasterisePdfPage(reusedPath, page, dpi), 1);
        ASSERT_TRUE(d.sameSize);
        EXPECT_GT(d.inkA, 1000);
        EXPECT_EQ(d.unmatchedA, 0) << "lines missing where they were painted";
        EXPECT_EQ(d.unmatchedB, 0) << "lines painted where none was stroked";
      }
    }
  }
}

}  // namespace
