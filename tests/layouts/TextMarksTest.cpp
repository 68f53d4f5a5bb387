// Ruby and side lines in an exercise line: what is printed and what is marked.

#include "layouts/TextMarks.h"

#include <QList>

#include <gtest/gtest.h>

namespace quillet {
namespace {

TextMark ruby(int start, int end, const char* reading) {
  return {TextMark::Ruby, start, end, QString::fromUtf8(reading)};
}
TextMark sideLine(int start, int end) { return {TextMark::SideLine, start, end, {}}; }

struct MarkCase {
  const char* name;
  const char* line;
  const char* printed;
  std::vector<TextMark> marks;
};

const MarkCase kCases[] = {
    {"NoMarks", "駅の前で待つ。", "駅の前で待つ。", {}},
    {"ExplicitBase", "｜東京駅《とうきょうえき》に行く。", "東京駅に行く。", {ruby(0, 3, "とうきょうえき")}},
    {"AsciiBar", "|宇宙《うちゅう》の写真", "宇宙の写真", {ruby(0, 2, "うちゅう")}},
    {"BarTakesKanaToo", "今日は｜お祭り《おまつり》だ", "今日はお祭りだ", {ruby(3, 6, "おまつり")}},
    {"ImplicitBaseIsTheKanjiRun", "あの宇宙《うちゅう》を見る", "あの宇宙を見る", {ruby(2, 4, "うちゅう")}},
    {"ImplicitBaseTakesIterationMarks", "人々《ひとびと》が", "人々が", {ruby(0, 2, "ひとびと")}},
    {"RubyAtLineEnd", "見る。漢字《かんじ》", "見る。漢字", {ruby(3, 5, "かんじ")}},
    {"TwoRubies", "漢《かん》字《じ》", "漢字", {ruby(0, 1, "かん"), ruby(1, 2, "じ")}},
    {"SideLine", "［＃傍線］駅［＃傍線終わり］の前で待つ。", "駅の前で待つ。", {sideLine(0, 1)}},
    {"SideLineInTheMiddle", "大きな［＃傍線］花火［＃傍線終わり］を見る", "大きな花火を見る", {sideLine(3, 5)}},
    {"RubyInsideSideLine", "［＃傍線］｜宇宙《うちゅう》［＃傍線終わり］の写真", "宇宙の写真",
     {ruby(0, 2, "うちゅう"), sideLine(0, 2)}},
    {"TwoSideLines", "［＃傍線］山［＃傍線終わり］と［＃傍線］川［＃傍線終わり］", "山と川",
     {sideLine(0, 1), sideLine(2, 3)}},
    {"EmptyRubyTakesTheMarksOut", "｜漢字《》を書く", "漢字を書く", {}},
    {"AstralKanjiCountsAsOneCodePoint", "𠮷野家《よしのや》", "𠮷野家", {ruby(0, 3, "よしのや")}},
    // Incomplete marks print exactly as typed.
    {"RubyWithoutBase", "《よみ》だけ", "《よみ》だけ", {}},
    {"RubyAfterKana", "ひらがな《よみ》", "ひらがな《よみ》", {}},
    {"RubyNeverClosed", "漢字《かんじ", "漢字《かんじ", {}},
    {"BarWithoutRuby", "｜漢字です", "｜漢字です", {}},
    {"BarWithEmptyBase", "｜《よみ》", "｜《よみ》", {}},
    {"SideLineNeverClosed", "［＃傍線］駅の前", "［＃傍線］駅の前", {}},
    {"SideLineCloseAlone", "駅［＃傍線終わり］の前", "駅［＃傍線終わり］の前", {}},
    {"UnknownCommand", "［＃太字］駅［＃太字終わり］", "［＃太字］駅［＃太字終わり］", {}},
    {"EmptySideLine", "［＃傍線］［＃傍線終わり］駅", "駅", {}},
};

class TextMarksTest : public testing::TestWithParam<MarkCase> {};

TEST_P(TextMarksTest, PrintsTheTextAndMarksTheStretches) {
  const MarkCase& c = GetParam();
  const MarkedText marked = parseTextMarks(QString::fromUtf8(c.line));
  EXPECT_EQ(marked.text, QString::fromUtf8(c.printed));
  EXPECT_EQ(marked.marks, c.marks);
  // Each printed character leads back to itself in the line, in order: what
  // the ruby suggestions write through.
  const QList<uint> line = QString::fromUtf8(c.line).toUcs4();
  const QList<uint> printed = marked.text.toUcs4();
  ASSERT_EQ(marked.sourceIndex.size(), size_t(printed.size()));
  for (size_t k = 0; k < marked.sourceIndex.size(); ++k) {
    EXPECT_EQ(line.value(marked.sourceIndex[k]), printed[qsizetype(k)]) << "code point " << k;
    if (k > 0) {
      EXPECT_LT(marked.sourceIndex[k - 1], marked.sourceIndex[k]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Notation, TextMarksTest, testing::ValuesIn(kCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace quillet

// Where the marks are drawn, from where each character stands.

#include "layouts/QuestionText.h"
#include "print/TextMarkLayout.h"

namespace quillet {
namespace {

constexpr double kDpi = 600;

TextOp markedText(double sizePt, std::vector<TextMark> marks) {
  TextOp op;
  op.x = 50;
  op.y = 100;
  op.text = QStringLiteral("宇宙の写真を見る");
  op.font.name = QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = sizePt;
  op.color = kRed;
  op.marks = std::move(marks);
  return op;
}

// Full-width characters one em each, as a Japanese font sets them.
std::vector<CharExtent> oneEmEach(const TextOp& op) {
  const double em = op.font.sizePt * 25.4 / 72;
  std::vector<CharExtent> extents;
  for (qsizetype i = 0; i < op.text.size(); ++i) extents.push_back({i * em, (i + 1) * em});
  return extents;
}

TEST(TextMarkLayoutTest, RubyIsCentredOnItsBaseAtHalfSizeBesideTheColumn) {
  const TextOp op = markedText(24, {ruby(0, 2, "う")});  // one kana over two kanji
  const auto ops = markOps(op, oneEmEach(op), kDpi);
  ASSERT_EQ(ops.size(), 1u);
  const auto& r = std::get<TextOp>(ops[0]);
  const double em = 24 * 25.4 / 72;
  EXPECT_EQ(r.text, QStringLiteral("う"));
  EXPECT_DOUBLE_EQ(r.font.sizePt, 12);
  EXPECT_EQ(r.font.name, op.font.name);
  EXPECT_EQ(r.color, kRed);
  EXPECT_NEAR(r.x + em / 4, op.x + em, 1e-9);  // centre of the ruby = centre of the base
  EXPECT_NEAR(r.y + em / 2, op.y, 1e-9);       // its band ends where the column's begins
}

TEST(TextMarkLayoutTest, LongRubyOverhangsBothEndsEvenly) {
  const TextOp op = markedText(24, {ruby(2, 3, "うちゅうう")});  // five kana on one kanji
  const auto ops = markOps(op, oneEmEach(op), kDpi);
  const auto& r = std::get<TextOp>(ops.at(0));
  const double em = 24 * 25.4 / 72;
  const double before = (op.x + 2 * em) - r.x;
  const double after = (r.x + 5 * em / 2) - (op.x + 3 * em);
  EXPECT_NEAR(before, after, 1e-9);
  EXPECT_NEAR(before, 0.75 * em, 1e-9);
}

TEST(TextMarkLayoutTest, SideLineSpansTheMarkedCharactersAndRubyStandsBeyondIt) {
  const TextOp op = markedText(24, {ruby(0, 2, "うちゅう"), sideLine(0, 2)});
  const auto ops = markOps(op, oneEmEach(op), kDpi);
  ASSERT_EQ(ops.size(), 2u);
  const auto& r = std::get<TextOp>(ops[0]);
  const auto& line = std::get<LineOp>(ops[1]);
  const double em = 24 * 25.4 / 72;
  EXPECT_DOUBLE_EQ(line.x1, op.x);
  EXPECT_DOUBLE_EQ(line.x2, op.x + 2 * em);
  EXPECT_EQ(line.y1, line.y2);
  EXPECT_EQ(line.color, kRed);
  EXPECT_EQ(line.width, 10);  // 0.05 em of 8.47 mm at 600 dots per inch
  const double lineWidthMm = line.width * 25.4 / kDpi;
  EXPECT_NEAR(op.y - (line.y1 + lineWidthMm / 2), 0.1 * em, 1e-9);  // 0.1 em off the column
  EXPECT_LT(r.y + em / 2, line.y1 - lineWidthMm / 2);               // the line between base and ruby
}

TEST(TextMarkLayoutTest, ThinSideLineIsStillOneDotAndMarksPastTheLaidOutTextAreCut) {
  TextOp op = markedText(3, {sideLine(6, 20), ruby(30, 31, "よ")});
  const auto ops = markOps(op, oneEmEach(op), kDpi);
  ASSERT_EQ(ops.size(), 1u);
  const auto& line = std::get<LineOp>(ops[0]);
  EXPECT_EQ(line.width, 1);
  EXPECT_DOUBLE_EQ(line.x2, op.x + 8 * 3 * 25.4 / 72);
}

// The widest a mark reaches beside its column (ruby beyond a side line)
// must stay short of the next question's column on every sheet and paper.
TEST(TextMarkLayoutTest, MarksStayBetweenQuestionColumnsOnEveryTemplateAndPaper) {
  for (int t = 0; t < 9; ++t) {
    for (Paper paper : {Paper::A4, Paper::A5, Paper::B5, Paper::B6}) {
      const QuestionTextLayout& layout = questionTextLayout(t);
      const double s = paperScale(paper);
      TextOp op = markedText(layout.questionSize * s, {ruby(0, 2, "うちゅう"), sideLine(0, 2)});
      op.y = layout.firstY * s;
      double reach = op.y;
      for (const DrawOp& mark : markOps(op, oneEmEach(op), kDpi)) {
        if (const auto* r = std::get_if<TextOp>(&mark)) reach = std::min(reach, r->y);
        if (const auto* l = std::get_if<LineOp>(&mark)) reach = std::min(reach, l->y1 - l->width * 25.4 / kDpi / 2);
      }
      const double em = op.font.sizePt * 25.4 / 72;
      const double previousColumnEnds = op.y - layout.step * s + em;
      EXPECT_GT(reach, previousColumnEnds) << "template " << t << " on " << paperName(paper).toStdString();
    }
  }
}

}  // namespace
}  // namespace quillet
