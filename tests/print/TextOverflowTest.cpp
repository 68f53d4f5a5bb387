// Texts that run off the paper: found from where the laid-out column ends,
// for whole jobs of every template and paper.

#include "print/TextOverflow.h"

#include "data/Cp932.h"
#include "print/PageRenderer.h"
#include "job/ComposeSheets.h"
#include "support/JobSupport.h"
#include "job/TemplateCatalogue.h"
#include "support/TestSupport.h"


#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// The sample exercise with its first line (the title) replaced.
QByteArray exerciseWithTitle(const QString& title) {
  QList<QByteArray> lines = sampleExerciseBytes().split('\n');
  lines[0] = *cp932::encode(title) + "\r";
  return lines.join('\n');
}

std::vector<Document> runJob(const QByteArray& data, int templateIndex, Paper paper, AnswerOption answers,
                             bool practiceSquares) {
  std::vector<Document> documents;
  EXPECT_TRUE(recordJob(jobInput(templateIndex, paper, answers, practiceSquares, data + "\r\n"), &documents).ok);
  return documents;
}

TextOp textAt(double x, double y, const QString& text, double sizePt = 12) {
  TextOp op;
  op.x = x;
  op.y = y;
  op.text = text;
  op.font.name = QString::fromUtf8(kDefaultPrintFont);
  op.font.sizePt = sizePt;
  return op;
}

class TextOverflowTest : public ::testing::Test {
 protected:
};

TEST_F(TextOverflowTest, EveryEdgeOfThePrintableAreaCounts) {
  const QRectF area = printableAreaMm(Paper::B5);
  EXPECT_DOUBLE_EQ(area.width(), 182 - 2 * kPdfOriginMm);
  EXPECT_DOUBLE_EQ(area.height(), 257 - 2 * kPdfOriginMm);

  const QString word = QStringLiteral("漢字テスト");  // 5 em long
  const double em = 12 * 25.4 / 72;
  const QRectF extent = textExtentMm(textAt(10, 20, word), Paper::B5);
  EXPECT_NEAR(extent.left(), 10, 1e-9);
  EXPECT_NEAR(extent.top(), 20, 1e-9);
  EXPECT_NEAR(extent.width(), 5 * em, 0.05 * em);
  EXPECT_NEAR(extent.height(), em, 1e-9);

  struct Case {
    const char* what;
    double x, y;
    bool leaves;
  };
  const Case cases[] = {
      {"well inside", 10, 20, false},
      {"ending at the far edge", area.width() - 5 * em - 0.5, 20, false},
      {"running past the far edge", area.width() - 2 * em, 20, true},
      {"starting before the near edge", -3, 20, true},
      {"band over the top edge", 10, -2, true},
      {"band over the bottom edge", 10, area.height() - em / 2, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(textLeavesPage(textAt(c.x, c.y, word), Paper::B5), c.leaves) << c.what;
  EXPECT_FALSE(textLeavesPage(textAt(-50, -50, QString()), Paper::B5)) << "an empty text draws nothing";
}

TEST_F(TextOverflowTest, NormalSheetsStayOnEveryPaper) {
  const QByteArray data = sampleExerciseBytes();
  for (int templateIndex = 0; templateIndex < templateCount(); ++templateIndex)
    for (Paper paper : {Paper::A4, Paper::A5, Paper::B5, Paper::B6})
      for (AnswerOption answers : {AnswerOption::Print, AnswerOption::ReadingTest, AnswerOption::ReadWrite}) {
        const std::vector<Document> documents = runJob(data, templateIndex, paper, answers, true);
        EXPECT_EQ(countOverflowingTexts(documents), 0)
            << "template " << templateIndex << " paper " << paperName(paper).toStdString() << " answers "
            << int(answers);
      }
}

TEST_F(TextOverflowTest, ALongTitleIsFlaggedOnEveryTemplate) {
  const QString title = QString(200, QChar(u'漢'));
  const QByteArray data = exerciseWithTitle(title);
  for (int templateIndex = 0; templateIndex < templateCount(); ++templateIndex) {
    const std::vector<Document> documents = runJob(data, templateIndex, Paper::A4, AnswerOption::None, false);
    ASSERT_EQ(documents.size(), 1u);
    const Page& page = documents[0].pages[0];
    const std::vector<QRectF> flagged = overflowingTexts(page, Paper::A4);
    ASSERT_FALSE(flagged.empty()) << "template " << templateIndex;
    // The title, and nothing but texts carrying it.
    int titles = 0;
    for (const DrawOp& op : page.ops)
      if (const auto* text = std::get_if<TextOp>(&op); text && text->text.contains(title)) {
        ++titles;
        EXPECT_TRUE(textLeavesPage(*text, Paper::A4));
      }
    EXPECT_EQ(int(flagged.size()), titles) << "template " << templateIndex;
    EXPECT_EQ(countOverflowingTexts(documents), titles);
  }
  EXPECT_EQ(overflowWarning(2), QStringLiteral("2 行が用紙からはみ出しています"));
}

}  // namespace
