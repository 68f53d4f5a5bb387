// The reading/writing page as the print job prints it: each answer line
// stands in its question column, just left (as read) of its reading
// brackets and level with its number.

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

struct BandTemplate {
  const char* band;
  int templateIndex;
};

const BandTemplate kBands[] = {{"Std", 1}, {"Std", 8}, {"Mid", 5}, {"Low", 2}};

TEST(ReadWriteJobTest, EveryAnswerStandsBesideItsReadingBracketsOnEveryPaper) {
  for (const BandTemplate& band : kBands) {
    for (Paper paper : kAllPapers) {
      SCOPED_TRACE(std::string(band.band) + " " + paperName(paper).toStdString());
      const double s = paperScale(paper);
      const std::vector<Document> documents =
          runJob(band.templateIndex, paper, AnswerOption::ReadWrite, false, workingCopy());
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 2u);
      const Page& page = documents[0].pages[1];

      std::vector<TextOp> openings, numbers;
      for (const TextOp& t : textsOf(page)) {
        if (t.text == QStringLiteral("（")) openings.push_back(t);
        if (t.text.size() == 1 && t.text[0] >= QChar(0x2460) && t.text[0] <= QChar(0x2469)) numbers.push_back(t);
      }
      const std::vector<TextOp> answers = answerLinesOf(page, s);
      ASSERT_EQ(openings.size(), 10u);
      ASSERT_EQ(numbers.size(), 10u);
      ASSERT_EQ(answers.size(), 10u);

      for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE("k = " + std::to_string(k));
        const TextOp& answer = answers[size_t(k)];
        EXPECT_EQ(answer.text, QStringLiteral("A%1").arg(k + 1));
        EXPECT_NEAR(answer.x, 21 * s, 1e-6);
        const double top = answer.y, bottom = answer.y + lineHeightMm(answer.font.sizePt);

        // 1.06 to 1.51 mm left of its own brackets (as read)...
        const TextOp& brackets = openings[size_t(k)];
        const double gap = top - (brackets.y + lineHeightMm(brackets.font.sizePt));
        EXPECT_GE(gap, 1.05 * s);
        EXPECT_LE(gap, 1.52 * s);
        // ...and clear of the next column's brackets.
        if (k < 9) {
          EXPECT_LT(bottom, openings[size_t(k) + 1].y);
        }

        const TextOp& number = numbers[size_t(k)];
        const double numberCentre = number.y + lineHeightMm(number.font.sizePt) / 2;
        EXPECT_LT(std::abs((top + bottom) / 2 - numberCentre), 1 * s);
      }
    }
  }
}

}  // namespace
}  // namespace quillet
