// What holds for every worksheet frame: it stays in the base area, it scales
// with the paper except for its pen widths, and inside a print job it sits
// between the question text and the answers without taking their lines.

#include "TemplateFrameTest.h"

#include "data/ExerciseReader.h"
#include "print/PrintOutput.h"
#include "job/PrintRequest.h"
#include "support/JobSupport.h"
#include "support/TestSupport.h"

#include <QStringList>

namespace quillet::frametest {
namespace {

// Every start point and every line end lies in x 13..162, y 14..229 on B5,
// which is what lets the scaled sheets fit their papers.
TEST(TemplateFrames, EverythingStaysWithinTheBaseArea) {
  auto inside = [](double x, double y) { return x >= 13 && x <= 162 && y >= 14 && y <= 229; };
  for (int t = 0; t < 9; ++t) {
    for (const DrawOp& op : drawFrame(t, Paper::B5).ops) {
      if (const auto* text = std::get_if<TextOp>(&op)) {
        EXPECT_TRUE(inside(text->x, text->y)) << "template " << t << ": " << describe(op);
      } else {
        const auto& l = std::get<LineOp>(op);
        EXPECT_TRUE(inside(l.x1, l.y1) && inside(l.x2, l.y2)) << "template " << t << ": " << describe(op);
      }
    }
  }
}

// On every paper each operation is the B5 one times the paper's factor, in
// the same order; pen widths 6, 5, 3 and 1 stay as they are.
TEST(TemplateFrames, EveryPaperScalesTheB5DrawingExceptPenWidths) {
  for (int t = 0; t < 9; ++t) {
    const std::vector<DrawOp> base = drawFrame(t, Paper::B5).ops;
    for (Paper paper : {Paper::A4, Paper::A5, Paper::B6}) {
      SCOPED_TRACE("template " + std::to_string(t) + " on " + paperName(paper).toStdString());
      std::vector<DrawOp> expected;
      for (const DrawOp& op : base) expected.push_back(scaled(op, scaleOf(paper)));
      EXPECT_TRUE(sameSequence(drawFrame(t, paper).ops, expected));
    }
  }
}

QStringList answerLinesOfSample() {
  const Exercise exercise = Exercise::fromBytes(test::sampleExerciseBytes());
  return exercise.lines().mid(13, 10);
}

std::vector<Document> printWithAnswers(int templateIndex, Paper paper) {
  std::vector<Document> documents;
  const ComposedSheets result = test::recordJob(
      test::jobInput(templateIndex, paper, AnswerOption::Print, false, test::sampleExerciseBytes()), &documents);
  EXPECT_TRUE(result.ok) << result.message.toStdString();
  return documents;
}

std::vector<TextOp> textsOf(const std::vector<DrawOp>& ops) {
  std::vector<TextOp> out;
  for (const DrawOp& op : ops)
    if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(*t);
  return out;
}

QStringList redTexts(const std::vector<DrawOp>& ops) {
  QStringList out;
  for (const TextOp& t : textsOf(ops))
    if (t.color == kRed) out << t.text;
  return out;
}

// The 13 question-text operations (every sample line is non-empty), then the
// frame exactly as it draws on its own.
void expectQuestionTextThenFrame(const std::vector<DrawOp>& pageOps, int templateIndex, Paper paper) {
  const std::vector<DrawOp> frame = drawFrame(templateIndex, paper).ops;
  ASSERT_GE(pageOps.size(), 13 + frame.size());
  const std::vector<DrawOp> drawnFrame(pageOps.begin() + 13, pageOps.begin() + 13 + long(frame.size()));
  EXPECT_TRUE(sameSequence(drawnFrame, frame));
}

TEST(TemplateFrames, AnswerPageAfterTemplates2To8GetsLines14To23) {
  const QStringList answers = answerLinesOfSample();
  for (int t = 2; t <= 8; ++t) {
    for (Paper paper : {Paper::B5, Paper::A4}) {
      SCOPED_TRACE("template " + std::to_string(t) + " on " + paperName(paper).toStdString());
      const std::vector<Document> documents = printWithAnswers(t, paper);
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 2u);
      expectQuestionTextThenFrame(documents[0].pages[0].ops, t, paper);

      const std::vector<TextOp> texts = textsOf(documents[0].pages[1].ops);
      ASSERT_EQ(texts.size(), 11u);
      EXPECT_EQ(texts[0].text, QStringLiteral("▽答えあわせをしましょう。"));
      QStringList printed;
      for (size_t i = 1; i < texts.size(); ++i) printed << texts[i].text;
      EXPECT_EQ(printed, answers);
    }
  }
}

TEST(TemplateFrames, Template1AnswerStripFollowsItsFrame) {
  const std::vector<Document> documents = printWithAnswers(1, Paper::B6);
  ASSERT_EQ(documents.size(), 1u);
  ASSERT_EQ(documents[0].pages.size(), 1u);
  const std::vector<DrawOp>& ops = documents[0].pages[0].ops;
  expectQuestionTextThenFrame(ops, 1, Paper::B6);
  EXPECT_EQ(redTexts(ops), answerLinesOfSample());
}

TEST(TemplateFrames, Template0AnswerCopyGetsLines14To23) {
  const std::vector<Document> documents = printWithAnswers(0, Paper::A4);
  ASSERT_EQ(documents.size(), 2u);
  expectQuestionTextThenFrame(documents[0].pages[0].ops, 0, Paper::A4);
  ASSERT_EQ(documents[1].pages.size(), 1u);
  expectQuestionTextThenFrame(documents[1].pages[0].ops, 0, Paper::A4);
  EXPECT_EQ(redTexts(documents[1].pages[0].ops), answerLinesOfSample());
}

}  // namespace
}  // namespace quillet::frametest
