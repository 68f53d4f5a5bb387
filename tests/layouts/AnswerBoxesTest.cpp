// The answer boxes of templates 2 to 8: the filled answer key writes each
// answer in red inside its boxes, and the box numbers stand in a corner of
// each box, clear of where the answer is written.

#include "layouts/AnswerBoxes.h"
#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

// Short and long answers, one with ruby, one empty.
const char* const kAnswers[] = {"春", "しょくいんしつ", "春風", "新《あたら》しい", "",
                                "ちい", "西", "道", "雪", "ひとりひとりの"};

QByteArray exerciseBytes() {
  QStringList lines{QStringLiteral("漢字テスト"), QStringLiteral("三年　月　日"), QStringLiteral("書きましょう。")};
  for (int k = 1; k <= 10; ++k) lines << QStringLiteral("問題の文%1。").arg(k);
  for (const char* a : kAnswers) lines << QString::fromUtf8(a);
  return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

std::vector<Document> job(int templateIndex, Paper paper, AnswerOption answers, bool filled, bool numbers) {
  PrintJobInput input = test::jobInput(templateIndex, paper, answers, false, exerciseBytes());
  input.request.filledAnswers = filled;
  input.request.boxNumbers = numbers;
  std::vector<Document> documents;
  const ComposedSheets result = test::recordJob(input, &documents);
  if (!result.ok) throw std::runtime_error(result.message.toStdString());
  return documents;
}

struct Rect {
  double x1, y1, x2, y2;
};

// The text's band on the page: one em per character down the sheet.
Rect rectOf(const TextOp& t) {
  const double em = lineHeightMm(t.font.sizePt);
  return {t.x, t.y, t.x + em * double(t.text.toUcs4().size()), t.y + em};
}

bool inside(const Rect& r, const Area& a, double s) {
  const double e = 1e-6;
  return r.x1 >= a.x1 * s - e && r.y1 >= a.y1 * s - e && r.x2 <= a.x2 * s + e && r.y2 <= a.y2 * s + e;
}

bool overlaps(const Rect& r, const Area& a, double s) {
  return r.x1 < a.x2 * s && a.x1 * s < r.x2 && r.y1 < a.y2 * s && a.y1 * s < r.y2;
}

Area areaOf(const AnswerBox& b) { return {b.x1, b.y1, b.x2, b.y2}; }

// The table's boxes are the ones the frames draw.
TEST(AnswerBoxesTest, EveryBoxIsOneTheWorksheetDraws) {
  EXPECT_TRUE(answerBoxes(0).empty());
  EXPECT_TRUE(answerBoxes(1).empty());
  for (int t = 2; t <= 8; ++t) {
    SCOPED_TRACE("template " + std::to_string(t));
    const Page sheet = job(t, Paper::B5, AnswerOption::None, false, false).at(0).pages.at(0);
    const std::vector<LineOp> drawn = boxesOf(sheet);
    const auto boxes = answerBoxes(t);
    EXPECT_EQ(boxes.size(), t == 8 ? 20u : 10u);
    for (const AnswerBox& b : boxes) {
      bool found = false;
      for (const LineOp& d : drawn)
        found = found || (std::abs(d.x1 - b.x1) < 1e-9 && std::abs(d.y1 - b.y1) < 1e-9 &&
                          std::abs(d.x2 - b.x2) < 1e-9 && std::abs(d.y2 - b.y2) < 1e-9);
      EXPECT_TRUE(found) << "question " << b.question + 1 << " box at " << b.x1 << ", " << b.y1;
    }
  }
}

// The answer page is the worksheet again: the same texts and lines, and each
// answer in red inside the answer area of each of its boxes.
TEST(AnswerBoxesTest, FilledAnswersSitInsideTheirBoxesOnEveryPaper) {
  for (int t = 2; t <= 8; ++t) {
    for (Paper paper : kAllPapers) {
      SCOPED_TRACE("template " + std::to_string(t) + " " + paperName(paper).toStdString());
      const double s = paperScale(paper);
      const std::vector<Document> documents = job(t, paper, AnswerOption::Print, true, false);
      ASSERT_EQ(documents.size(), 1u);
      ASSERT_EQ(documents[0].pages.size(), 2u);
      const Page& sheet = documents[0].pages[0];
      const Page& key = documents[0].pages[1];

      std::vector<TextOp> red, black;
      for (const TextOp& text : textsOf(key)) (text.color == QBColor(12) ? red : black).push_back(text);
      const std::vector<TextOp> sheetTexts = textsOf(sheet);
      ASSERT_EQ(black.size(), sheetTexts.size());
      for (size_t i = 0; i < black.size(); ++i) {
        EXPECT_EQ(black[i].text, sheetTexts[i].text);
        EXPECT_DOUBLE_EQ(black[i].x, sheetTexts[i].x);
        EXPECT_DOUBLE_EQ(black[i].y, sheetTexts[i].y);
      }
      EXPECT_EQ(linesOf(key).size(), linesOf(sheet).size());

      // An empty answer leaves its box empty.
      std::vector<AnswerBox> boxes;
      for (const AnswerBox& box : answerBoxes(t))
        if (kAnswers[box.question][0] != '\0') boxes.push_back(box);
      EXPECT_EQ(boxes.size(), t == 8 ? 18u : 9u);
      ASSERT_EQ(red.size(), boxes.size());
      for (size_t i = 0; i < boxes.size(); ++i) {
        const AnswerBox& box = boxes[i];
        SCOPED_TRACE("question " + std::to_string(box.question + 1));
        const TextOp& answer = red[i];
        EXPECT_LE(answer.font.sizePt, 16 * s + 1e-9);
        EXPECT_TRUE(inside(rectOf(answer), answerArea(box), s));
        EXPECT_TRUE(inside(rectOf(answer), areaOf(box), s));
        // Centred across the box.
        EXPECT_NEAR(answer.y + lineHeightMm(answer.font.sizePt) / 2, (box.y1 + box.y2) / 2 * s, 1e-6);
      }
      EXPECT_EQ(red[1].text, QStringLiteral("しょくいんしつ"));
      EXPECT_EQ(red[3].text, QStringLiteral("新しい"));
      EXPECT_EQ(red[3].marks.size(), 1u);
      EXPECT_EQ(red[4].text, QStringLiteral("ちい"));
    }
  }
}

// Each box carries its question's number in its corner: inside the box,
// clear of the answer area and of a filled answer.
TEST(AnswerBoxesTest, BoxNumbersStandInsideTheirBoxesClearOfTheAnswers) {
  for (int t = 2; t <= 8; ++t) {
    for (Paper paper : kAllPapers) {
      SCOPED_TRACE("template " + std::to_string(t) + " " + paperName(paper).toStdString());
      const double s = paperScale(paper);
      const std::vector<Document> documents = job(t, paper, AnswerOption::Print, true, true);
      const auto boxes = answerBoxes(t);
      for (const Page& page : documents.at(0).pages) {
        std::vector<TextOp> numbers, red;
        for (const TextOp& text : textsOf(page)) {
          if (std::abs(text.font.sizePt - 8 * s) < 1e-9) numbers.push_back(text);
          if (text.color == QBColor(12)) red.push_back(text);
        }
        ASSERT_EQ(numbers.size(), boxes.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
          const AnswerBox& box = boxes[i];
          SCOPED_TRACE("question " + std::to_string(box.question + 1));
          EXPECT_EQ(numbers[i].text, circledNumber(box.question));
          const Rect number = rectOf(numbers[i]);
          EXPECT_TRUE(inside(number, areaOf(box), s));
          EXPECT_FALSE(overlaps(number, answerArea(box), s));
          for (const TextOp& answer : red) {
            const Rect a = rectOf(answer);
            EXPECT_FALSE(overlaps(number, {a.x1 / s, a.y1 / s, a.x2 / s, a.y2 / s}, s));
          }
        }
      }
    }
  }
}

// Where the options have nothing to do (templates 0 and 1, or no answers
// printed) they change nothing: every operation is as without them.
TEST(AnswerBoxesTest, OptionsChangeNothingWhereTheyDoNotApply) {
  for (int t : {0, 1}) {
    SCOPED_TRACE("template " + std::to_string(t));
    EXPECT_EQ(test::recordedOps(job(t, Paper::A4, AnswerOption::Print, true, true)),
              test::recordedOps(job(t, Paper::A4, AnswerOption::Print, false, false)));
  }
  for (int t = 2; t <= 8; ++t) {
    SCOPED_TRACE("template " + std::to_string(t));
    for (const AnswerOption answers : {AnswerOption::None, AnswerOption::ReadingTest, AnswerOption::ReadWrite})
      EXPECT_EQ(test::recordedOps(job(t, Paper::B5, answers, true, false)), test::recordedOps(job(t, Paper::B5, answers, false, false)))
          << "answers " << int(answers);
  }
}

}  // namespace
}  // namespace quillet
