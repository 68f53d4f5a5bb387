/*
 * Checks the three bands of dotted practice-square sheets against a table with one row per band.
 * Each parameterised test draws a band's procedure and reads back its line and text operations.
 * The first test walks the B5 line stream, splitting it at each box into columns and then into
 * cells. The second and third repeat over every paper, multiplying base-mm figures by that paper's
 * factor. A separate test pins the grid's far corner on B6 and A4 to exact worked values.
 */
#include "layouts/PracticeSquares.h"

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

#include <optional>

namespace quillet {
namespace {

using namespace sheettest;

// One band's expected geometry, in base mm on B5. Column r's box spans y firstY1 + pitch·r to
// firstY2 + pitch·r, so Std column 11 ends at 30 + 18·11 = 228, the farY value.
struct PracticeSquaresCase {
  const char* name;
  void (*procedure)(Sheet&);
  int columns;
  double x1, x2;          // page x of every column
  double firstY1, firstY2, pitch;
  std::vector<double> cellLengths;  // down each column, as read
  // Must equal columns times cellLengths.size(): 12·9 = 108, 10·8 = 80 and 9·7 = 63.
  int cells;
  // Empty for Std, whose sheet prints no text; otherwise the base point size of both bracket
  // glyphs.
  std::optional<double> bracketSize;
  double farX, farY;      // far corner of the grid, B5
};

// Each row's cellLengths sum to x2 − x1: Std 9·16 = 144 = 160 − 16, Mid 19 + 7·18 = 145 = 160 −
// 15, Low 7·21 = 147 = 162 − 15.
const PracticeSquaresCase kCases[] = {
    {"Std", DrawPracticeSquaresStd, 12, 16, 160, 14, 30, 18,
     {16, 16, 16, 16, 16, 16, 16, 16, 16}, 108, std::nullopt, 160, 228},
    {"Mid", DrawPracticeSquaresMid, 10, 15, 160, 21, 39, 21,
     {19, 18, 18, 18, 18, 18, 18, 18}, 80, 15, 160, 228},
    {"Low", DrawPracticeSquaresLow, 9, 15, 162, 23, 44, 23,
     {21, 21, 21, 21, 21, 21, 21}, 63, 18, 162, 228},
};

class PracticeSquaresTest : public testing::TestWithParam<PracticeSquaresCase> {};

// Each column is a box followed by its dividers in increasing x, and every
// column is cut into the same cells.
TEST_P(PracticeSquaresTest, ColumnsOfEqualSquaresFillThePage) {
  const PracticeSquaresCase& c = GetParam();
  const std::vector<LineOp> lines = linesOf(drawnPage(c.procedure, Paper::B5));

  int columns = 0, cells = 0;
  size_t i = 0;
  // Each pass consumes one column. i must sit on a box, then every following non-box line is taken
  // as that column's divider until the next box. A line before the first box fails the assert, and
  // a box with too few dividers fails the edge count.
  while (i < lines.size()) {
    const LineOp& box = lines[i++];
    ASSERT_TRUE(box.box) << "column " << columns << " does not start with its box";
    EXPECT_NEAR(box.x1, c.x1, kTolerance);
    EXPECT_NEAR(box.x2, c.x2, kTolerance);
    EXPECT_NEAR(box.y1, c.firstY1 + c.pitch * columns, kTolerance) << "column " << columns;
    EXPECT_NEAR(box.y2, c.firstY2 + c.pitch * columns, kTolerance) << "column " << columns;

    // Edges run from the box's left side through each divider x to its right side, so n + 1 edges
    // give n cells; Std's 8 dividers give 10 edges and nine 16-mm cells.
    std::vector<double> edges{box.x1};
    for (; i < lines.size() && !lines[i].box; ++i) {
      const LineOp& divider = lines[i];
      EXPECT_NEAR(divider.x1, divider.x2, kTolerance) << "a divider runs straight across";
      EXPECT_NEAR(divider.y1, box.y1, kTolerance);
      EXPECT_NEAR(divider.y2, box.y2, kTolerance);
      edges.push_back(divider.x1);
    }
    edges.push_back(box.x2);
    // ASSERT rather than EXPECT, so the loop below never indexes past edges.
    ASSERT_EQ(edges.size(), c.cellLengths.size() + 1) << "column " << columns;
    for (size_t j = 0; j < c.cellLengths.size(); ++j)
      EXPECT_NEAR(edges[j + 1] - edges[j], c.cellLengths[j], kTolerance)
          << "cell " << j << " of column " << columns;
    cells += int(edges.size()) - 1;
    ++columns;
  }
  EXPECT_EQ(columns, c.columns);
  EXPECT_EQ(cells, c.cells);
}

// The whole sheet scales with the paper, but the pen stays one dotted dot.
TEST_P(PracticeSquaresTest, ScalesWithThePaperButNotThePen) {
  const PracticeSquaresCase& c = GetParam();
  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const Page page = drawnPage(c.procedure, paper);
    const std::vector<LineOp> lines = linesOf(page);
    ASSERT_FALSE(lines.empty());
    // The last box drawn is the last column, so its bottom-right corner is the grid's far corner,
    // e.g. 160 · 1.17 = 187.2 on A4.
    const LineOp last = boxesOf(page).back();
    EXPECT_NEAR(last.x2, c.farX * s, kTolerance);
    EXPECT_NEAR(last.y2, c.farY * s, kTolerance);
    for (const LineOp& line : lines) {
      // Width, style and colour are compared exactly and are not multiplied by s.
      EXPECT_EQ(line.width, 1);
      EXPECT_EQ(line.style, kDot);
      EXPECT_EQ(line.color, kBlack);
    }
  }
}

// The lower bands put "〔" and "〕" at the right edge before the squares;
// the standard sheet prints no text at all.
TEST_P(PracticeSquaresTest, BracketFieldOnlyOnTheLowerBands) {
  const PracticeSquaresCase& c = GetParam();
  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const Page page = drawnPage(c.procedure, paper);
    const std::vector<TextOp> texts = textsOf(page);
    if (!c.bracketSize) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, QStringLiteral("〔"));
    EXPECT_EQ(texts[1].text, QStringLiteral("〕"));
    // Bracket x and y are shared by Mid and Low; only the size taken from bracketSize differs.
    EXPECT_NEAR(texts[0].x, 85 * s, kTolerance);
    EXPECT_NEAR(texts[1].x, 150 * s, kTolerance);
    for (const TextOp& t : texts) {
      EXPECT_NEAR(t.y, 15 * s, kTolerance);
      EXPECT_NEAR(t.font.sizePt, *c.bracketSize * s, kTolerance);
      // Clear of the first square column.
      EXPECT_LT(t.y + lineHeightMm(t.font.sizePt), c.firstY1 * s);
    }
    // The two brackets must be the first two ops on the page, ahead of every line.
    EXPECT_TRUE(std::holds_alternative<TextOp>(page.ops[0]));
    EXPECT_TRUE(std::holds_alternative<TextOp>(page.ops[1]));
  }
}

// The name generator gives each instance its band name as suffix, so failures say Std, Mid or Low.
INSTANTIATE_TEST_SUITE_P(Bands, PracticeSquaresTest, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The corners worked out for the two far ends of the page.
TEST(PracticeSquaresCornerTest, FarCornersOnB6AndA4) {
  struct Case {
    void (*procedure)(Sheet&);
    Paper paper;
    double x, y;
  };
  // Base figures times the paper factor: 162·0.7 = 113.4 and 228·0.7 = 159.6 on B6; 162·1.17 =
  // 189.54 and 228·1.17 = 266.76 on A4.
  const Case cases[] = {
      {DrawPracticeSquaresLow, Paper::B6, 113.4, 159.6},
      {DrawPracticeSquaresStd, Paper::B6, 112, 159.6},
      {DrawPracticeSquaresLow, Paper::A4, 189.54, 266.76},
      {DrawPracticeSquaresStd, Paper::A4, 187.2, 266.76},
  };
  for (const Case& c : cases) {
    const LineOp last = boxesOf(drawnPage(c.procedure, c.paper)).back();
    EXPECT_NEAR(last.x2, c.x, 1e-6);
    EXPECT_NEAR(last.y2, c.y, 1e-6);
  }
}

}  // namespace
}  // namespace quillet
