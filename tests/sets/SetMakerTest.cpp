// Sets made from chosen kanji, on a table of grades and kanji: every chosen
// kanji used, none above the grade, no excluded word, the mix of reading and
// writing items, the same set for the same seed, and a kanji with no words.

#include "data/GradeTable.h"
#include "layouts/TextMarks.h"
#include "sets/DrillWords.h"
#include "sets/SetMaker.h"
#include "support/Dictionaries.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

using namespace quillet;

void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

class SetMaker : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_ = test::missingDictionaryPackages(test::NeedsEdict::Yes);
    if (!missing_.empty()) return;
    QString error;
    auto edict = std::make_unique<Edict>();
    if (!edict->load(edictPath(), &error)) {
      loadError_ = error.toStdString();
      return;
    }
    sources_ = ReadingSources::open(&error).release();
    if (!sources_) {
      loadError_ = error.toStdString();
      return;
    }
    edict_ = edict.release();
    words_ = new DrillWordSource(*edict_, *sources_);
  }
  static void TearDownTestSuite() {
    delete words_;
    delete sources_;
    delete edict_;
    words_ = nullptr;
    sources_ = nullptr;
    edict_ = nullptr;
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_;
    ASSERT_NE(words_, nullptr) << "the installed dictionaries do not load: " << loadError_;
  }

  // The word an item drills, put back together: the question without its
  // marks, with the reading in 〔〕 replaced by the answer.
  static QString drilledWord(const QStringList& lines, int item) {
    const QString question = lines[2 + item];
    const QString answer = lines[12 + item];
    if (question.contains(u'〔'))
      return QString(question).replace(QRegularExpression(QStringLiteral("〔.*〕")), answer);
    return parseTextMarks(question).text;
  }

  // Whether EDICT has the word as a common entry that the maker may use.
  static bool isSuitableCommonWord(const QString& word, int grade) {
    for (const EdictEntry& entry : edict_->commonEntries())
      if (entry.word == word && !whyUnsuitable(entry, grade)) return true;
    return false;
  }

  static inline Edict* edict_ = nullptr;
  static inline ReadingSources* sources_ = nullptr;
  static inline DrillWordSource* words_ = nullptr;
  static inline std::string missing_;
  static inline std::string loadError_;
};

}  // namespace

TEST_F(SetMaker, UsesEveryChosenKanjiAndNothingAboveTheGradeInTheMixAskedFor) {
  struct Case {
    int grade;
    QString kanji;
    int reading;
  };
  const Case cases[] = {
      {1, QStringLiteral("山森"), 5},
      {2, QStringLiteral("春夏秋冬"), 10},
      {3, QStringLiteral("駅橋湖旅荷"), 5},
      {3, QStringLiteral("駅、橋 湖"), 0},  // separators between the kanji
      {4, QStringLiteral("愛案以衣位印英栄塩億"), 3},
      {5, QStringLiteral("桜"), 7},
      {6, QStringLiteral("宇宙"), 5},
      // More kanji than items: words that hold two of them.
      {3, QStringLiteral("運動会写真旅行荷物医者"), 5},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.grade) + " " + c.kanji.toStdString();
    const MadeSet made = makeSet({c.grade, c.kanji, c.reading, 7}, *words_);
    ASSERT_EQ(made.lines.size(), 23) << what << ": " << made.error.toStdString();
    // Every kanji is used but 億, which has no word: a number with a counter
    // decides its reading, so no reading is sure. The maker says so.
    const QString notes = made.notes.join(u'\n');
    QString all;  // the text as printed, without the marks
    for (const QString& line : made.lines) all += parseTextMarks(line).text + u'\n';
    for (const QChar k : c.kanji) {
      if (!isKanji(k.unicode())) continue;
      const bool hasNoWord = k == u'億';
      EXPECT_EQ(all.contains(k), !hasNoWord) << what << ": " << QString(k).toStdString();
      EXPECT_EQ(notes.contains(QStringLiteral("「%1」を使う、問題にできる言葉が辞書にありません").arg(k)), hasNoWord)
          << what << ": " << QString(k).toStdString() << "\n" << notes.toStdString();
    }
    for (const uint ch : all.toUcs4()) EXPECT_FALSE(isUnlearned(ch, c.grade)) << what << ": " << QString::fromUcs4(reinterpret_cast<const char32_t*>(&ch), 1).toStdString();
    int readingItems = 0;
    QStringList words;
    for (int item = 1; item <= 10; ++item) {
      const QString question = made.lines[2 + item];
      const QString answer = made.lines[12 + item];
      const bool reading = question.contains(QStringLiteral("［＃傍線］"));
      readingItems += reading;
      EXPECT_NE(reading, question.contains(u'〔')) << what << ": " << question.toStdString();
      // A reading item answers in kana, a writing item in kanji.
      for (const QChar a : answer) EXPECT_EQ(isKanji(a.unicode()) || a == u'々', !reading) << what << ": " << answer.toStdString();
      const QString word = drilledWord(made.lines, item);
      EXPECT_TRUE(isSuitableCommonWord(word, c.grade)) << what << ": " << word.toStdString();
      EXPECT_FALSE(words.contains(word)) << what << ": " << word.toStdString() << " twice";
      words << word;
    }
    EXPECT_EQ(readingItems, c.reading) << what;
    // The reading items come first, under the one instruction.
    for (int item = 1; item <= 10; ++item)
      EXPECT_EQ(made.lines[2 + item].contains(QStringLiteral("［＃傍線］")), item <= c.reading) << what;
  }
}

TEST_F(SetMaker, TheSameSeedGivesTheSameSetAndAnotherSeedAnother) {
  const SetRequest request{3, QStringLiteral("駅橋湖"), 5, 12345};
  const MadeSet first = makeSet(request, *words_);
  EXPECT_EQ(makeSet(request, *words_).lines, first.lines);
  SetRequest other = request;
  other.seed = 12346;
  EXPECT_NE(makeSet(other, *words_).lines, first.lines);
}

TEST_F(SetMaker, AKanjiWithTooFewWordsGetsThoseThereAreAndTheTeacherIsTold) {
  // 茨 and 栃 stand in EDICT's common words only in place names; 湖 has a few.
  const MadeSet made = makeSet({4, QStringLiteral("茨栃湖"), 5, 1}, *words_);
  ASSERT_EQ(made.lines.size(), 23) << made.error.toStdString();
  const QString notes = made.notes.join(u'\n');
  EXPECT_TRUE(notes.contains(QStringLiteral("「茨」を使う、問題にできる言葉が辞書にありません"))) << notes.toStdString();
  EXPECT_TRUE(notes.contains(QStringLiteral("「栃」"))) << notes.toStdString();
  EXPECT_TRUE(made.lines.join(u'\n').contains(u'湖'));
  for (const QString& line : made.lines)
    for (const uint ch : parseTextMarks(line).text.toUcs4()) EXPECT_FALSE(isUnlearned(ch, 4)) << line.toStdString();

  // Only a kanji without words: the set is made of the grade's other kanji.
  const MadeSet filled = makeSet({4, QStringLiteral("媛"), 5, 1}, *words_);
  ASSERT_EQ(filled.lines.size(), 23) << filled.error.toStdString();
  EXPECT_TRUE(filled.notes.join(u'\n').contains(QStringLiteral("10 問は、選んだ漢字のほかの 4 年の漢字の言葉です")))
      << filled.notes.join(u'\n').toStdString();
}

TEST_F(SetMaker, RefusesKanjiItCannotUseWithAMessageNamingThem) {
  struct Case {
    int grade;
    QString kanji;
    QString message;
  };
  const Case cases[] = {
      {2, QStringLiteral("山駅"), QStringLiteral("「駅」は 3 年の漢字です")},
      {6, QStringLiteral("鬱"), QStringLiteral("「鬱」は小学校では習わない漢字です")},
      {3, QStringLiteral("駅a"), QStringLiteral("「a」は漢字ではありません")},
      {3, QStringLiteral("、 "), QStringLiteral("漢字が選ばれていません")},
      // Twenty kanji cannot all go into ten items.
      {1, QStringLiteral("一右雨円王音下火花貝玉九休金空月犬見五口"), QStringLiteral("10 問に入りません")},
  };
  for (const Case& c : cases) {
    const MadeSet made = makeSet({c.grade, c.kanji, 5, 1}, *words_);
    EXPECT_TRUE(made.lines.isEmpty()) << c.kanji.toStdString();
    EXPECT_TRUE(made.error.contains(c.message)) << c.kanji.toStdString() << ": " << made.error.toStdString();
  }
}

TEST(DrillWords, LeavesOutTaggedStopListedMisshapenAndUnlearnedWords) {
  struct Case {
    const char* line;
    int grade;
    std::optional<Unsuitable> expected;
  };
  const Case cases[] = {
      {"駅 [えき] /(n) (1) railway station/(P)/", 3, std::nullopt},
      {"短い [みじかい] /(adj-i) (1) short/(P)/", 3, std::nullopt},
      {"お茶 [おちゃ] /(n) tea/(P)/", 2, std::nullopt},
      {"駅 [えき] /(n) (1) railway station/(P)/", 2, Unsuitable::AboveGrade},
      {"糞 [くそ] /(n,int) (X) shit/(P)/", 6, Unsuitable::Tagged},
      {"土人 [どじん] /(n) (derog) native/(P)/", 6, Unsuitable::Tagged},
      {"先公 [せんこう] /(n) (sl) teacher/(P)/", 6, Unsuitable::Tagged},
      {"白人 [はくじん] /(n) (sens) white person/(P)/", 6, Unsuitable::Tagged},
      {"事 [こと] /(n) (uk) thing/(P)/", 6, Unsuitable::Tagged},
      {"殺人 [さつじん] /(n) murder/(P)/", 6, Unsuitable::StopListed},
      {"茨の道 [いばらのみち] /(exp,n) thorny path/(P)/", 6, Unsuitable::Shape},
      {"取り消し [とりけし] /(n) cancellation/(P)/", 6, Unsuitable::Shape},  // kana inside the kanji
      {"ガス代 [ガスだい] /(n) gas bill/(P)/", 6, Unsuitable::Shape},
      {"国際連合会議 [こくさいれんごうかいぎ] /(n) UN meeting/(P)/", 6, Unsuitable::Shape},
  };
  for (const Case& c : cases) {
    EdictEntry entry;
    bool common = false;
    ASSERT_TRUE(Edict::parseLine(QString::fromUtf8(c.line), &entry, &common)) << c.line;
    EXPECT_TRUE(common) << c.line;
    EXPECT_EQ(whyUnsuitable(entry, c.grade), c.expected) << c.line;
  }
}

TEST(DrillWords, SplitsAWordIntoKanaAndKanjiWithTheReadingOfTheKanji) {
  EXPECT_EQ(drillWordOf(QStringLiteral("短い"), QStringLiteral("みじかい")),
            (DrillWord{QStringLiteral("短い"), {}, QStringLiteral("短"), QStringLiteral("い"), QStringLiteral("みじか")}));
  EXPECT_EQ(drillWordOf(QStringLiteral("お茶"), QStringLiteral("おちゃ"))->kanjiReading, QStringLiteral("ちゃ"));
  EXPECT_EQ(drillWordOf(QStringLiteral("人々"), QStringLiteral("ひとびと"))->kanji, QStringLiteral("人々"));
  EXPECT_FALSE(drillWordOf(QStringLiteral("短い"), QStringLiteral("みじかく")));  // the kana do not match
  EXPECT_FALSE(drillWordOf(QStringLiteral("々"), QStringLiteral("ど")));
}

TEST(SetHeader, HoldsNoKanjiAboveTheGrade) {
  for (int grade = 1; grade <= 6; ++grade)
    for (const int reading : {0, 5, 10})
      for (const QString& line : madeSetHeader(grade, reading))
        for (const uint ch : line.toUcs4()) EXPECT_FALSE(isUnlearned(ch, grade)) << grade << ": " << line.toStdString();
  EXPECT_EQ(madeSetHeader(3, 10),
            (QStringList{QStringLiteral("漢字テスト"), QStringLiteral("三年　　月　　日"),
                         QStringLiteral("──の漢字の読みを書きましょう。")}));
  EXPECT_EQ(madeSetHeader(1, 0)[2], QStringLiteral("〔　〕にかん字をかきましょう。"));
}
