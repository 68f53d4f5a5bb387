// The term test on a table of set counts × grade bands × papers × variants,
// checked on the recorded pages: the test, its answer key and its answer
// list each show every item 1…N exactly once, with its number; every box
// and text stays on the paper; the points add up to 100; and no glyph
// collides with another or with a printed line.

#include "job/ComposeTermTest.h"

#include "layouts/TermTestSheet.h"
#include "layouts/TextMarks.h"
#include "support/GlyphCollisions.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <map>

#include <gtest/gtest.h>

using namespace quillet;
using namespace quillet::test;

namespace {

Exercise example(const char* name) {
  const QString path = QStringLiteral(QUILLET_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
  return Exercise::fromBytes(readAll(path), path);
}

struct Case {
  const char* name;
  std::vector<const char*> files;  // the first decides the band
  std::vector<QList<int>> items;   // per file; empty: the whole set
  int count;
  Paper paper;
  int variants;
};

std::vector<ChosenSet> setsOf(const Case& c) {
  std::vector<ChosenSet> sets;
  for (size_t i = 0; i < c.files.size(); ++i)
    sets.push_back({example(c.files[i]), i < c.items.size() ? c.items[i] : QList<int>{}});
  return sets;
}

std::vector<TermTestItem> itemsOf(const Case& c) {
  QString error;
  return *gatherTermTestItems(setsOf(c), &error);
}

bool onPaper(const QRectF& area, Paper paper) {
  const QSizeF size = paperSizeMm(paper);
  return area.left() >= 0 && area.top() >= 0 && area.right() <= size.width() && area.bottom() <= size.height();
}

QRectF extentOf(const TextOp& op) {
  const double em = op.font.sizePt * kPointToMm;
  return QRectF(op.x, op.y, em * std::max<qsizetype>(1, op.text.toUcs4().size()), em);
}

// Every item's texts on a group of pages (the test's two sides, or the key's,
// or the answer list): the number, the texts it carries as its line, in red
// or not, and the points it shows.
struct ItemTexts {
  int numbers = 0;
  QString black;  // its question (or, on the list, its answer), joined
  QString red;    // its answer on the key, joined
  int lineTexts = 0;
};

// A number as printed, one digit full-width ("７") or more half-width ("12").
bool numberIn(const QString& text, int* number) {
  bool ok = false;
  *number = text.normalized(QString::NormalizationForm_KC).toInt(&ok);
  return ok;
}

std::map<int, ItemTexts> itemTexts(const std::vector<const Page*>& pages, int count, std::vector<int>* points) {
  std::map<int, ItemTexts> found;
  static const QRegularExpression pointsText(QStringLiteral("^(\\d+)(点|てん)$"));
  for (const Page* page : pages)
    for (const TextOp& op : textsOf(*page)) {
      int number = 0;
      if (numberIn(op.text, &number) && op.line == 0 && number >= 1 && number <= count) ++found[number].numbers;
      if (op.line > kTermTestLineBase) {
        ItemTexts& texts = found[op.line - kTermTestLineBase];
        (op.color == kRed ? texts.red : texts.black) += op.text;
        ++texts.lineTexts;
      }
      const QRegularExpressionMatch match = pointsText.match(op.text.normalized(QString::NormalizationForm_KC));
      if (match.hasMatch() && points) points->push_back(match.captured(1).toInt());
    }
  return found;
}

void expectOnPaperWithoutCollisions(const Page& page, Paper paper) {
  for (const LineOp& line : linesOf(page))
    EXPECT_TRUE(onPaper(QRectF(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2)).normalized(), paper))
        << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2;
  for (const TextOp& text : textsOf(page))
    EXPECT_TRUE(onPaper(extentOf(text), paper)) << text.text.toStdString();
  EXPECT_EQ(collisions(page).join(QStringLiteral("、")).toStdString(), "");
}

// The item's answer box: a box across its number's column, after its question.
bool hasBoxAcross(const Page& page, const TextOp& number, const TextOp& question) {
  const double middle = number.y + number.font.sizePt * kPointToMm / 2;
  for (const LineOp& line : linesOf(page))
    if (line.box && std::min(line.y1, line.y2) < middle && std::max(line.y1, line.y2) > middle &&
        std::min(line.x1, line.x2) > question.x)
      return true;
  return false;
}

const Case kCases[] = {
    {"two sets, middle band, A4", {"grade3-kanji.dat", "grade5-kanji.dat"}, {}, 20, Paper::A4, 1},
    {"three sets, standard band, B4, two variants",
     {"grade5-kanji.dat", "grade3-kanji.dat", "grade2-writing.dat"}, {}, 30, Paper::B4, 2},
    {"five sets, middle band, B4", {"grade3-kanji.dat", "grade5-kanji.dat", "grade2-writing.dat", "grade1-kanji.dat", "grade3-kanji.dat"},
     {}, 50, Paper::B4, 1},
    {"five sets, standard band, A4, three variants",
     {"grade5-kanji.dat", "grade3-kanji.dat", "grade2-writing.dat", "grade1-kanji.dat", "grade5-kanji.dat"}, {}, 50, Paper::A4, 3},
    {"chosen items, low band, A4, two variants", {"grade1-kanji.dat", "grade2-writing.dat", "grade1-kanji.dat"},
     {{}, {}, {1, 2, 3, 4, 5}}, 25, Paper::A4, 2},
    {"chosen items, low band, A3", {"grade2-writing.dat", "grade1-kanji.dat", "grade2-writing.dat"},
     {{1, 2, 3, 4, 5, 6, 7}, {}, {8, 9, 10, 1, 2, 3, 4, 5}}, 25, Paper::A3, 1},
};

TEST(TermTest, EveryItemOnceWithItsNumberBoxAndPointsOnTheTestKeyAndList) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TermTestRequest request;
    request.print.paper = c.paper;
    request.variants = c.variants;
    request.passMark = 80;
    const ComposedSheets sheets = composeTermTest(setsOf(c), request);
    ASSERT_TRUE(sheets.ok) << sheets.message.toStdString();
    for (const Finding& finding : sheets.findings) ADD_FAILURE() << finding.message.toStdString();
    ASSERT_EQ(sheets.documents.size(), 2u);
    ASSERT_EQ(int(sheets.documents[0].pages.size()), 2 * c.variants);
    ASSERT_EQ(int(sheets.documents[1].pages.size()), 3 * c.variants);
    for (const Document& document : sheets.documents) {
      EXPECT_EQ(document.paper, c.paper);
      for (const Page& page : document.pages) expectOnPaperWithoutCollisions(page, c.paper);
    }
    const std::vector<TermTestItem> items = itemsOf(c);
    ASSERT_EQ(int(items.size()), c.count);
    for (int v = 0; v < c.variants; ++v) {
      SCOPED_TRACE("variant " + std::to_string(v));
      const std::vector<int> order = termTestVariantOrder(c.count, v, request);
      const auto& test = sheets.documents[0].pages;
      const auto& answers = sheets.documents[1].pages;
      std::vector<int> points;
      const auto onTest = itemTexts({&test[size_t(2 * v)], &test[size_t(2 * v + 1)]}, c.count, &points);
      const auto onKey = itemTexts({&answers[size_t(3 * v)], &answers[size_t(3 * v + 1)]}, c.count, nullptr);
      const auto onList = itemTexts({&answers[size_t(3 * v + 2)]}, c.count, nullptr);
      EXPECT_EQ(int(points.size()), c.count);
      EXPECT_EQ(std::accumulate(points.begin(), points.end(), 0), 100);
      EXPECT_TRUE(std::is_sorted(points.rbegin(), points.rend()));
      for (int n = 1; n <= c.count; ++n) {
        SCOPED_TRACE("item " + std::to_string(n));
        const TermTestItem& item = items[size_t(order[size_t(n - 1)])];
        const QString question = parseTextMarks(item.question).text;
        const QString answer = parseTextMarks(item.answer).text.remove(QRegularExpression(QStringLiteral("[ぁ-ゖ]")));
        ASSERT_EQ(onTest.count(n), 1u);
        EXPECT_EQ(onTest.at(n).numbers, 1);
        EXPECT_EQ(onTest.at(n).black, question);
        EXPECT_EQ(onTest.at(n).red, QString());
        EXPECT_EQ(onKey.at(n).numbers, 1);
        EXPECT_EQ(onKey.at(n).black, question);
        // The key shows the answer in red: its kanji in their squares, or a
        // reading whole in its box (the okurigana print outside in black).
        const QString reading = parseTextMarks(item.answer).text;
        EXPECT_TRUE(onKey.at(n).red == answer || onKey.at(n).red == reading) << onKey.at(n).red.toStdString();
        EXPECT_EQ(onList.at(n).numbers, 1);
        EXPECT_EQ(onList.at(n).black, reading);
      }
      // Each item has its answer box across its column, after its question.
      for (const int side : {0, 1}) {
        const Page& page = test[size_t(2 * v + side)];
        std::map<int, const TextOp*> numbers, questions;
        const std::vector<TextOp> texts = textsOf(page);
        for (const TextOp& op : texts) {
          int n = 0;
          if (numberIn(op.text, &n) && op.line == 0 && n >= 1 && n <= c.count) numbers[n] = &op;
        }
        for (const DrawOp& op : page.ops)
          if (const auto* text = std::get_if<TextOp>(&op); text && text->line > kTermTestLineBase)
            questions[text->line - kTermTestLineBase] = text;
        for (const auto& [n, number] : numbers) {
          ASSERT_TRUE(questions.count(n)) << n;
          EXPECT_TRUE(hasBoxAcross(page, *number, *questions[n])) << "item " << n;
        }
      }
    }
  }
}

TEST(TermTest, VariantsHoldTheSameItemsInOtherOrdersLabelled) {
  TermTestRequest request;
  request.variants = 2;
  const Case& c = kCases[1];
  const std::vector<int> a = termTestVariantOrder(30, 0, request), b = termTestVariantOrder(30, 1, request);
  EXPECT_NE(a, b);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), b.begin()));
  request.print.paper = c.paper;
  const ComposedSheets sheets = composeTermTest(setsOf(c), request);
  ASSERT_TRUE(sheets.ok);
  EXPECT_TRUE(findText(sheets.documents[0].pages[0], QStringLiteral("Ａ　おもて")));
  EXPECT_TRUE(findText(sheets.documents[0].pages[3], QStringLiteral("Ｂ　うら")));
  // Without variants or a seed the items keep the order given.
  TermTestRequest plain;
  const std::vector<int> given = termTestVariantOrder(30, 0, plain);
  for (int k = 0; k < 30; ++k) EXPECT_EQ(given[size_t(k)], k);
}

TEST(TermTest, ScoreBoxAndPassMarkInTheBandsWords) {
  struct Band {
    const char* first;
    const char* name;
    const char* pass;
  };
  const Band bands[] = {{"grade1-kanji.dat", "なまえ", "ごうかく　70てん"},
                        {"grade3-kanji.dat", "名まえ", "合格　70点"},
                        {"grade5-kanji.dat", "名前", "合格　70点"}};
  for (const Band& band : bands) {
    SCOPED_TRACE(band.first);
    TermTestRequest request;
    request.passMark = 70;
    const ComposedSheets sheets =
        composeTermTest({{example(band.first), {}}, {example("grade2-writing.dat"), {}}}, request);
    ASSERT_TRUE(sheets.ok) << sheets.message.toStdString();
    const Page& front = sheets.documents[0].pages[0];
    const Page& back = sheets.documents[0].pages[1];
    EXPECT_TRUE(findText(front, QStringLiteral("　　点／100点")));
    EXPECT_FALSE(findText(back, QStringLiteral("　　点／100点")));
    EXPECT_TRUE(findText(front, QString::fromUtf8(band.name)));
    EXPECT_TRUE(findText(back, QString::fromUtf8(band.name)));
    EXPECT_TRUE(findText(front, QString::fromUtf8(band.pass)));
    EXPECT_TRUE(findText(front, QStringLiteral("まとめテスト")));
  }
}

TEST(TermTest, RefusedWithAMessage) {
  TermTestRequest request;
  request.variants = 6;
  std::vector<ChosenSet> sets{{example("grade3-kanji.dat"), {}}, {example("grade5-kanji.dat"), {}}};
  EXPECT_EQ(composeTermTest(sets, request).message.toStdString(), "まとめテストの種類の数は 1〜5 です。");
  request.variants = 1;
  request.passMark = 101;
  EXPECT_EQ(composeTermTest(sets, request).message.toStdString(), "合格点は 1〜100 点です。");
  request.passMark.reset();
  sets.pop_back();
  const ComposedSheets one = composeTermTest(sets, request);
  EXPECT_FALSE(one.ok);
  EXPECT_TRUE(one.documents.empty());
  EXPECT_EQ(one.message.toStdString(), "まとめテストは 2〜5 個のデータから作ります（1 個が選ばれています）。");
}

}  // namespace
