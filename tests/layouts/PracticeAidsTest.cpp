// Guide lines and models in the practice squares: a dotted grey cross in
// every square of the practice-square sheets and of the grids of templates 3
// and 5, and the kanji of the answers as models, column by column.

#include "layouts/ExtraSheetTest.h"
#include "layouts/GuideLines.h"
#include "layouts/KanjiToPractise.h"
#include "layouts/PracticeSquares.h"
#include "layouts/Templates357.h"
#include "layouts/PracticeModels.h"
#include "layouts/StrokeOrderFont.h"

#include "data/Cp932.h"
#include "print/FontConfig.h"
#include "support/JobSupport.h"


#include <algorithm>

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

Page drawnPageWithAids(void (*procedure)(Sheet&), Paper paper, const PracticeAids& aids) {
  PrintSurface surface;
  surface.FontName = QString::fromUtf8(kDefaultPrintFont);
  Sheet sheet(surface, paper, nullptr);
  sheet.setPracticeAids(&aids);
  procedure(sheet);
  surface.EndDoc();
  return surface.takeDocuments().at(0).pages.at(0);
}

bool isGridLine(const LineOp& l) { return l.color == kBlack && l.width == 1 && l.style == kDot; }

// The squares as the page draws them: each dotted box, cut by the dotted
// lines across it that follow it.
struct Cell {
  double x1, y1, x2, y2;
};
std::vector<Cell> cellsDrawnOn(const Page& page) {
  std::vector<LineOp> grid;
  for (const LineOp& l : linesOf(page))
    if (isGridLine(l)) grid.push_back(l);
  std::vector<Cell> cells;
  for (size_t i = 0; i < grid.size();) {
    const LineOp box = grid[i++];
    double top = box.x1;
    for (; i < grid.size() && !grid[i].box; ++i) {
      cells.push_back({top, box.y1, grid[i].x1, box.y2});
      top = grid[i].x1;
    }
    cells.push_back({top, box.y1, box.x2, box.y2});
  }
  return cells;
}

struct GuideCase {
  const char* name;
  void (*procedure)(Sheet&);
  int squares;  // 0: the procedure has no practice squares that take guides
};

const GuideCase kGuideCases[] = {
    {"squares Std", DrawPracticeSquaresStd, 108}, {"squares Mid", DrawPracticeSquaresMid, 80},
    {"squares Low", DrawPracticeSquaresLow, 63},  {"template 3", DrawFrame3, 14},
    {"template 5", DrawFrame5, 16},               {"template 7", DrawFrame7, 0},
};

class GuideLinesTest : public testing::TestWithParam<GuideCase> {};

// One cross per square, through its centre, from edge to edge, grey, pen 1
// dot, and drawn before the squares so that their own lines lie on top.
TEST_P(GuideLinesTest, OneDottedGreyCrossPerSquareUnderItsLines) {
  const GuideCase& c = GetParam();
  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const Page page = drawnPageWithAids(c.procedure, paper, PracticeAids{true, {}});
    std::vector<LineOp> guides;
    size_t lastGuide = 0, firstGridLine = page.ops.size();
    for (size_t i = 0; i < page.ops.size(); ++i) {
      const auto* l = std::get_if<LineOp>(&page.ops[i]);
      if (l && l->color == kGuideLineGrey) guides.push_back(*l), lastGuide = i;
      if (l && isGridLine(*l)) firstGridLine = std::min(firstGridLine, i);
    }
    if (c.squares == 0) {
      EXPECT_TRUE(guides.empty());
      continue;
    }
    const std::vector<Cell> cells = cellsDrawnOn(page);
    ASSERT_EQ(int(cells.size()), c.squares);
    ASSERT_EQ(guides.size(), 2 * cells.size());
    EXPECT_LT(lastGuide, firstGridLine);
    for (size_t k = 0; k < cells.size(); ++k) {
      SCOPED_TRACE("square " + std::to_string(k));
      const Cell& cell = cells[k];
      const LineOp& down = guides[2 * k];
      const LineOp& across = guides[2 * k + 1];
      EXPECT_NEAR(down.x1, cell.x1, kTolerance);
      EXPECT_NEAR(down.x2, cell.x2, kTolerance);
      EXPECT_NEAR(down.y1, (cell.y1 + cell.y2) / 2, kTolerance);
      EXPECT_NEAR(down.y2, (cell.y1 + cell.y2) / 2, kTolerance);
      EXPECT_NEAR(across.y1, cell.y1, kTolerance);
      EXPECT_NEAR(across.y2, cell.y2, kTolerance);
      EXPECT_NEAR(across.x1, (cell.x1 + cell.x2) / 2, kTolerance);
      EXPECT_NEAR(across.x2, (cell.x1 + cell.x2) / 2, kTolerance);
      for (const LineOp* l : {&down, &across}) {
        EXPECT_EQ(l->width, 1);
        EXPECT_EQ(l->style, kDot);
        EXPECT_FALSE(l->box);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sheets, GuideLinesTest, testing::ValuesIn(kGuideCases),
                         [](const auto& testCase) {
                           std::string name = testCase.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

// ---- Models ------------------------------------------------------------

QByteArray exerciseFile(const std::vector<const char16_t*>& questions, const std::vector<const char16_t*>& answers) {
  QByteArray bytes;
  auto add = [&](const char16_t* line) { bytes += *cp932::encode(QString::fromUtf16(line)) + "\r\n"; };
  for (const char16_t* line : {u"かん字テスト", u"第１回", u"□にかん字を書きましょう。"}) add(line);
  for (const char16_t* q : questions) add(q);
  for (const char16_t* a : answers) add(a);
  return bytes;
}

const std::vector<const char16_t*> kWritingQuestions = {
    u"（やま）にのぼる。", u"（かわ）であそぶ。", u"（おお）きい。", u"（き）をうえる。", u"（め）をあける。",
    u"（ちい）さい。",     u"（はな）がさく。",   u"（いし）をなげる。", u"（そら）がある。", u"（みぎて）をあげる。"};

// The practice squares of one band: column r at page y y1 + pitch r.. y2 + pitch r,
// cut at `edges` down the page.
struct Band {
  int templateIndex;
  int columns;
  double y1, y2, pitch;
  std::vector<double> edges;  // the first three squares' edges suffice
};
const Band kStd{0, 12, 14, 30, 18, {16, 32, 48, 64}};
const Band kMid{4, 10, 21, 39, 21, {15, 34, 52, 70}};
const Band kLow{2, 9, 23, 44, 23, {15, 36, 57, 78}};

struct ModelCase {
  const char* name;
  QByteArray file;
  const Band* band;
  std::vector<const char16_t*> models;  // one per column, in order
  // Kanji beyond the columns, on a second sheet of the same squares.
  std::vector<const char16_t*> continued = {};
};

std::vector<ModelCase> modelCases() {
  return {
      {"writing test", exerciseFile(kWritingQuestions, {u"山", u"川", u"大", u"木", u"目", u"小", u"花", u"石", u"空", u"右手"}),
       &kStd, {u"山", u"川", u"大", u"木", u"目", u"小", u"花", u"石", u"空", u"右", u"手"}},
      {"more kanji than columns",
       exerciseFile(kWritingQuestions, {u"山", u"川", u"大", u"木", u"目", u"小", u"花", u"石", u"空", u"右手"}), &kLow,
       {u"山", u"川", u"大", u"木", u"目", u"小", u"花", u"石", u"空"}, {u"右", u"手"}},
      {"repeated kanji and okurigana",
       exerciseFile(kWritingQuestions,
                    {u"山", u"山道", u"火山", u"大きい", u"小川", u"川", u"大小", u"々", u"ゆき", u"山々"}),
       &kMid, {u"山", u"道", u"火", u"大", u"小", u"川"}},
      // A reading test asks for the readings of the side-lined words: those
      // give the models; the kana answers give none. Ten kanji, nine columns.
      {"reading test with side lines",
       exerciseFile({u"［＃傍線］山［＃傍線終わり］にのぼる。", u"［＃傍線］川［＃傍線終わり］であそぶ。",
                     u"大きな［＃傍線］木［＃傍線終わり］。", u"［＃傍線］目［＃傍線終わり］をあける。",
                     u"小さな［＃傍線］花［＃傍線終わり］。", u"［＃傍線］石［＃傍線終わり］をなげる。",
                     u"［＃傍線］空［＃傍線終わり］があおい。", u"［＃傍線］右手［＃傍線終わり］をあげる。",
                     u"［＃傍線］火［＃傍線終わり］がもえる。", u"村《むら》のまつり。"},
                    {u"やま", u"かわ", u"き", u"め", u"はな", u"いし", u"そら", u"みぎて", u"ひ", u"むら"}),
       &kLow, {u"山", u"川", u"木", u"目", u"花", u"石", u"空", u"右", u"手"}, {u"火"}},
      {"no kanji", exerciseFile(kWritingQuestions, {u"a", u"い", u"ひらがな", u"カタカナ", u"１２３", u"〇", u"〆", u"う", u"え", u"!"}),
       &kStd, {}},
  };
}

// Models ask the installed fonts whether they have a kanji.
std::vector<Document> runJobWith(const PrintJobInput& job) {
  std::vector<Document> documents;
  const ComposedSheets result = test::recordJob(job, &documents);
  if (!result.ok) throw std::runtime_error(result.message.toStdString());
  return documents;
}

PrintJobInput modelSettings(int templateIndex, Paper paper, const QByteArray& file) {
  // The answers are still there to read afterwards.
  PrintJobInput job = test::jobInput(templateIndex, paper, AnswerOption::ReadingTest, true, file);
  job.request.models = true;
  return job;
}

std::vector<TextOp> modelTextsOf(const Page& page) {
  std::vector<TextOp> out;
  for (const TextOp& t : textsOf(page))
    if (t.text.size() <= 2 && isKanjiToPractise(t.text.toUcs4().value(0))) out.push_back(t);
  return out;
}

TEST(PracticeModelsTest, EachKanjiOnceInItsColumnFirstWithStrokeOrderThenTwiceToTrace) {
  const QString sheetFont = QString::fromUtf8(kDefaultPrintFont);
  for (const ModelCase& c : modelCases()) {
    for (Paper paper : {Paper::B5, Paper::A4}) {
      SCOPED_TRACE(std::string(c.name) + " on " + paperName(paper).toStdString());
      const double s = paperScale(paper);
      const std::vector<Document> documents = runJobWith(modelSettings(c.band->templateIndex, paper, c.file));
      const size_t squarePages = c.continued.empty() ? 1 : 2;
      ASSERT_EQ(documents.at(0).pages.size(), 2 + squarePages);
      const std::vector<TextOp> texts = modelTextsOf(documents[0].pages[1]);
      ASSERT_EQ(texts.size(), 3 * c.models.size());
      // The answers still print on the reading test after the models.
      EXPECT_EQ(answerLinesOf(documents[0].pages[1 + squarePages], s).size(), 10u);
      if (!c.continued.empty()) {
        // The same squares again, the rest of the kanji from the first column on.
        const Page& more = documents[0].pages[2];
        EXPECT_EQ(more.ops.size() - modelTextsOf(more).size(),
                  documents[0].pages[1].ops.size() - texts.size());
        const std::vector<TextOp> moreTexts = modelTextsOf(more);
        ASSERT_EQ(moreTexts.size(), 3 * c.continued.size());
        for (size_t r = 0; r < c.continued.size(); ++r)
          EXPECT_EQ(moreTexts[3 * r].text, QString::fromUtf16(c.continued[r]));
        EXPECT_EQ(moreTexts[0].y, texts[0].y);
      }

      for (size_t r = 0; r < c.models.size(); ++r) {
        const QString kanji = QString::fromUtf16(c.models[r]);
        const double y1 = c.band->y1 + c.band->pitch * double(r), y2 = c.band->y2 + c.band->pitch * double(r);
        const double side = y2 - y1;
        const double em = 0.8 * side;
        for (size_t j = 0; j < 3; ++j) {
          SCOPED_TRACE("column " + std::to_string(r) + " square " + std::to_string(j));
          const TextOp& t = texts[3 * r + j];
          EXPECT_EQ(t.text, kanji);
          const double centreX = (c.band->edges[j] + c.band->edges[j + 1]) / 2;
          // The stroke-order font's glyphs move down or up the column to sit
          // in the middle of their squares.
          const bool strokeOrder = j == 0 && strokeOrderFontHas(char32_t(kanji.toUcs4()[0]));
          EXPECT_NEAR(t.x, (centreX - em / 2) * s, strokeOrder ? 0.25 * em * s : 1e-9);
          EXPECT_NEAR(t.y, ((y1 + y2) / 2 - em / 2) * s, 1e-9);
          EXPECT_NEAR(t.font.sizePt * 25.4 / 72, em * s, 1e-9);
          if (j == 0) {
            EXPECT_EQ(t.color, kBlack);
            EXPECT_EQ(t.font.name, strokeOrder ? strokeOrderFontName() : sheetFont);
          } else {
            EXPECT_EQ(t.color, kTracingGrey);
            EXPECT_EQ(t.font.name, sheetFont);
          }
        }
      }
    }
  }
}

TEST(PracticeModelsTest, AShortFileOrModelsWithoutTheSheetAddNothingAndNeverFail) {
  PrintJobInput shortFile = modelSettings(0, Paper::B5, test::numberedLines(13));
  shortFile.request.answers = AnswerOption::None;
  const std::vector<Document> documents = runJobWith(shortFile);
  EXPECT_TRUE(modelTextsOf(documents.at(0).pages.at(1)).empty());

  PrintJobInput noSheet = modelSettings(3, Paper::B5, test::sampleExerciseBytes());
  noSheet.request.practiceSquares = false;
  noSheet.request.guideLines = false;
  // Template 3's grid stays on a test sheet: it never shows the answers.
  const std::vector<Document> worksheet = runJobWith(noSheet);
  EXPECT_EQ(test::findText(worksheet.at(0).pages.at(0), QStringLiteral("漢")), nullptr);
}

TEST(PracticeModelsTest, ASetWithNoKanjiToModelSaysSo) {
  const QByteArray file = exerciseFile(kWritingQuestions, {u"a", u"い", u"う", u"え", u"お", u"か", u"き", u"く", u"け", u"こ"});
  PrintJobInput job = modelSettings(0, Paper::B5, file);
  std::vector<Document> documents;
  const ComposedSheets asked = test::recordJob(job, &documents);
  ASSERT_TRUE(asked.ok);
  ASSERT_EQ(asked.findings.size(), 1u);
  EXPECT_EQ(asked.findings[0].kind, Finding::NoModels);
  EXPECT_EQ(asked.findings[0].message, QStringLiteral("問題にも答えにも手本にする漢字がありません"));

  job.request.models = false;
  EXPECT_TRUE(test::recordJob(job, &documents).findings.empty());
}

// The stroke-order font draws the first square when it has the kanji; a
// kanji it lacks prints in the sheet's font, still black.
TEST(PracticeModelsTest, StrokeOrderFontWhenInstalledAndItHasTheKanji) {
  if (!isFamilyInstalled(QString::fromLatin1(kStrokeOrderFamily)))
    GTEST_SKIP() << "KanjiStrokeOrders (fonts-kanjistrokeorders) is not installed";
  EXPECT_TRUE(strokeOrderFontHas(U'山'));
  EXPECT_FALSE(strokeOrderFontHas(U'彅'));  // in code page 932, not in the font
  EXPECT_FALSE(strokeOrderShiftDown(U'彅'));
  // Its glyphs hang about a sixth of an em low in their squares.
  EXPECT_NEAR(strokeOrderShiftDown(U'山').value_or(0), -0.17, 0.03);

  const QByteArray file = exerciseFile(kWritingQuestions, {u"山", u"彅", u"", u"", u"", u"", u"", u"", u"", u""});
  const std::vector<Document> documents = runJobWith(modelSettings(0, Paper::B5, file));
  const std::vector<TextOp> texts = modelTextsOf(documents.at(0).pages.at(1));
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0].font.name, strokeOrderFontName());
  EXPECT_EQ(texts[3].font.name, QString::fromUtf8(kDefaultPrintFont));
  EXPECT_EQ(texts[3].color, kBlack);
}

TEST(PracticeModelsTest, TheSheetsFontSizeAndColourStandAfterTheModels) {
  PrintSurface surface;
  surface.FontName = QStringLiteral("@IPAexMincho");
  surface.ForeColor = rgb(0, 0, 128);
  surface.FontSize = 11;
  Sheet sheet(surface, Paper::B5, nullptr);
  const PracticeAids aids{false, {QStringLiteral("山"), QStringLiteral("川")}};
  sheet.setPracticeAids(&aids);
  DrawPracticeSquaresStd(sheet);
  EXPECT_EQ(surface.FontName, QStringLiteral("@IPAexMincho"));
  EXPECT_EQ(surface.ForeColor, rgb(0, 0, 128));
  EXPECT_EQ(surface.FontSize, 11);
}

TEST(KanjiToPractiseTest, TakesSideLinedAndAnsweredKanjiOnceQuestionByQuestion) {
  QStringList lines;
  for (int n = 1; n <= 13; ++n) lines << QStringLiteral("見出し問題%1").arg(n);  // unmarked: never taken
  lines[4] = QStringLiteral("［＃傍線］駅［＃傍線終わり］の前《まえ》で");  // question 2
  lines << QStringLiteral("学校") << QStringLiteral("こう") << QStringLiteral("校舎") << QStringLiteral("𠮟る")
        << QStringLiteral("﨑") << QStringLiteral("時々") << QStringLiteral("｜ひ《火》");
  EXPECT_EQ(kanjiToPractise(lines), (QStringList{"学", "校", "駅", "舎", "𠮟", "﨑", "時"}));
  lines << QStringList(10, QStringLiteral("川"));  // lines 21..30: only up to 23 are answers
  EXPECT_EQ(kanjiToPractise(lines).size(), 8);
}

}  // namespace
}  // namespace quillet
