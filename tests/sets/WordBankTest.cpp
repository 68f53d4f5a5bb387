// The school word bank: every item of every grade as shipped passes the
// mechanical check, and the check finds each kind of fault on a small file
// that holds one.

#include "data/GradeTable.h"
#include "data/WordBank.h"
#include "data/readings/Kanjidic2.h"
#include "data/readings/MecabTagger.h"
#include "sets/WordBankCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace quillet;

namespace {

class WordBank : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Only a dictionary that is not installed excuses the tests; one that is
    // there but cannot be read is a failure.
    if (!QFileInfo::exists(kanjidic2Path()) || !QFileInfo::exists(mecabDictionaryPath())) return;
    QString error;
    sources_ = ReadingSources::open(&error).release();
    loadError_ = error.toStdString();
  }
  static void TearDownTestSuite() {
    delete sources_;
    sources_ = nullptr;
  }
  void SetUp() override {
    if (!QFileInfo::exists(kanjidic2Path()) || !QFileInfo::exists(mecabDictionaryPath()))
      GTEST_SKIP() << "kanjidic-xml or mecab-ipadic-utf8 is not installed";
    ASSERT_NE(sources_, nullptr) << loadError_;
    QString error;
    rules_ = readWordBankRules(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  }

  // The problems the check finds in a grade-3 file of these rows that name a
  // line (not the kanji the tiny file leaves without items).
  QStringList lineProblems(const QStringList& rows) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grade3.tsv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QString::fromLatin1(kWordBankHeader) + u'\n' + rows.join(u'\n') + u'\n').toUtf8());
    file.close();
    const WordBankFile bank = readWordBankFile(path);
    QStringList problems = bank.errors;
    for (const QString& problem : checkWordBank(bank, path, 3, *sources_, rules_))
      if (problem.startsWith(path + u':') && !problem.startsWith(path + QStringLiteral(": ")))
        problems << problem;
    return problems;
  }

  static inline ReadingSources* sources_ = nullptr;
  static inline std::string loadError_;
  WordBankRules rules_;
};

TEST_F(WordBank, EveryItemOfEveryGradePassesTheCheck) {
  for (int grade = kFirstGrade; grade <= kLastGrade; ++grade) {
    SCOPED_TRACE(grade);
    const QString path = wordBankPath(grade);
    const WordBankFile bank = readWordBankFile(path);
    EXPECT_EQ(bank.errors, QStringList());
    const QStringList problems = checkWordBank(bank, path, grade, *sources_, rules_);
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " problems, the first:\n"
                                    << problems.mid(0, 40).join(u'\n').toStdString();
  }
}

TEST_F(WordBank, TheCheckFindsEachKindOfFault) {
  struct Case {
    const char16_t* row;
    const char16_t* found;  // part of the message
  };
  const Case cases[] = {
      // sound rows first: they must pass
      {u"駅\tread\t［＃傍線］駅［＃傍線終わり］まで歩く。\tえき\tえき\ttown", nullptr},
      {u"駅\twrite\t〔えき〕まで歩く。\t駅\tえき\ttown", nullptr},
      {u"荷\twrite\t〔にもつ〕を運ぶ。\t荷物\tに\tthings", nullptr},
      {u"決\tokurigana\t日時を〔きめる〕。\t決める\tき.める\tactions", nullptr},
      // a kanji above the grade in the sentence
      {u"駅\tread\t［＃傍線］駅［＃傍線終わり］で傘を買う。\tえき\tえき\ttown", u"傘 は 3 年までに習わない"},
      // a kanji of another grade as the item's kanji
      {u"山\tread\t［＃傍線］山［＃傍線終わり］に行く。\tやま\tやま\tnature", u"山 は 3 年の漢字ではありません"},
      // the tested word without the kanji
      {u"駅\twrite\t〔まち〕を歩く。\t町\tえき\ttown", u"問う語「町」に 駅 がありません"},
      // a reading KANJIDIC2 does not know
      {u"駅\tread\t［＃傍線］駅［＃傍線終わり］まで行く。\tえき\tやく\ttown", u"KANJIDIC2"},
      // MeCab reads the word otherwise
      {u"橋\tread\t［＃傍線］橋［＃傍線終わり］をわたる。\tはな\tきょう\ttown", u"MeCab は「橋」を「はし」"},
      // okurigana that do not match the reading
      {u"決\tokurigana\t日時を〔きまる〕。\t決める\tき.める\tactions", u"送りがなの問題"},
      // a denied word
      {u"死\tread\t［＃傍線］死［＃傍線終わり］んだ虫。\tし\tし\tanimals", u"使わない語「死ん」"},
      // too long for a grade-3 sheet
      {u"駅\tread\t［＃傍線］駅［＃傍線終わり］の前で友だちとずっと長い時間まちつづける。\tえき\tえき\ttown", u"字あります（18 字まで）"},
      // a topic outside the list
      {u"駅\twrite\t〔えき〕で待つ。\t駅\tえき\tsomething", u"話題「something」"},
      // a reading item without its side line, a writing item without its 〔〕
      {u"駅\tread\t駅まで歩く。\tえき\tえき\ttown", u"傍線の語が一つだけ"},
      {u"駅\twrite\tえきまで歩く。\t駅\tえき\ttown", u"〔かな〕が一つだけ"},
      // a writing item that prints the kanji it asks for
      {u"歌\twrite\t〔こうか〕を歌う。\t校歌\tか\tschool", u"問う漢字 歌 が問題文に出ています"},
      // a kana word of the deny list, as a word of its own (not inside ばかり)
      {u"駅\tread\t［＃傍線］駅［＃傍線終わり］に着いたばかりだ。\tえき\tえき\ttown", nullptr},
      {u"足\tread\t［＃傍線］足［＃傍線終わり］がくさい、くそ。\tあし\tあし\thealth", u"使わない語「くそ」"},
      // no 。 at the end
      {u"駅\twrite\t〔えき〕で待つ\t駅\tえき\ttown", u"「。」で終わっていません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.row).toStdString());
    const QStringList problems = lineProblems({QString::fromUtf16(c.row)});
    if (!c.found) {
      EXPECT_EQ(problems, QStringList());
      continue;
    }
    const QString expected = QString::fromUtf16(c.found);
    EXPECT_TRUE(std::any_of(problems.cbegin(), problems.cend(),
                            [&](const QString& p) { return p.contains(expected); }))
        << problems.join(u'\n').toStdString();
  }
}

TEST_F(WordBank, ASentenceOrWordTwiceAndAReadingWithTwoAnswersAreFound) {
  const QStringList problems = lineProblems({
      QStringLiteral("橋\twrite\t〔はし〕をわたる。\t橋\tはし\ttown"),
      QStringLiteral("橋\twrite\t〔はし〕をわたる。\t橋\tはし\ttown"),
      QStringLiteral("橋\twrite\t長い〔はし〕を作る。\t端\tはし\ttown"),
  });
  const QString all = problems.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("行目と同じ文です"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("二度問うています"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("〔はし〕が「橋」と「端」の二つを問うています"))) << all.toStdString();
}

}  // namespace
