/*
 * Checks the three bands of the reading-and-writing sheet against a table giving each band's
 * header texts and practice grid in base mm. One test rebuilds the full text list in order:
 * header, ten pairs of reading brackets, ten circled numbers. It compares that list on every
 * paper, with positions and sizes scaled. Another test builds the expected header box and dotted
 * grid, checks the table's own arithmetic, then hands the list to the shared texts-then-lines
 * check. A last test pins the final square column on B6 and A4.
 */
#include "layouts/ReadWriteSheets.h"

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

// One expected text, with position in base mm and size in base points, before scaling.
struct ExpectedText {
  QString text;
  double x, y, size;
};

struct ReadWriteCase {
  const char* name;
  void (*procedure)(Sheet&);
  std::vector<ExpectedText> header;  // title, instructions, name label
  // Practice grid: square column r is (x1, y1 + pitch r)-(x2, y2 + pitch r).
  int columns;
  // Squares must be square: y2 − y1, and every gap along x1, the dividers and x2, must equal
  // squareSize. For example, Mid uses 70, 88, 106, 124, 142, 160 and 60 − 42 = 18.
  double x1, y1, x2, y2, pitch;
  std::vector<double> dividers;
  double squareSize;
};

// Std's header has six entries and Mid's and Low's seven, because their name label is three glyphs
// instead of two.
const ReadWriteCase kCases[] = {
    {"Std", DrawReadWriteSheetStd,
     {{QStringLiteral("漢字練習"), 20, 17, 19},
      {QStringLiteral("▽漢字をおぼえましょう"), 18, 26, 13},
      {QStringLiteral("▽読みがなを書きましょう。"), 15, 35, 13},
      {QStringLiteral("▽漢字練習をしましょう。"), 80, 35, 13},
      {QStringLiteral("前"), 80, 18, 12},
      {QStringLiteral("名"), 80, 26, 12}},
     10, 80, 45, 160, 61, 18, {96, 112, 128, 144}, 16},
    {"Mid", DrawReadWriteSheetMid,
     {{QStringLiteral("漢字れんしゅう"), 20, 17, 19},
      {QStringLiteral("▽漢字をおぼえましょう"), 18, 26, 13},
      {QStringLiteral("▽読みがなを書きましょう。"), 15, 35, 13},
      {QStringLiteral("▽漢字れんしゅうをしましょう。"), 80, 35, 13},
      {QStringLiteral("え"), 80, 17, 12},
      {QStringLiteral("ま"), 80, 22, 12},
      {QStringLiteral("名"), 80, 27, 12}},
     9, 70, 42, 160, 60, 21, {88, 106, 124, 142}, 18},
    {"Low", DrawReadWriteSheetLow,
     {{QStringLiteral("かんじれんしゅう"), 18, 17, 19},
      {QStringLiteral("▽かんじをおぼえましょう"), 18, 26, 12},
      {QString::fromUtf16(u"▽よみがなを\u3000かきましょう。"), 15, 35, 12},
      {QString::fromUtf16(u"▽かんじれんしゅうを\u3000しましょう。"), 80, 35, 12},
      {QStringLiteral("え"), 80, 17, 12},
      {QStringLiteral("ま"), 80, 22, 12},
      {QStringLiteral("な"), 80, 27, 12}},
     8, 78, 46, 162, 67, 23, {99, 120, 141}, 21},
};

class ReadWriteTest : public testing::TestWithParam<ReadWriteCase> {};

// Header texts exactly as printed, the reading brackets of the ten question
// columns, then "①".."⑩" with the last two a point larger.
TEST_P(ReadWriteTest, PrintsItsTextsBracketsAndNumbers) {
  const ReadWriteCase& c = GetParam();
  std::vector<ExpectedText> expected = c.header;
  for (int k = 0; k < 10; ++k) {
    // Column k's opening and closing brackets share y 40 + 19k and alternate, opening first.
    expected.push_back({QStringLiteral("（"), 17, 40 + 19.0 * k, 14});
    expected.push_back({QStringLiteral("）"), 60, 40 + 19.0 * k, 14});
  }
  // Numbers 0 to 7 print at 14 points, and 8 and 9 at 15.
  for (int k = 0; k < 10; ++k) expected.push_back({circledNumber(k), 13, 48 + 19.0 * k, k < 8 ? 14.0 : 15.0});

  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const std::vector<TextOp> texts = textsOf(drawnPage(c.procedure, paper));
    // The count is asserted first, so the index loop below cannot run past expected.
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(expected[i].text.toStdString() + " #" + std::to_string(i));
      EXPECT_EQ(texts[i].text, expected[i].text);
      EXPECT_NEAR(texts[i].x, expected[i].x * s, kTolerance);
      EXPECT_NEAR(texts[i].y, expected[i].y * s, kTolerance);
      EXPECT_NEAR(texts[i].font.sizePt, expected[i].size * s, kTolerance);
    }
  }
}

// After all texts: the header box without a score cell, then the dotted
// practice grid, each column's box followed by its dividers.
TEST_P(ReadWriteTest, DrawsTheHeaderBoxThenThePracticeGrid) {
  const ReadWriteCase& c = GetParam();
  // Header box: four heavy outline sides, the heavy line at x 79 and a width-3 line at x 85; there
  // is no line at x 143 here.
  std::vector<ExpectedLine> expected = {
      {15, 15, 160, 15, 6, kSolid, false}, {15, 15, 15, 33, 6, kSolid, false},
      {15, 33, 160, 33, 6, kSolid, false}, {160, 15, 160, 33, 6, kSolid, false},
      {79, 15, 79, 33, 6, kSolid, false},  {85, 15, 85, 33, 3, kSolid, false},
  };
  for (int r = 0; r < c.columns; ++r) {
    // Column r's box is shifted down by pitch·r; Std column 9 spans 45 + 162 = 207 to 61 + 162 =
    // 223.
    const double y1 = c.y1 + c.pitch * r, y2 = c.y2 + c.pitch * r;
    EXPECT_NEAR(y2 - y1, c.squareSize, kTolerance);
    expected.push_back({c.x1, y1, c.x2, y2, 1, kDot, true});
    for (double x : c.dividers) expected.push_back({x, y1, x, y2, 1, kDot, false});
  }
  // The dividers cut every column into equal squares.
  std::vector<double> edges{c.x1};
  edges.insert(edges.end(), c.dividers.begin(), c.dividers.end());
  edges.push_back(c.x2);
  // Checks the table itself before any drawing, so a bad case row fails here rather than as a
  // scattered position mismatch.
  for (size_t j = 1; j < edges.size(); ++j) EXPECT_NEAR(edges[j] - edges[j - 1], c.squareSize, kTolerance);

  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const Page page = drawnPage(c.procedure, paper);
    // The list is in base mm; the paper's scale s goes along with it to the shared check.
    expectTextsThenLines(page, expected, s);
  }
}

INSTANTIATE_TEST_SUITE_P(Bands, ReadWriteTest, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ReadWriteCornerTest, LastSquareColumnOnB6AndA4) {
  struct Case {
    void (*procedure)(Sheet&);
    Paper paper;
    double x1, y1, x2, y2;
  };
  // Low on B6, last column r = 7: 46 + 23·7 = 207 and 228, times 0.7 gives 144.9 and 159.6, and x
  // 78·0.7 = 54.6, 162·0.7 = 113.4. Std on A4, r = 9: 207·1.17 = 242.19, 223·1.17 = 260.91,
  // 80·1.17 = 93.6.
  const Case cases[] = {
      {DrawReadWriteSheetLow, Paper::B6, 54.6, 144.9, 113.4, 159.6},
      {DrawReadWriteSheetStd, Paper::A4, 93.6, 242.19, 187.2, 260.91},
  };
  for (const Case& c : cases) {
    const LineOp last = boxesOf(drawnPage(c.procedure, c.paper)).back();
    EXPECT_NEAR(last.x1, c.x1, 1e-6);
    EXPECT_NEAR(last.y1, c.y1, 1e-6);
    EXPECT_NEAR(last.x2, c.x2, 1e-6);
    EXPECT_NEAR(last.y2, c.y2, 1e-6);
  }
}

}  // namespace
}  // namespace quillet
