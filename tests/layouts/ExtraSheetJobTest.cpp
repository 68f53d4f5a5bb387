// The extra pages within a whole print job.

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

const AnswerOption kAnswerPages[] = {AnswerOption::ReadingTest, AnswerOption::ReadWrite};

// An empty answer prints nothing but still takes its two line ends: the
// later answers keep their places.
TEST(ExtraSheetJobTest, EmptyAnswersKeepTheirPlaces) {
  std::vector<QString> answers;
  for (int i = 1; i <= 10; ++i) answers.push_back(i == 2 || i == 6 || i == 10 ? QString() : QStringLiteral("A%1").arg(i));
  for (AnswerOption option : kAnswerPages) {
    for (Paper paper : {Paper::A4, Paper::B6}) {
      SCOPED_TRACE(paperName(paper).toStdString() + (option == AnswerOption::ReadWrite ? " read-write" : " reading test"));
      const double s = paperScale(paper);
      const std::vector<Document> documents = runJob(4, paper, option, false, workingCopyWithAnswers(answers));
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 2u);
      const std::vector<TextOp> printed = answerLinesOf(documents[0].pages[1], s);
      ASSERT_EQ(printed.size(), 7u);
      for (const TextOp& t : printed) {
        const int k = t.text.mid(1).toInt() - 1;
        EXPECT_NEAR(t.y, (46 + 19.05 * k) * s, 1e-6) << t.text.toStdString();
        EXPECT_NEAR(t.x, 21 * s, 1e-6);
      }
    }
  }
}

// Practice squares come right after the worksheet and before the answer
// sheet, each on its own page of one document.
TEST(ExtraSheetJobTest, PracticeSquaresComeBetweenTheWorksheetAndTheAnswerSheet) {
  struct Case {
    int templateIndex;
    size_t practiceCells;  // boxes x (dividers + 1)
  };
  const Case cases[] = {{3, 63}, {5, 80}, {6, 108}};
  for (const Case& c : cases) {
    for (AnswerOption option : kAnswerPages) {
      SCOPED_TRACE("template " + std::to_string(c.templateIndex));
      const std::vector<Document> documents = runJob(c.templateIndex, Paper::B5, option, true, workingCopy());
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 3u);

      // Page 1: the worksheet, with the header and questions of the data.
      bool questionsOnWorksheet = false;
      for (const TextOp& t : textsOf(documents[0].pages[0])) questionsOnWorksheet |= t.text == QStringLiteral("Q10");
      EXPECT_TRUE(questionsOnWorksheet);

      // Page 2: dotted squares only, no data.
      const Page& squares = documents[0].pages[1];
      const std::vector<LineOp> lines = linesOf(squares);
      const size_t boxes = boxesOf(squares).size();
      EXPECT_EQ(lines.size(), c.practiceCells) << "each box and each divider adds one cell";
      EXPECT_GT(boxes, 0u);
      for (const TextOp& t : textsOf(squares)) EXPECT_TRUE(t.text == QStringLiteral("〔") || t.text == QStringLiteral("〕"));

      // Page 3: the answer sheet with all ten answers.
      EXPECT_EQ(answerLinesOf(documents[0].pages[2], 1).size(), 10u);
    }
  }
}

}  // namespace
}  // namespace quillet
