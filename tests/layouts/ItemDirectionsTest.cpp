// The extra sheets turn each item round by its kind: a writing item's kanji
// are printed and its reading asked, a reading item's reading is printed and
// its kanji asked (reading test), or its marked word shown (reading/writing
// sheet). Checked on the recorded pages for sets of each kind and each band.

#include "layouts/ExtraSheetTest.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using namespace sheettest;

// Reading items side-line a word of 1 or 2 kanji and answer in kana;
// writing items give the reading in brackets and answer in kanji.
const char* const kWords[] = {"駅", "写真", "旅行", "橋", "荷物", "都会", "電柱", "短", "湖", "昔"};
const char* const kReadings[] = {"えき", "しゃしん", "りょこう", "はし", "にもつ",
                                 "とかい", "でんちゅう", "みじか", "みずうみ", "むかし"};
const char* const kKanji[] = {"春", "夏", "秋", "冬", "風", "雪", "新", "西", "道", "春風"};

enum class Set { AllReading, AllWriting, Mixed };

bool isReading(Set set, int k) { return set == Set::AllReading || (set == Set::Mixed && k % 2 == 0); }

QByteArray setBytes(Set set) {
  QStringList lines{QStringLiteral("テスト"), QStringLiteral("月日"), QStringLiteral("書きましょう。")};
  for (int k = 0; k < 10; ++k)
    lines << (isReading(set, k) ? QStringLiteral("［＃傍線］%1［＃傍線終わり］を見る。").arg(QString::fromUtf8(kWords[k]))
                                : QStringLiteral("（はる）が来る。"));
  for (int k = 0; k < 10; ++k) lines << QString::fromUtf8(isReading(set, k) ? kReadings[k] : kKanji[k]);
  return lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

struct BandCase {
  const char* band;
  int templateIndex;
  const char* readingTitle;  // title and instruction of each kind of set
  const char* readingInstruction;
  const char* writingTitle;
  const char* writingInstruction;
  const char* mixedTitle;
  const char* mixedInstruction;
};

const BandCase kBands[] = {
    {"Std", 6, "漢字の読みテスト", "▽漢字の読みを書きましょう", "漢字の書きテスト", "▽読みを漢字で書きましょう",
     "読み書きテスト", "▽読みと漢字を書きましょう"},
    {"Mid", 4, "漢字の読みテスト", "▽漢字の読みを書きましょう", "漢字の書きテスト", "▽読みを漢字で書きましょう",
     "読み書きテスト", "▽読みと漢字を書きましょう"},
    {"Low", 2, "かんじのよみテスト", "かんじの　よみを　かきましょう", "かんじのかきテスト",
     "よみを　かんじで　かきましょう", "よみかきテスト", "よみと　かんじを　かきましょう"},
};

const Set kSets[] = {Set::AllReading, Set::AllWriting, Set::Mixed};

const char* setName(Set set) {
  switch (set) {
    case Set::AllReading: return "all reading";
    case Set::AllWriting: return "all writing";
    case Set::Mixed: return "mixed";
  }
  return "";
}

Page extraPage(int templateIndex, Paper paper, AnswerOption answers, Set set) {
  const std::vector<Document> documents = runJob(templateIndex, paper, answers, false, setBytes(set));
  if (documents.size() != 1 || documents[0].pages.size() != 2) throw std::logic_error("two pages expected");
  return documents[0].pages[1];
}

int kanjiCount(const char* word) { return int(QString::fromUtf8(word).size()); }

// A set of writing items keeps the reading test; reading items make it a
// writing test, a mix asks for both. Each column prints what the pupil reads
// (kanji of a writing item, reading of a reading item) and, below it, the
// plain reading box or one square per kanji to write.
TEST(ItemDirectionsTest, ReadingTestAsksEachItemTheOtherWayRound) {
  for (const BandCase& band : kBands) {
    for (Set set : kSets) {
      for (Paper paper : {Paper::B5, Paper::A4, Paper::B6}) {
        SCOPED_TRACE(std::string(band.band) + " " + setName(set) + " " + paperName(paper).toStdString());
        const double s = paperScale(paper);
        const Page page = extraPage(band.templateIndex, paper, AnswerOption::ReadingTest, set);
        const std::vector<TextOp> texts = textsOf(page);
        ASSERT_GE(texts.size(), 2u);
        const char* title = set == Set::AllWriting ? band.readingTitle
                            : set == Set::AllReading ? band.writingTitle
                                                     : band.mixedTitle;
        const char* instruction = set == Set::AllWriting ? band.readingInstruction
                                  : set == Set::AllReading ? band.writingInstruction
                                                           : band.mixedInstruction;
        EXPECT_EQ(texts[0].text, QString::fromUtf8(title));
        EXPECT_EQ(texts[1].text, QString::fromUtf8(instruction));
        EXPECT_NEAR(texts[1].x, 18 * s, kTolerance);
        EXPECT_NEAR(texts[1].y, 26 * s, kTolerance);
        // Each stays in the title cell (x 15..79), as the reading test's own do.
        for (const TextOp& t : {texts[0], texts[1]})
          EXPECT_LE(t.x + t.text.size() * lineHeightMm(t.font.sizePt), 79 * s + (band.band[0] == 'L' ? 3 * s : 0));

        const std::vector<TextOp> entries = answerLinesOf(page, s);
        ASSERT_EQ(entries.size(), 10u);
        std::vector<LineOp> boxes = boxesOf(page);
        size_t next = 0;
        for (int k = 0; k < 10; ++k) {
          SCOPED_TRACE("k = " + std::to_string(k));
          const bool reading = isReading(set, k);
          EXPECT_EQ(entries[size_t(k)].text, QString::fromUtf8(reading ? kReadings[k] : kKanji[k]));
          EXPECT_NEAR(entries[size_t(k)].x, 21 * s, 1e-6);
          EXPECT_NEAR(entries[size_t(k)].y, (46 + 19.05 * k) * s, 1e-6);
          const int squares = reading ? kanjiCount(kWords[k]) : 1;
          for (int i = 0; i < squares; ++i, ++next) {
            ASSERT_LT(next, boxes.size());
            const LineOp& box = boxes[next];
            EXPECT_NEAR(box.y1, (42 + 19 * k) * s, kTolerance);
            EXPECT_NEAR(box.y2, (57 + 19 * k) * s, kTolerance);
            EXPECT_NEAR(box.x1, (reading ? 85 + 15 * i : 85) * s, kTolerance);
            EXPECT_NEAR(box.x2, (reading ? 100 + 15 * i : 160) * s, kTolerance);
            EXPECT_EQ(box.width, 3);
          }
        }
        EXPECT_EQ(next, boxes.size());
      }
    }
  }
}

// On the reading/writing sheet every column shows kanji: a writing item's
// answer, a reading item's side-lined word, where the answer stands; the
// sheet's own texts stay as they are.
TEST(ItemDirectionsTest, ReadWriteSheetShowsEachItemsKanji) {
  for (const BandCase& band : kBands) {
    for (Set set : kSets) {
      for (Paper paper : {Paper::B5, Paper::A5}) {
        SCOPED_TRACE(std::string(band.band) + " " + setName(set) + " " + paperName(paper).toStdString());
        const double s = paperScale(paper);
        const Page page = extraPage(band.templateIndex, paper, AnswerOption::ReadWrite, set);
        const Page writingPage = extraPage(band.templateIndex, paper, AnswerOption::ReadWrite, Set::AllWriting);
        const std::vector<TextOp> entries = answerLinesOf(page, s);
        ASSERT_EQ(entries.size(), 10u);
        for (int k = 0; k < 10; ++k) {
          SCOPED_TRACE("k = " + std::to_string(k));
          EXPECT_EQ(entries[size_t(k)].text, QString::fromUtf8(isReading(set, k) ? kWords[k] : kKanji[k]));
          EXPECT_TRUE(entries[size_t(k)].marks.empty());
          EXPECT_NEAR(entries[size_t(k)].x, 21 * s, 1e-6);
          EXPECT_NEAR(entries[size_t(k)].y, (46 + 19.05 * k) * s, 1e-6);
        }
        // Everything but the entries is the sheet of a writing set.
        const std::vector<TextOp> texts = textsOf(page), writingTexts = textsOf(writingPage);
        ASSERT_EQ(texts.size(), writingTexts.size());
        for (size_t i = 0; i + 10 < texts.size(); ++i) EXPECT_EQ(texts[i].text, writingTexts[i].text);
        EXPECT_EQ(linesOf(page).size(), linesOf(writingPage).size());
      }
    }
  }
}

// A reading item whose question marks no word shows the whole question, small
// enough to end before the closing bracket (x 60) and centred in its column.
TEST(ItemDirectionsTest, ReadWriteSheetShowsTheQuestionWhenNoWordIsMarked) {
  QStringList lines{QStringLiteral("テスト"), QStringLiteral("月日"), QStringLiteral("読みましょう。")};
  for (int k = 0; k < 10; ++k) lines << QStringLiteral("提案に賛成《さんせい》する人。");
  for (int k = 0; k < 10; ++k) lines << QStringLiteral("ていあん");
  for (Paper paper : kAllPapers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    const double s = paperScale(paper);
    const std::vector<Document> documents =
        runJob(6, paper, AnswerOption::ReadWrite, false, lines.join(QStringLiteral("\r\n")).toUtf8());
    const Page& page = documents.at(0).pages.at(1);
    std::vector<TextOp> questions;
    for (const TextOp& t : textsOf(page))
      if (t.text == QStringLiteral("提案に賛成する人。")) questions.push_back(t);
    ASSERT_EQ(questions.size(), 10u);
    for (int k = 0; k < 10; ++k) {
      const TextOp& q = questions[size_t(k)];
      const double band = lineHeightMm(q.font.sizePt);
      EXPECT_LT(q.font.sizePt, 27 * s);
      ASSERT_EQ(q.marks.size(), 1u);  // the ruby stays
      EXPECT_NEAR(q.x, 21 * s, 1e-6);
      EXPECT_LE(q.x + 9 * band, 60 * s + 1e-6);
      const double centre = (46 + 19.05 * k + lineHeightMm(27) / 2) * s;
      EXPECT_NEAR(q.y + band / 2, centre, 1e-6);
    }
  }
}

}  // namespace
}  // namespace quillet
