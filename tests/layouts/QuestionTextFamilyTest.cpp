/*
 * Tests the question-text procedures of templates 0 to 8, and template 0's frame, by drawing them
 * onto a sheet and reading back the single page produced. Question text comes from an
 * ExerciseReader over a numbered exercise, so a test can check both what was printed and how many
 * lines were consumed. Frame tests pass no reader. The frame tests also fix the order of
 * operations: labels and numbers first, then every rule and box, then the numbers again over the
 * boxes.
 */
#include "layouts/Templates01.h"
#include "layouts/QuestionText.h"
#include "job/TemplateCatalogue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

// Runs the procedures in the given order on one sheet, then ends the document so the surface hands
// over its pages. Returns page 0 of document 0; at() throws if nothing was produced, failing the
// test instead of reading out of range.
Page drawOnePage(Paper paper, ExerciseReader* reader, std::initializer_list<DrawProcedure> procedures) {
  PrintSurface surface;
  Sheet sheet(surface, paper, reader);
  for (DrawProcedure p : procedures) p(sheet);
  surface.EndDoc();
  return surface.takeDocuments().at(0).pages.at(0);
}

}  // namespace

TEST(QuestionTextFamily, EachReadsLinesOneToThirteenInOrderAndNoMore) {
  struct Spot {
    int templateIndex;
    int line;  // 1..13
    double x, y, size;
  };
  // Positions as the sheets give them (base mm, B5).
  const Spot spots[] = {
      {0, 1, 18, 17, 16}, {0, 3, 15, 35, 12},  {0, 13, 19, 219, 12},
      {1, 13, 19, 192, 12},                    // columns 16 mm apart
      {2, 3, 15, 34, 14}, {2, 4, 19, 48, 15},
      {3, 8, 19, 155, 14}, {3, 9, 94, 47, 14},  // question 6 below question 1
      {5, 13, 94, 151, 14}, {7, 13, 94, 146, 14},
      {8, 1, 35, 17, 18}, {8, 3, 53, 36, 10},  {8, 13, 59, 218, 14},
  };
  // Each template gets a fresh 23-line exercise, so running out of lines cannot be why a procedure
  // stops at 13. The reader count then proves none of the ten spare lines was read.
  for (int t = 0; t < 9; ++t) {
    const Exercise exercise = Exercise::fromBytes(numberedLines(23));
    ExerciseReader reader(exercise);
    const Page page = drawOnePage(Paper::B5, &reader, {templateEntry(t)->questions});
    const auto texts = textsOf(page);
    ASSERT_EQ(texts.size(), 13u) << "template " << t;
    // Texts must come in reading order: the i-th printed text is line i + 1.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(texts[size_t(i)].text, QStringLiteral("L%1").arg(i + 1));
    EXPECT_EQ(reader.linesRead(), 13) << "template " << t;
    // A questions procedure draws text only; rules belong to the frame procedure.
    EXPECT_TRUE(linesOf(page).empty());
    // Spots are base mm on B5, where the scale is 1, so they are compared unscaled at a tight
    // tolerance.
    for (const Spot& s : spots) {
      if (s.templateIndex != t) continue;
      const TextOp& op = texts[size_t(s.line - 1)];
      EXPECT_NEAR(op.x, s.x, 1e-9) << "template " << t << " line " << s.line;
      EXPECT_NEAR(op.y, s.y, 1e-9) << "template " << t << " line " << s.line;
      EXPECT_NEAR(op.font.sizePt, s.size, 1e-9) << "template " << t << " line " << s.line;
    }
  }
}

TEST(QuestionTextFamily, StopsAtAMissingLine) {
  const Exercise exercise = Exercise::fromBytes(numberedLines(12));
  ExerciseReader reader(exercise);
  PrintSurface surface;
  Sheet sheet(surface, Paper::B5, &reader);
  // Twelve lines is one short of the thirteen template 0 reads, so the thirteenth read must throw
  // MissingLineError.
  EXPECT_THROW(PrintQuestions0(sheet), MissingLineError);
}

TEST(Template0, FrameGeometryOnB5AndA4) {
  struct Case {
    Paper paper;
    double s;
  };
  // Paper and scale factor pairs; every base figure below is multiplied by s.
  for (const Case c : {Case{Paper::B5, 1.0}, Case{Paper::A4, 1.17}, Case{Paper::B6, 0.7}}) {
    // No reader, since the frame draws no exercise text.
    const Page page = drawOnePage(c.paper, nullptr, {DrawFrame0});
    const auto lines = linesOf(page);
    // Five heavy header lines, two width-3 cell lines, then ten answer boxes, each followed by its
    // number cell.
    ASSERT_EQ(lines.size(), 5u + 2u + 20u);
    // Header box, heavy: outline and the line under the title cell.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(lines[size_t(i)].width, 6);
    EXPECT_NEAR(lines[0].x1, 15 * c.s, 1e-9);
    EXPECT_NEAR(lines[2].y1, 33 * c.s, 1e-9);
    EXPECT_NEAR(lines[3].x1, 160 * c.s, 1e-9);
    EXPECT_NEAR(lines[4].x1, 79 * c.s, 1e-9);
    EXPECT_EQ(lines[5].width, 3);
    EXPECT_EQ(lines[6].width, 3);
    EXPECT_NEAR(lines[6].x1, 143 * c.s, 1e-9);
    // Tenth answer box, then its number cell.
    const LineOp& answer = lines[5 + 2 + 18];
    // Index 26 = 5 + 2 + 19: the number cell drawn right after the tenth answer box.
    const LineOp& number = lines[5 + 2 + 19];
    EXPECT_TRUE(answer.box && number.box);
    EXPECT_EQ(answer.width, 1);
    EXPECT_EQ(answer.style, kSolid);
    EXPECT_NEAR(answer.x1, 116 * c.s, 1e-9);
    // 214 = 43 + 19·9, the tenth box on the 19-mm step.
    EXPECT_NEAR(answer.y1, 214 * c.s, 1e-9);
    EXPECT_NEAR(answer.x2, 160 * c.s, 1e-9);
    EXPECT_NEAR(answer.y2, 228 * c.s, 1e-9);
    EXPECT_NEAR(number.x1, 110 * c.s, 1e-9);
    EXPECT_NEAR(number.x2, 116 * c.s, 1e-9);
    for (const LineOp& l : lines) EXPECT_EQ(l.color, kBlack);
  }
  // The worked numbers on A4.
  const auto a4 = linesOf(drawOnePage(Paper::A4, nullptr, {DrawFrame0}));
  // Each value is a base figure times 1.17: 15 → 17.55, 160 → 187.2, 33 → 38.61, 214 → 250.38, 116
  // → 135.72, 228 → 266.76.
  EXPECT_NEAR(a4[0].x1, 17.55, 1e-9);
  EXPECT_NEAR(a4[3].x1, 187.2, 1e-9);
  EXPECT_NEAR(a4[2].y1, 38.61, 1e-9);
  EXPECT_NEAR(a4[25].y1, 250.38, 1e-9);
  EXPECT_NEAR(a4[25].x1, 135.72, 1e-9);
  EXPECT_NEAR(a4[25].y2, 266.76, 1e-9);
}

TEST(Template0, TextsBeforeLinesAndNumbersOverTheBoxes) {
  const Page page = drawOnePage(Paper::B5, nullptr, {DrawFrame0});
  QStringList order;
  // Each text is recorded by its string, and each run of non-text ops collapses to one "|". The
  // expected list therefore shows three labels and ten numbers, exactly one run of lines, then the
  // ten numbers again.
  for (const DrawOp& op : page.ops) {
    if (const auto* t = std::get_if<TextOp>(&op))
      order << t->text;
    else if (order.isEmpty() || order.last() != QStringLiteral("|"))
      order << QStringLiteral("|");
  }
  const QStringList numbers = {QStringLiteral("①"), QStringLiteral("②"), QStringLiteral("③"),
                               QStringLiteral("④"), QStringLiteral("⑤"), QStringLiteral("⑥"),
                               QStringLiteral("⑦"), QStringLiteral("⑧"), QStringLiteral("⑨"),
                               QStringLiteral("⑩")};
  EXPECT_EQ(order, QStringList({QStringLiteral("前"), QStringLiteral("名"), QStringLiteral("点")}) +
                       numbers + QStringList{QStringLiteral("|")} + numbers);
  const TextOp* mae = findText(page, QStringLiteral("前"));
  EXPECT_NEAR(mae->font.sizePt, 11, 1e-9);
  const TextOp* ten = findText(page, QStringLiteral("点"));
  EXPECT_NEAR(ten->x, 155, 1e-9);
  EXPECT_NEAR(ten->y, 16, 1e-9);
  EXPECT_NEAR(ten->font.sizePt, 11, 1e-9);
  const auto texts = textsOf(page);
  EXPECT_NEAR(texts.back().x, 111, 1e-9);
  // The last text is the tenth number over the boxes, at 48 + 19·9 = 219; this is B5, so the value
  // is unscaled.
  EXPECT_NEAR(texts.back().y, 48 + 19 * 9, 1e-9);
  EXPECT_NEAR(texts.back().font.sizePt, 12, 1e-9);
}
