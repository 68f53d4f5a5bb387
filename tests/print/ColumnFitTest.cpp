// Fitting a text into its place along the column: the decision (fits,
// condensed, reported) and what a pitch below 1 does to the laid-out glyphs.

#include "print/ColumnFit.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct FitCase {
  double natural, room;
  double pitch, scale;
  bool fits;
};

TEST(ColumnFitTest, ClosesUpThenShrinksDownToSeventyPercent) {
  const FitCase cases[] = {
      {50, 60, 1, 1, true},                        // room to spare
      {50, 50.005, 1, 1, true},                    // exactly, apart from rounding
      {50, 47, 0.94, 1, true},                     // glyphs closer only
      {50, 45, 0.9, 1, true},                      // as close as they go
      {50, 40, 0.9, 0.8 / 0.9, true},              // closer, then smaller
      {50, 35, 0.9, 0.7 / 0.9, true},              // the most condensed that still fits
      {50, 30, 0.9, 0.7 / 0.9, false},             // drawn at 70 % and reported
      {50, 0, 0.9, 0.7 / 0.9, false},              // no room at all
  };
  for (const FitCase& c : cases) {
    const ColumnFit fit = fitAlongColumn(c.natural, c.room);
    EXPECT_NEAR(fit.pitch, c.pitch, 1e-9) << c.natural << " in " << c.room;
    EXPECT_NEAR(fit.scale, c.scale, 1e-9) << c.natural << " in " << c.room;
    EXPECT_EQ(fit.fits, c.fits) << c.natural << " in " << c.room;
    if (c.fits) {
      EXPECT_LE(c.natural * fit.share(), c.room + 0.01);
    }
  }
}

TEST(ColumnFitTest, APitchSetsEachGlyphCloserInTheMiddleOfItsShortenedAdvance) {
  const FontChain& fonts = FontChain::forName(QStringLiteral("@ＭＳゴシック"), false);
  ASSERT_TRUE(fonts.primary());
  const QString text = QStringLiteral("漢字の練習をしよう");
  const ColumnLayout natural = layOutColumn(text, fonts, 10000);
  const ColumnLayout closer = layOutColumn(text, fonts, 10000, 0.9);
  ASSERT_EQ(natural.extents.size(), closer.extents.size());
  EXPECT_NEAR(closer.length, natural.length * 0.9, 1e-6);
  for (size_t k = 0; k < natural.extents.size(); ++k) {
    EXPECT_NEAR(closer.extents[k].start, natural.extents[k].start * 0.9, 1e-6) << k;
    EXPECT_NEAR(closer.extents[k].end, natural.extents[k].end * 0.9, 1e-6) << k;
  }
  // Each glyph moves up by half the advance it gave up: 0.05 em for the second.
  ASSERT_GE(natural.runs.front().positions.size(), 2);
  const double moved = natural.runs.front().positions[1].y() - closer.runs.front().positions[1].y();
  EXPECT_NEAR(moved, kEmUnits * 0.1 + kEmUnits * 0.05, 1e-6);
  TextOp op;
  op.text = text;
  op.font.name = QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = 72;  // one inch: 25.4 mm to the em
  EXPECT_NEAR(columnLengthMm(op, 1000), natural.length * 25.4 / kEmUnits, 1e-6);
}

}  // namespace
