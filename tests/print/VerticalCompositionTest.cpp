// Japanese vertical composition beyond one glyph per square: pairs set
// across the column, closing punctuation that gives up its empty half,
// ruby at the head of a column and at the paper's end. Checked by where things land.

#include "print/FontConfig.h"
#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/TextMarkLayout.h"
#include "print/VerticalLayout.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

class VerticalCompositionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  }
  static ColumnLayout layOut(const QString& text) {
    return layOutColumn(text, FontChain::forName(QStringLiteral("@ＭＳゴシック"), false), 1e6);
  }
};

TEST_F(VerticalCompositionTest, TwoDigitsAndDoubledMarksStandAcrossTheColumnInOneSquare) {
  struct Case {
    QString text;
    int acrossRun;  // the run set across, -1 for none
    double lengthEm;
  } cases[] = {
      {QStringLiteral("第12回"), 1, 3},       {QStringLiteral("12月"), 0, 2},
      {QStringLiteral("なに!?"), 1, 3},       {QStringLiteral("まあ!!"), 1, 3},
      {QStringLiteral("えっ?!"), 1, 3},       {QStringLiteral("なに！？"), 1, 3},
      {QStringLiteral("2026年"), -1, 3},      // longer runs stay turned: 4 half squares and one
      {QStringLiteral("ABC 12"), -1, 3},      // among Latin, digits stay Latin
      {QStringLiteral("あ!!!"), -1, 2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ColumnLayout layout = layOut(c.text);
    EXPECT_NEAR(layout.length, c.lengthEm * kEmUnits, 0.5);
    for (size_t r = 0; r < layout.runs.size(); ++r) {
      const PlacedRun& run = layout.runs[r];
      EXPECT_EQ(run.orientation == Orientation::Across, int(r) == c.acrossRun) << "run " << r;
      if (run.orientation != Orientation::Across) continue;
      // Both glyphs side by side within the column's width, in one square along it.
      ASSERT_EQ(run.glyphs.size(), 2);
      EXPECT_GE(run.origin.x(), 0);
      EXPECT_LT(run.positions[0].x(), run.positions[1].x());
      EXPECT_LE(run.origin.x() + 2 * (run.positions[1].x() - run.positions[0].x()) * run.squeeze, kEmUnits + 0.5);
      EXPECT_NEAR(run.origin.x(), kEmUnits - run.origin.x() - 2 * (run.positions[1].x() - run.positions[0].x()) * run.squeeze, 15);
      const CodePointExtent& first = layout.extents[run.textStart];
      EXPECT_NEAR(first.end - first.start, kEmUnits, 1e-6);
    }
  }
}

TEST_F(VerticalCompositionTest, ClosingPunctuationBeforeAnotherTakesHalfASquare) {
  EXPECT_NEAR(layOut(QStringLiteral("る。」")).length, 2.5 * kEmUnits, 0.5);
  EXPECT_NEAR(layOut(QStringLiteral("る」。")).length, 2.5 * kEmUnits, 0.5);
  EXPECT_NEAR(layOut(QStringLiteral("る。")).length, 2 * kEmUnits, 0.5);  // alone it keeps its square
  EXPECT_NEAR(layOut(QStringLiteral("る、る")).length, 3 * kEmUnits, 0.5);
  // The bracket follows straight on from the half the full stop kept.
  const ColumnLayout layout = layOut(QStringLiteral("る。」"));
  EXPECT_NEAR(layout.extents[2].start, 1.5 * kEmUnits, 0.5);
}

TEST_F(VerticalCompositionTest, RubyStaysWithinTheColumnHeadAndThePaperEndRubyInsideOverhangs) {
  const double em = 12 * 25.4 / 72;
  TextOp op;
  op.x = 20;
  op.y = 40;
  op.text = QStringLiteral("空気");
  op.font.name = QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = 12;
  const std::vector<CharExtent> extents{{0, em}, {em, 2 * em}};
  op.marks = {TextMark{TextMark::Ruby, 0, 1, QStringLiteral("そらいろ")}};  // two squares over one
  const std::vector<DrawOp> atHead = markOps(op, extents, 600);
  ASSERT_EQ(atHead.size(), 1u);
  EXPECT_DOUBLE_EQ(std::get<TextOp>(atHead[0]).x, op.x);

  op.marks = {TextMark{TextMark::Ruby, 1, 2, QStringLiteral("そらいろ")}};
  const std::vector<DrawOp> inside = markOps(op, extents, 600);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(std::get<TextOp>(inside[0]).x, op.x + 1.5 * em - em, 1e-9);  // centred on its base

  // At the paper's end it moves back along its base to end there.
  op.rubyEnd = op.x + 2 * em + 0.25 * em;
  const std::vector<DrawOp> atEnd = markOps(op, extents, 600);
  ASSERT_EQ(atEnd.size(), 1u);
  EXPECT_NEAR(std::get<TextOp>(atEnd[0]).x, op.rubyEnd - 2 * em, 1e-9);
  // A base cut off at the paper's end keeps its reading beside it.
  op.rubyEnd = op.x + 1.5 * em;
  EXPECT_NEAR(std::get<TextOp>(markOps(op, extents, 600).at(0)).x, op.x + 1.5 * em - em, 1e-9);
  // When the paper is too short for it, the head of the column still wins.
  op.marks = {TextMark{TextMark::Ruby, 0, 1, QStringLiteral("そらいろ")}};
  op.rubyEnd = op.x + em;
  EXPECT_DOUBLE_EQ(std::get<TextOp>(markOps(op, extents, 600).at(0)).x, op.x);
}

}  // namespace
