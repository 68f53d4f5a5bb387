// The reading-test page as the print job prints it: the sheet, then the
// answer lines at size 27, 19.05 mm apart against the sheet's 19-mm columns.

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

struct BandTemplate {
  const char* band;
  int templateIndex;
};

const BandTemplate kBands[] = {{"Std", 0}, {"Std", 7}, {"Mid", 4}, {"Low", 3}};

// Answer k lies in the band of reading box k, at least 1 mm (times s) clear
// of both edges, and its centre within 1 mm of the centre of number k.
TEST(ReadingTestJobTest, EveryAnswerLiesInsideItsReadingBoxOnEveryPaper) {
  for (const BandTemplate& band : kBands) {
    for (Paper paper : kAllPapers) {
      SCOPED_TRACE(std::string(band.band) + " " + paperName(paper).toStdString());
      const double s = paperScale(paper);
      const std::vector<Document> documents =
          runJob(band.templateIndex, paper, AnswerOption::ReadingTest, false, workingCopy());
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 2u);
      const Page& page = documents[0].pages[1];

      const std::vector<LineOp> boxes = boxesOf(page);
      const std::vector<TextOp> answers = answerLinesOf(page, s);
      std::vector<TextOp> numbers;
      for (const TextOp& t : textsOf(page))
        if (t.text.size() == 1 && t.text[0] >= QChar(0x2460) && t.text[0] <= QChar(0x2469)) numbers.push_back(t);
      ASSERT_EQ(boxes.size(), 10u);
      ASSERT_EQ(answers.size(), 10u);
      ASSERT_EQ(numbers.size(), 10u);

      for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const TextOp& answer = answers[size_t(k)];
        const LineOp& box = boxes[size_t(k)];
        EXPECT_EQ(answer.text, QStringLiteral("A%1").arg(k + 1));
        EXPECT_NEAR(answer.x, 21 * s, 1e-6);
        EXPECT_NEAR(answer.y, (46 + 19.05 * k) * s, 1e-6);
        const double top = answer.y, bottom = answer.y + lineHeightMm(answer.font.sizePt);
        EXPECT_GE(top - box.y1, 1 * s);
        EXPECT_GE(box.y2 - bottom, 1 * s);
        const TextOp& number = numbers[size_t(k)];
        EXPECT_EQ(number.text, circledNumber(k));
        const double numberCentre = number.y + lineHeightMm(number.font.sizePt) / 2;
        EXPECT_LT(std::abs((top + bottom) / 2 - numberCentre), 1 * s);
      }
    }
  }
}

}  // namespace
}  // namespace quillet
