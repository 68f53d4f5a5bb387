// Which way each item of a set goes: reading (the answer is kana) or
// writing (the answer holds kanji), and which word a reading item asks about.

#include "layouts/ExerciseItems.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

struct KindCase {
  const char* answer;
  ItemKind kind;
};

TEST(ExerciseItemsTest, AnAnswerOfKanaOnlyMakesAReadingItem) {
  const KindCase cases[] = {
      {"えき", ItemKind::Reading},
      {"でんちゅう", ItemKind::Reading},
      {"コーヒー", ItemKind::Reading},      // katakana and the long mark
      {"ｺｰﾋｰ", ItemKind::Reading},          // half-width
      {"はる　かぜ", ItemKind::Reading},    // a space does not count
      {"［＃傍線］えき［＃傍線終わり］", ItemKind::Reading},  // marks taken out
      {"春", ItemKind::Writing},
      {"春風", ItemKind::Writing},
      {"新しい", ItemKind::Writing},        // kanji with okurigana
      {"春《はる》", ItemKind::Writing},    // the ruby is no answer of its own
      {"｜々《のま》", ItemKind::Writing},
      {"", ItemKind::Writing},              // an empty answer prints as always
      {"　", ItemKind::Writing},
      {"A1", ItemKind::Writing},
      {"3", ItemKind::Writing},
      {"えき1", ItemKind::Writing},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(itemKind(QString::fromUtf8(c.answer)), c.kind);
  }
}

TEST(ExerciseItemsTest, TheAskedWordIsWhatTheQuestionSideLinesOrItsOneKanjiRunWithoutRuby) {
  const std::pair<const char*, const char*> cases[] = {
      {"［＃傍線］駅［＃傍線終わり］の前で待つ。", "駅"},
      {"宇宙の［＃傍線］写真［＃傍線終わり］を見る。", "写真"},
      {"［＃傍線］短［＃傍線終わり］い鉛筆《えんぴつ》。", "短"},
      {"［＃傍線］鉛筆《えんぴつ》［＃傍線終わり］を買う。", "鉛筆"},  // its ruby left out
      {"［＃傍線］春［＃傍線終わり］と［＃傍線］秋［＃傍線終わり］", "春　秋"},
      {"山に　登《のぼ》る。", "山"},        // 登 has its reading given
      {"川で　｜遊《あそ》ぶ。", "川"},
      {"右手を　あげる。", "右手"},
      {"人々が集まる", ""},                  // 人々 and 集: two runs
      {"提案に賛成する。", ""},              // two runs: which one is asked?
      {"あさの　ひかり。", ""},              // no kanji at all
  };
  for (const auto& [question, word] : cases) {
    SCOPED_TRACE(question);
    EXPECT_EQ(askedWord(QString::fromUtf8(question)), QString::fromUtf8(word));
  }
}

QStringList setWithAnswers(const QStringList& answers) {
  QStringList lines{QStringLiteral("題"), QStringLiteral("日"), QStringLiteral("指示")};
  for (int k = 1; k <= 10; ++k) lines << QStringLiteral("［＃傍線］語%1［＃傍線終わり］を読む").arg(k);
  return lines + answers;
}

TEST(ExerciseItemsTest, TheSetIsWhatItsItemsAre) {
  const QStringList reading(10, QStringLiteral("よみ"));
  const QStringList writing(10, QStringLiteral("漢字"));
  QStringList mixed = writing;
  mixed[3] = QStringLiteral("よみ");

  EXPECT_EQ(exerciseItems(setWithAnswers(reading)).setKind(), SetKind::Reading);
  EXPECT_EQ(exerciseItems(setWithAnswers(writing)).setKind(), SetKind::Writing);
  const ExerciseItems items = exerciseItems(setWithAnswers(mixed));
  EXPECT_EQ(items.setKind(), SetKind::Mixed);
  EXPECT_EQ(items.items[3].kind, ItemKind::Reading);
  EXPECT_EQ(items.items[3].word, QStringLiteral("語4"));  // its own question's word
  EXPECT_EQ(items.items[2].kind, ItemKind::Writing);
  EXPECT_TRUE(items.items[2].word.isEmpty());

  // A set that ends early: the missing answers are empty, so writing.
  EXPECT_EQ(exerciseItems(setWithAnswers(reading).mid(0, 18)).setKind(), SetKind::Mixed);
  EXPECT_EQ(exerciseItems({}).setKind(), SetKind::Writing);
  EXPECT_EQ(ExerciseItems{}.setKind(), SetKind::Writing);
}

}  // namespace
}  // namespace quillet
