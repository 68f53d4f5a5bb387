// How vertical text is split, shaped and placed in its column.

#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"


#include "print/FontConfig.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quillet;

namespace {

TEST(PrintableCodePointsTest, DropsControlsNoncharactersAndUnpairedSurrogatesKeepsPairs) {
  QString text = QStringLiteral("漢\t字\r\n");
  text += QChar(0xD800);            // high surrogate with nothing after it
  text += QStringLiteral("A");
  text += QChar(0xDC00);            // low surrogate alone
  text += QStringLiteral("😀");     // a proper pair
  text += QChar(0x0085);            // C1 control
  text += QChar(0xFFFF);            // noncharacters: no glyph, and no place in a PDF's text
  text += QChar(0xFDD0);
  text += QChar(0xD83D);            // high surrogate at the very end
  EXPECT_EQ(printableCodePoints(text, 100), std::u32string(U"漢字A😀"));
  EXPECT_EQ(printableCodePoints(text, 2), std::u32string(U"漢字"));
  EXPECT_TRUE(printableCodePoints(QString(), 10).empty());
}

class VerticalLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  }
  const FontChain& gothic() const { return FontChain::forName(QStringLiteral("@ＭＳゴシック"), false); }
  ColumnLayout layOut(const QString& text, double maxLength = 1e6) const {
    return layOutColumn(text, gothic(), maxLength);
  }
  static int glyphCount(const ColumnLayout& layout) {
    int count = 0;
    for (const PlacedRun& run : layout.runs) count += int(run.glyphs.size());
    return count;
  }
};

TEST_F(VerticalLayoutTest, OrientationFollowsTheCharacter) {
  const ShapingFont* font = gothic().primary();
  struct Case {
    char32_t c;
    Orientation expected;
  } cases[] = {
      {U'漢', Orientation::Upright},  {U'あ', Orientation::Upright},  {U'ャ', Orientation::Upright},
      {U'、', Orientation::Upright},  {U'５', Orientation::Upright},  {U'①', Orientation::Upright},
      {U'「', Orientation::Upright},  {U'）', Orientation::Upright},  {U'ー', Orientation::Upright},
      {U'A', Orientation::Sideways},  {U'7', Orientation::Sideways},  {U' ', Orientation::Sideways},
      {U'─', Orientation::Sideways},  {U'ｱ', Orientation::Sideways},
  };
  for (const Case& c : cases)
    EXPECT_EQ(orientationOf(c.c, font), c.expected) << std::hex << uint32_t(c.c);
}

TEST_F(VerticalLayoutTest, SplitsIntoUprightAndSidewaysRunsKeepingMarksWithTheirBase) {
  const std::u32string text = U"漢字ABC 12かな\u0301e\u0301";
  const std::vector<TextRun> runs = splitIntoRuns(text, gothic());
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].orientation, Orientation::Upright);
  EXPECT_EQ(runs[1].orientation, Orientation::Sideways);
  EXPECT_EQ(std::u32string(text.substr(runs[1].start, runs[1].end - runs[1].start)), U"ABC 12");
  EXPECT_EQ(runs[2].orientation, Orientation::Upright);
  EXPECT_EQ(std::u32string(text.substr(runs[2].start, runs[2].end - runs[2].start)), U"かな\u0301");
  EXPECT_EQ(runs[3].orientation, Orientation::Sideways);
  EXPECT_EQ(runs[3].end, text.size());
}

// The font's vertical alternates are what make brackets open at the top of
// the column and put small kana and punctuation in the upper right.
TEST_F(VerticalLayoutTest, UprightCharactersTakeTheirVerticalForms) {
  const ShapingFont* font = gothic().primary();
  for (char32_t c : std::u32string(U"「」（）〔〕、。ーゃュょっ")) {
    const ColumnLayout layout = layOut(QString::fromUcs4(&c, 1));
    ASSERT_EQ(layout.runs.size(), 1u);
    ASSERT_EQ(layout.runs[0].glyphs.size(), 1);
    EXPECT_EQ(layout.runs[0].orientation, Orientation::Upright) << std::hex << uint32_t(c);
    EXPECT_NE(layout.runs[0].glyphs[0], font->nominalGlyph(c)) << std::hex << uint32_t(c);
  }
  // An ideograph has no vertical form and keeps its own glyph.
  EXPECT_EQ(layOut(QStringLiteral("漢")).runs[0].glyphs[0], font->nominalGlyph(U'漢'));
}

TEST_F(VerticalLayoutTest, FullWidthCharactersTakeOneEmEachHalfWidthHalf) {
  EXPECT_DOUBLE_EQ(layOut(QStringLiteral("漢字テスト。")).length, 6 * kEmUnits);
  EXPECT_DOUBLE_EQ(layOut(QStringLiteral("ABC 123")).length, 7 * kEmUnits / 2);
  const ColumnLayout mixed = layOut(QStringLiteral("第5回"));
  ASSERT_EQ(mixed.runs.size(), 3u);
  EXPECT_DOUBLE_EQ(mixed.runs[1].origin.y(), kEmUnits);
  EXPECT_DOUBLE_EQ(mixed.runs[2].origin.y(), 1.5 * kEmUnits);
  EXPECT_DOUBLE_EQ(mixed.length, 2.5 * kEmUnits);
}

TEST_F(VerticalLayoutTest, UprightGlyphsSitInTheirEmSquares) {
  const ColumnLayout layout = layOut(QStringLiteral("漢字"));
  ASSERT_EQ(layout.runs.size(), 1u);
  const PlacedRun& run = layout.runs[0];
  ASSERT_EQ(run.positions.size(), 2);
  // Origins (left end of the baseline) one em apart, the baseline inside
  // the square, the glyph spanning the column's width.
  EXPECT_NEAR(run.origin.x() + run.positions[0].x(), 0, 1);
  EXPECT_NEAR(run.positions[1].y() - run.positions[0].y(), kEmUnits, 1e-9);
  EXPECT_GT(run.positions[0].y(), kEmUnits / 2);
  EXPECT_LT(run.positions[0].y(), kEmUnits);
}

TEST_F(VerticalLayoutTest, SidewaysTextIsCentredOnTheEmBox) {
  const ColumnLayout layout = layOut(QStringLiteral("Ag"));
  ASSERT_EQ(layout.runs.size(), 1u);
  const ShapingFont* font = layout.runs[0].font;
  // Baseline where the font's em box, turned, fills the column exactly.
  EXPECT_NEAR(layout.runs[0].origin.x(), kEmUnits - font->emBoxTop(), 1e-9);
  EXPECT_GT(font->emBoxTop(), kEmUnits / 2);
  EXPECT_LT(font->emBoxTop(), kEmUnits);
}

TEST_F(VerticalLayoutTest, CharactersNoFontHasStandAsGetaMarksInTheirSquares) {
  // Private-use characters, in no font (an emoji may be: DejaVu Sans has some).
  const ColumnLayout layout = layOut(QStringLiteral("漢\uE000字\U0010FFFD"));
  EXPECT_EQ(layout.codePoints, std::u32string(U"漢〓字〓"));
  EXPECT_EQ(glyphCount(layout), 4);
  EXPECT_DOUBLE_EQ(layout.length, 4 * kEmUnits);
}

// Each code point's place along the column, for marks set beside it later.
TEST_F(VerticalLayoutTest, EveryCodePointKnowsItsExtentAlongTheColumn) {
  const ColumnLayout layout = layOut(QStringLiteral("漢\tA1か\u3099\uE000"));
  EXPECT_EQ(layout.codePoints, std::u32string(U"漢A1か\u3099〓")) << "the tab is not set, the character no font has is 〓";
  ASSERT_EQ(layout.extents.size(), layout.codePoints.size());
  const struct {
    double start, end;
  } expected[] = {{0, 100}, {100, 150}, {150, 200}, {200, 300}, {200, 300}, {300, 400}};
  for (size_t k = 0; k < layout.extents.size(); ++k) {
    EXPECT_NEAR(layout.extents[k].start, expected[k].start, 1e-6) << k;
    EXPECT_NEAR(layout.extents[k].end, expected[k].end, 1e-6) << k;
  }
  // Past the laid-out part: at the end of what was set.
  const ColumnLayout cut = layOut(QStringLiteral("漢A").repeated(30), 10 * kEmUnits);
  ASSERT_LT(cut.length, 20 * kEmUnits);
  ASSERT_EQ(cut.extents.size(), cut.codePoints.size());
  EXPECT_DOUBLE_EQ(cut.extents.back().start, cut.length);
  EXPECT_DOUBLE_EQ(cut.extents.back().end, cut.length);
}

TEST_F(VerticalLayoutTest, StopsOnceTheTextHasLeftThePage) {
  const QString huge(200000, QChar(u'漢'));
  const ColumnLayout layout = layOut(huge, 40 * kEmUnits);
  EXPECT_GE(layout.length, 40 * kEmUnits);
  EXPECT_LE(layout.length, 100 * kEmUnits);
  EXPECT_LE(glyphCount(layout), 100);
  EXPECT_TRUE(layOut(huge, 0).runs.empty());
  EXPECT_TRUE(layOut(huge, -5).runs.empty());
}

TEST_F(VerticalLayoutTest, SurvivesHostileText) {
  const QString texts[] = {
      QString(1, QChar(0xD800)),
      QStringLiteral("\u0301\u0301\u0301"),            // marks with no base
      QStringLiteral("👨‍👩‍👧‍👦🏳️‍🌈"),                            // emoji sequences
      QStringLiteral("\u200d\u200b\ufeff\ufe0f"),      // format characters alone
      QStringLiteral("مرحبا abc שלום"),               // right-to-left scripts
      QStringLiteral("\U000E0100\U000F0000\u0000\u001b[31m"),
      QString(5000, QChar(0x0301)),
  };
  for (const QString& text : texts) {
    const ColumnLayout layout = layOut(text);
    EXPECT_GE(layout.length, 0);
    EXPECT_TRUE(std::isfinite(layout.length));
    for (const PlacedRun& run : layout.runs) EXPECT_EQ(run.glyphs.size(), run.positions.size());
  }
}

}  // namespace
