/*
 * Checks the three bands of the reading-test sheet. The header texts differ per band, while the
 * header box and the ten reading boxes are identical. Texts are compared in order against the
 * band's header followed by the ten circled numbers, scaled on every paper. Lines come from one
 * shared list, passed with the scale to the texts-then-lines check. A last test runs all three
 * procedures and pins the tenth reading box on B6 and A4.
 */
#include "layouts/ReadingTests.h"

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

struct ExpectedText {
  QString text;
  double x, y, size;
};

struct ReadingTestCase {
  const char* name;
  void (*procedure)(Sheet&);
  std::vector<ExpectedText> header;  // title, instruction, name label, score mark
};

// Mid and Low end with a two-glyph score mark at 9 points instead of Std's single glyph at 12, so
// their lists hold seven entries against Std's five.
const ReadingTestCase kCases[] = {
    {"Std", DrawReadingTestStd,
     {{QStringLiteral("漢字の読みテスト"), 20, 17, 19},
      {QStringLiteral("▽漢字の読みを書きましょう"), 18, 26, 13},
      {QStringLiteral("前"), 80, 18, 12},
      {QStringLiteral("名"), 80, 26, 12},
      {QStringLiteral("点"), 155, 16, 12}}},
    {"Mid", DrawReadingTestMid,
     {{QStringLiteral("漢字の読みテスト"), 20, 17, 19},
      {QStringLiteral("▽漢字の読みを書きましょう"), 18, 26, 13},
      {QStringLiteral("え"), 80, 17, 12},
      {QStringLiteral("ま"), 80, 22, 12},
      {QStringLiteral("名"), 80, 27, 12},
      {QStringLiteral("ん"), 156, 16, 9},
      {QStringLiteral("て"), 156, 19, 9}}},
    {"Low", DrawReadingTestLow,
     {{QStringLiteral("かんじのよみテスト"), 18, 17, 19},
      {QString::fromUtf16(u"かんじの\u3000よみを\u3000かきましょう"), 18, 26, 12},
      {QStringLiteral("え"), 80, 17, 12},
      {QStringLiteral("ま"), 80, 22, 12},
      {QStringLiteral("な"), 80, 27, 12},
      {QStringLiteral("ん"), 156, 16, 9},
      {QStringLiteral("て"), 156, 19, 9}}},
};

// The same on every band: header box, then the reading boxes.
std::vector<ExpectedLine> expectedLines() {
  // The header includes a width-3 line at x 143, giving seven header lines in all before the
  // reading boxes.
  std::vector<ExpectedLine> lines = {
      {15, 15, 160, 15, 6, kSolid, false},  {15, 15, 15, 33, 6, kSolid, false},
      {15, 33, 160, 33, 6, kSolid, false},  {160, 15, 160, 33, 6, kSolid, false},
      {79, 15, 79, 33, 6, kSolid, false},   {85, 15, 85, 33, 3, kSolid, false},
      {143, 15, 143, 33, 3, kSolid, false},
  };
  // Reading box k spans 42 + 19k to 57 + 19k, 15 mm tall on a 19-mm step, drawn with pen width 3.
  for (int k = 0; k < 10; ++k) lines.push_back({85, 42 + 19.0 * k, 160, 57 + 19.0 * k, 3, kSolid, true});
  return lines;
}

class ReadingTestTest : public testing::TestWithParam<ReadingTestCase> {};

// Header texts exactly as printed, then "①".."⑩" with the last two a point
// larger; every text scales with the paper.
TEST_P(ReadingTestTest, PrintsItsHeaderTextsAndNumbers) {
  const ReadingTestCase& c = GetParam();
  std::vector<ExpectedText> expected = c.header;
  for (int k = 0; k < 10; ++k) expected.push_back({circledNumber(k), 13, 48 + 19.0 * k, k < 8 ? 14.0 : 15.0});

  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const std::vector<TextOp> texts = textsOf(drawnPage(c.procedure, paper));
    // The count is asserted first, so the index loop cannot run past expected.
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(expected[i].text.toStdString());
      EXPECT_EQ(texts[i].text, expected[i].text);
      EXPECT_NEAR(texts[i].x, expected[i].x * s, kTolerance);
      EXPECT_NEAR(texts[i].y, expected[i].y * s, kTolerance);
      EXPECT_NEAR(texts[i].font.sizePt, expected[i].size * s, kTolerance);
    }
  }
}

// All texts come before all lines, so lines are drawn over the texts they
// cross; pens stay 6 and 3 dots on every paper.
TEST_P(ReadingTestTest, DrawsTheHeaderBoxAndReadingBoxesOverTheTexts) {
  const ReadingTestCase& c = GetParam();
  // Built once and reused for every paper, since only s changes between papers.
  const std::vector<ExpectedLine> expected = expectedLines();
  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const Page page = drawnPage(c.procedure, paper);

    expectTextsThenLines(page, expected, s);
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, ReadingTestTest, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReadingTestCornerTest, ReadingBoxOfTheTenthQuestionOnB6AndA4) {
  struct Case {
    Paper paper;
    double x1, y1, x2, y2;
  };
  // The tenth box, k = 9, spans 213 to 228 and x 85 to 160. Times 0.7 gives 149.1, 159.6, 59.5 and
  // 112; times 1.17 gives 249.21, 266.76, 99.45 and 187.2.
  const Case cases[] = {{Paper::B6, 59.5, 149.1, 112, 159.6}, {Paper::A4, 99.45, 249.21, 187.2, 266.76}};
  // All three bands share these figures because expectedLines does not depend on the band.
  for (void (*procedure)(Sheet&) : {DrawReadingTestStd, DrawReadingTestMid, DrawReadingTestLow}) {
    for (const Case& c : cases) {
      const LineOp last = boxesOf(drawnPage(procedure, c.paper)).back();
      EXPECT_NEAR(last.x1, c.x1, 1e-6);
      EXPECT_NEAR(last.y1, c.y1, 1e-6);
      EXPECT_NEAR(last.x2, c.x2, 1e-6);
      EXPECT_NEAR(last.y2, c.y2, 1e-6);
    }
  }
}

}  // namespace
}  // namespace quillet
