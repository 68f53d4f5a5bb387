// Ruby suggested for kanji a class has not learned: MeCab's reading of the
// word laid over its kanji with KANJIDIC2's readings, per kanji where they
// allow one way, over the whole word where they do not, and nothing where the
// two disagree or a number decides the reading.

#include "data/GradeTable.h"
#include "data/readings/RubySuggestions.h"
#include "support/Dictionaries.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quillet;

namespace {

class RubySuggestions : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_ = test::missingDictionaryPackages(test::NeedsEdict::No);
    if (!missing_.empty()) return;
    QString error;
    sources_ = ReadingSources::open(&error).release();
    if (!sources_) loadError_ = error.toStdString();
  }
  static void TearDownTestSuite() {
    delete sources_;
    sources_ = nullptr;
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_;
    ASSERT_NE(sources_, nullptr) << "the installed dictionaries do not load: " << loadError_;
  }

  // The text with the suggested ruby written in, for the kanji a class in
  // `grade` has not learned (grade 0: every kanji).
  static QString suggested(const QString& text, int grade) {
    const QList<uint> codePoints = text.toUcs4();
    auto wanted = [&](int i) { return grade == 0 ? isKanji(codePoints[i]) : isUnlearned(codePoints[i], grade); };
    std::vector<RubyPiece> pieces;
    for (const WordSuggestion& word : suggestReadings(*sources_, text, wanted))
      pieces.insert(pieces.end(), word.ruby.begin(), word.ruby.end());
    return withRubyMarks(text, pieces);
  }

  // Each text, every kanji wanted, comes out as expected.
  struct TextCase {
    const char16_t* text;
    const char16_t* expected;
  };
  static void expectSuggested(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases)
      EXPECT_EQ(suggested(QString::fromUtf16(c.text), 0), QString::fromUtf16(c.expected))
          << QString::fromUtf16(c.text).toStdString();
  }

  static inline ReadingSources* sources_ = nullptr;
  static inline std::string missing_;
  static inline std::string loadError_;
};

}  // namespace

TEST_F(RubySuggestions, SplitsAWordOverItsKanjiOrGroupsIt) {
  struct Case {
    const char16_t* text;
    int grade;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"駅の前で待つ。", 2, u"駅《えき》の前で待《ま》つ。"},
      {u"電話をかける。", 1, u"｜電《でん》｜話《わ》をかける。"},
      {u"学校に行く。", 0, u"｜学《がっ》｜校《こう》に行《い》く。"},  // 学 がく before a kanji: がっ
      {u"絵本を読む。", 0, u"｜絵《え》｜本《ほん》を読《よ》む。"},
      {u"本だなの絵本。", 0, u"本《ほん》だなの｜絵《え》｜本《ほん》。"},
      {u"電車に乗った。", 1, u"｜電《でん》車に乗《の》った。"},  // 車 is learned in grade 1
      {u"申し込みをする。", 0, u"申《もう》し込《こ》みをする。"},
      // Readings of the whole word, which no kanji has by itself: group ruby.
      {u"今日は晴れ。", 1, u"今日《きょう》は晴《は》れ。"},
      {u"大人になる。", 0, u"大人《おとな》になる。"},
      {u"人々が集まる。", 0, u"人々《ひとびと》が集《あつ》まる。"},
      // Kana only, and kanji the class knows: nothing to do.
      {u"あさがおがさいた。", 1, u"あさがおがさいた。"},
      {u"山に登る。", 3, u"山に登る。"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(suggested(QString::fromUtf16(c.text), c.grade), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text).toStdString();
}

TEST_F(RubySuggestions, SuggestNothingWhereANumberDecidesTheReading) {
  // 二十日 is はつか, 一日 ついたち or いちにち, 三本 さんぼん, 一日中 いちにちじゅう:
  // the dictionaries read the numbers and what follows them one by one.
  // Every kanji is wanted; only the words without numbers get ruby.
  expectSuggested({
      {u"二十日に会う。", u"二十日に会《あ》う。"},
      {u"一日中あそぶ。", u"一日中あそぶ。"},
      {u"えんぴつ三本。", u"えんぴつ三本。"},
      {u"一億円。", u"一億円。"},
      {u"十分にある。", u"十分にある。"},
  });
}

TEST_F(RubySuggestions, ReadNumbersWithTheirCountersWordsOfTheirOwnAndWordsInContext) {
  expectSuggested({
      {u"九時に起きる。", u"｜九《く》｜時《じ》に起《お》きる。"},
      {u"四時に帰る。", u"｜四《よ》｜時《じ》に帰《かえ》る。"},
      {u"五日間休む。", u"｜五日《いつか》｜間《かん》｜休《やす》む。"},
      {u"八日に会う。", u"八日《ようか》に会《あ》う。"},
      {u"八百屋で買う。", u"八百屋《やおや》で買《か》う。"},
      {u"角を右に曲がる。", u"角《かど》を右《みぎ》に曲《ま》がる。"},
      // A sentence of the word bank: its reading of the tested word, checked
      // by hand, comes before MeCab's (いちにん) and the number rule.
      {u"一人で　本を　よむ。", u"一人《ひとり》で　本《ほん》を　よむ。"},
      {u"七五三の　おいわい。", u"｜七《しち》｜五《ご》｜三《さん》の　おいわい。"},
      // Still nothing where the pair is read two ways or is another word.
      {u"三日月が出る。", u"三日月が出《で》る。"},
      {u"一日に会う。", u"一日に会《あ》う。"},
  });
}

TEST_F(RubySuggestions, LaysAGivenReadingOnlyWhereKanjidic2Allows) {
  struct Case {
    const char16_t* surface;
    const char16_t* reading;  // as MeCab gives it, in hiragana
    std::vector<RubyPiece> expected;
    bool suggested;
  };
  const Case cases[] = {
      {u"駅", u"えき", {{0, 1, QStringLiteral("えき")}}, true},
      {u"電車", u"でんしゃ", {{0, 1, QStringLiteral("でん")}, {1, 2, QStringLiteral("しゃ")}}, true},
      {u"発表", u"はっぴょう", {{0, 1, QStringLiteral("はっ")}, {1, 2, QStringLiteral("ぴょう")}}, true},
      {u"今日", u"きょう", {{0, 2, QStringLiteral("きょう")}}, true},
      {u"乗っ", u"のっ", {{0, 1, QStringLiteral("の")}}, true},
      // The sources disagree: a reading KANJIDIC2 does not give the kanji.
      {u"駅", u"とまり", {}, false},
      {u"乗っ", u"はっ", {}, false},
      // The kana of the word do not match its reading.
      {u"乗った", u"のって", {}, false},
      // Not Japanese to read.
      {u"ABC駅", u"えーびーしーえき", {}, false},
  };
  for (const Case& c : cases) {
    const auto pieces =
        layReadingOverKanji(QString::fromUtf16(c.surface), QString::fromUtf16(c.reading), sources_->kanjidic());
    EXPECT_EQ(pieces.has_value(), c.suggested) << QString::fromUtf16(c.surface).toStdString();
    if (pieces && c.suggested) {
      EXPECT_EQ(*pieces, c.expected) << QString::fromUtf16(c.surface).toStdString();
    }
  }
}

TEST(ReadingSources, NameTheDebianPackagesTheyNeed) {
  qputenv("QUILLET_MECAB_DIC", "/nonexistent/mecab-dictionary");
  qputenv("QUILLET_KANJIDIC2", "/nonexistent/kanjidic2.xml.gz");
  QString error;
  const auto sources = ReadingSources::open(&error);
  qunsetenv("QUILLET_MECAB_DIC");
  qunsetenv("QUILLET_KANJIDIC2");
  EXPECT_EQ(sources, nullptr);
  EXPECT_TRUE(error.contains(u"mecab-ipadic-utf8")) << error.toStdString();
  EXPECT_TRUE(error.contains(u"kanjidic-xml")) << error.toStdString();
  EXPECT_TRUE(error.contains(u"/nonexistent/kanjidic2.xml.gz")) << error.toStdString();
}
