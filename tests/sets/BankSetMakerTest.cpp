// Sets made from the word bank, on a table of grades × kanji × seeds: every
// chosen kanji used, no denied word, no word tested twice, no answer given
// away by another item, the okurigana items asked for; and the rules that
// keep two items out of one set, case by case.

#include "data/GradeTable.h"
#include "data/KanjiDataFile.h"
#include "data/WordBank.h"
#include "layouts/TextMarks.h"
#include "sets/ItemClashes.h"
#include "sets/Retest.h"
#include "sets/SetMaker.h"
#include "sets/UnsuitableWords.h"
#include "sets/WordBankCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace quillet;

namespace {

struct MadeItem {
  QString question, answer;
  bool reading;
};

std::vector<MadeItem> itemsOf(const QStringList& lines) {
  std::vector<MadeItem> items;
  for (int k = 0; k < kQuestionCount; ++k) {
    const QString& question = lines[kHeaderLines + k];
    items.push_back({question, lines[kHeaderLines + kQuestionCount + k], question.contains(QStringLiteral("［＃傍線］"))});
  }
  return items;
}

QString between(const QString& text, const QString& open, const QString& close) {
  const qsizetype from = text.indexOf(open) + open.size();
  return text.mid(from, text.indexOf(close, from) - from);
}

// The word an item tests, read off the lines as a teacher would.
QString testedWord(const MadeItem& item) {
  return item.reading ? between(item.question, QStringLiteral("［＃傍線］"), QStringLiteral("［＃傍線終わり］")) : item.answer;
}

class BankSets : public testing::Test {
 protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(bank_.open(&error)) << error.toStdString();
    // The bank's okurigana items, to count them in a set.
    for (int grade = 1; grade <= 6; ++grade)
      for (const BankItem& item : readWordBankFile(wordBankPath(grade)).items)
        if (item.kind == BankItemKind::Okurigana) okuriganaQuestions_.insert(item.question);
    denied_ = wordBankListFile(QStringLiteral("deny.txt"), &error);
  }

  SchoolWordBank bank_;
  QSet<QString> okuriganaQuestions_;
  QStringList denied_;
};

TEST_F(BankSets, UseEveryChosenKanjiAndNeitherRepeatNorGiveAwayAnAnswer) {
  struct Case {
    int grade;
    QString kanji;
    int reading;
    int okurigana;
  };
  const Case cases[] = {
      {1, QStringLiteral("山森"), 5, 0},
      {1, QStringLiteral("一二三四五"), 5, 0},
      {2, QStringLiteral("春夏秋冬"), 4, 2},
      {2, QStringLiteral("走"), 5, 2},
      {3, QStringLiteral("駅橋湖旅荷"), 5, 1},
      {3, QStringLiteral("駅、橋 湖"), 0, 3},
      {4, QStringLiteral("茨栃媛梨"), 3, 1},
      {4, QStringLiteral("愛案以衣位印英栄塩億"), 3, 0},
      {5, QStringLiteral("桜"), 7, 0},
      {5, QStringLiteral("犯罪殺"), 5, 0},
      {6, QStringLiteral("宇宙"), 5, 0},
      {6, QStringLiteral("死"), 0, 0},
      {6, QStringLiteral("暖"), 2, 4},
      // Writing items only, of kanji with an item that prints its own answer
      // (〔きゅうじょう〕で野球を見る。): such an item is never taken.
      {3, QStringLiteral("球港勝湯"), 0, 0},
  };
  for (const Case& c : cases)
    for (const std::uint64_t seed : {1u, 7u, 2026u}) {
      const std::string what = std::to_string(c.grade) + " " + c.kanji.toStdString() + " seed " + std::to_string(seed);
      const MadeSet made = makeSetFromBank({c.grade, c.kanji, c.reading, seed, c.okurigana}, bank_);
      ASSERT_EQ(made.lines.size(), kLinesPerSheet) << what << ": " << made.error.toStdString();
      const std::vector<MadeItem> items = itemsOf(made.lines);
      QString tested;
      int reading = 0, okurigana = 0;
      for (const MadeItem& item : items) {
        tested += testedWord(item);
        reading += item.reading;
        okurigana += okuriganaQuestions_.contains(item.question);
        for (const uint ch : (parseTextMarks(item.question).text + item.answer).toUcs4())
          EXPECT_FALSE(isUnlearned(ch, c.grade)) << what << ": " << item.question.toStdString();
        for (const QString& word : denied_)
          EXPECT_FALSE(!word.contains(QRegularExpression(QStringLiteral("^[ぁ-ゖー]+$"))) &&
                       (item.question.contains(word) || item.answer.contains(word)))
              << what << ": " << word.toStdString() << " in " << item.question.toStdString();
      }
      for (const QChar k : c.kanji)
        if (isKanji(k.unicode())) {
          EXPECT_TRUE(tested.contains(k)) << what << ": " << QString(k).toStdString() << " unused";
        }
      EXPECT_EQ(reading, c.reading) << what;
      EXPECT_EQ(okurigana, c.okurigana) << what;
      for (const MadeItem& item : items)
        if (!item.reading)
          for (const QChar k : item.answer)
            if (isKanji(k.unicode())) {
              EXPECT_FALSE(parseTextMarks(item.question).text.contains(k)) << what << ": " << item.question.toStdString();
            }
      for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < items.size(); ++j) {
          if (i == j) continue;
          const MadeItem& a = items[i];
          const MadeItem& b = items[j];
          const std::string pair = what + ": " + a.question.toStdString() + " / " + b.question.toStdString();
          EXPECT_NE(testedWord(a), testedWord(b)) << pair;
          if (a.reading) continue;
          // a writes: its kanji stand in no other question, its 〔〕 answers no
          // reading item and asks for no other answer.
          const QString asked = between(a.question, QStringLiteral("〔"), QStringLiteral("〕"));
          for (const QChar k : a.answer)
            if (isKanji(k.unicode())) {
              EXPECT_FALSE(parseTextMarks(b.question).text.contains(k)) << pair;
            }
          if (b.reading) {
            EXPECT_NE(asked, b.answer) << pair;
          } else {
            EXPECT_NE(asked, between(b.question, QStringLiteral("〔"), QStringLiteral("〕"))) << pair;
          }
        }
    }
}

TEST_F(BankSets, TheSameSeedGivesTheSameSetAndAnotherSeedAnother) {
  const SetRequest request{3, QStringLiteral("駅橋湖"), 5, 12345, 2};
  const MadeSet first = makeSetFromBank(request, bank_);
  ASSERT_EQ(first.lines.size(), kLinesPerSheet) << first.error.toStdString();
  SchoolWordBank another;
  QString error;
  ASSERT_TRUE(another.open(&error));
  EXPECT_EQ(makeSetFromBank(request, another).lines, first.lines);
  SetRequest other = request;
  other.seed = 12346;
  EXPECT_NE(makeSetFromBank(other, bank_).lines, first.lines);
}

TEST_F(BankSets, TheInstructionAsksForOkuriganaOnlyWhenItemsTestThem) {
  EXPECT_EQ(makeSetFromBank({3, QStringLiteral("駅"), 5, 1, 0}, bank_).lines.value(2),
            QStringLiteral("──は読みを、〔　〕は漢字を書きましょう。"));
  EXPECT_EQ(makeSetFromBank({3, QStringLiteral("駅"), 5, 1, 2}, bank_).lines.value(2),
            QStringLiteral("──は読みを、〔　〕は漢字（と送りがな）を書きましょう。"));
  EXPECT_EQ(makeSetFromBank({2, QStringLiteral("走"), 0, 1, 2}, bank_).lines.value(2),
            QStringLiteral("〔　〕にかん字（とおくりがな）を書きましょう。"));
}

TEST(SetHeader, AsksForOkuriganaWithNoKanjiAboveTheGrade) {
  for (int grade = 1; grade <= 6; ++grade)
    for (const int reading : {0, 5}) {
      const QString instruction = madeSetHeader(grade, reading, 2)[2];
      EXPECT_TRUE(instruction.contains(QStringLiteral("りがな）を"))) << instruction.toStdString();
      for (const uint ch : instruction.toUcs4()) EXPECT_FALSE(isUnlearned(ch, grade)) << grade << ": " << instruction.toStdString();
    }
}

TEST(ItemClashes, KeepOutOfOneSetWhatRepeatsOrGivesAwayAnAnswer) {
  auto read = [](const char16_t* word, const char16_t* rest, const char16_t* answer) {
    return SetItem{QStringLiteral("［＃傍線］") + QString::fromUtf16(word) + QStringLiteral("［＃傍線終わり］") +
                       QString::fromUtf16(rest),
                   QString::fromUtf16(answer), true};
  };
  auto write = [](const char16_t* question, const char16_t* answer) {
    return SetItem{QString::fromUtf16(question), QString::fromUtf16(answer), false};
  };
  struct Case {
    SetItem a, b;
    bool clash;
  };
  const Case cases[] = {
      {read(u"健康", u"な体。", u"けんこう"), write(u"〔ふけんこう〕な食事。", u"不健康"), true},
      {read(u"茨城県", u"に行く。", u"いばらきけん"), write(u"〔いばらきくうこう〕に行く。", u"茨城空港"), true},
      {read(u"駅", u"まで歩く。", u"えき"), write(u"〔えきまえ〕の店。", u"駅前"), true},   // prints 駅
      {write(u"〔えき〕まで歩く。", u"駅"), write(u"〔あるく〕。", u"歩く"), true},          // prints 歩
      {read(u"橋", u"をわたる。", u"はし"), write(u"〔はし〕でたべる。", u"箸"), true},      // 〔はし〕 answers it
      {write(u"〔たしゃ〕の意見。", u"他者"), write(u"〔たしゃ〕の社員。", u"他社"), true},  // two answers
      {read(u"三角", u"の形。", u"さんかく"), write(u"牛の〔つの〕。", u"角"), true},         // prints 角
      {read(u"三角", u"の形。", u"さんかく"), read(u"角", u"を曲がる。", u"かど"), false},  // another word
      {write(u"〔いばら〕の道。", u"茨"), write(u"〔いばらきけん〕の山。", u"茨城県"), false},
      {read(u"山", u"に登る。", u"やま"), write(u"〔かわ〕で遊ぶ。", u"川"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itemsClash(c.a, c.b), c.clash) << c.a.question.toStdString() << " / " << c.b.question.toStdString();
    EXPECT_EQ(itemsClash(c.b, c.a), c.clash) << c.b.question.toStdString() << " / " << c.a.question.toStdString();
  }
}

TEST(DeniedEntries, TheDenyListRefusesDictionaryWordsByHeadwordReadingAndGloss) {
  const QStringList denied = {QStringLiteral("死体"), QStringLiteral("たばこ"), QStringLiteral("corpse")};
  struct Case {
    const char* line;
    bool denied;
  };
  const Case cases[] = {
      {"死体 [したい] /(n) body/(P)/", true},
      {"煙草 [たばこ] /(n) tobacco/(P)/", true},
      {"遺骸 [いがい] /(n) (1) corpse/(2) remains/(P)/", true},
      {"亡骸 [なきがら] /(n) Corpse; remains/(P)/", true},      // any case
      {"体 [からだ] /(n) body/(P)/", false},
      {"軍団 [ぐんだん] /(n) army corps/(P)/", false},           // not a whole word of the gloss
  };
  for (const Case& c : cases) {
    EdictEntry entry;
    bool common = false;
    ASSERT_TRUE(Edict::parseLine(QString::fromUtf8(c.line), &entry, &common)) << c.line;
    EXPECT_EQ(isDeniedEntry(entry, denied), c.denied) << c.line;
  }
}

}  // namespace

namespace {

// A retest with fresh items keeps the kanji of the items named and their
// kind, changes their sentences (and words, where the bank has others), and
// clashes with none of the items it keeps.
TEST_F(BankSets, AFreshRetestGivesNewSentencesForTheSameKanji) {
  QTemporaryDir folder;
  for (const auto& [grade, kanji, seed] : {std::tuple{3, QStringLiteral("駅橋湖旅荷"), 5u}, {2, QStringLiteral("電店道話"), 9u},
                                           {5, QStringLiteral("桜犯"), 3u}}) {
    const MadeSet made = makeSetFromBank({grade, kanji, 5, seed, 1}, bank_);
    ASSERT_EQ(made.lines.size(), kLinesPerSheet) << made.error.toStdString();
    const QString path = folder.filePath(QStringLiteral("set%1.dat").arg(grade));
    QString error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(*encodeSetLines(made.lines, TextEncoding::Cp932, &error));
    file.close();

    const std::vector<RetestSource> sources = {{path, {3, 7, 9}}};
    const MadeRetest fresh = makeRetest(sources, &bank_);
    ASSERT_EQ(fresh.lines.size(), kLinesPerSheet) << fresh.error.toStdString();
    EXPECT_EQ(makeRetest(sources, &bank_).lines, fresh.lines);  // the same files, the same retest
    const std::vector<MadeItem> before = itemsOf(made.lines);
    const std::vector<MadeItem> after = itemsOf(fresh.lines);
    const int named[] = {3, 7, 9};
    int renewed = 0;
    for (int k = 0; k < 3; ++k) {
      const MadeItem& old = before[size_t(named[k] - 1)];
      const MadeItem& now = after[size_t(k)];
      const std::string what = old.question.toStdString() + " → " + now.question.toStdString();
      // An item the bank has nothing else for (every other item of its kanji
      // in the set already, or clashing) stays, and the teacher is told.
      if (now.question == old.question) {
        EXPECT_TRUE(fresh.notes.join(u'\n').contains(QStringLiteral("の問 %1 は").arg(named[k]))) << what;
        continue;
      }
      ++renewed;
      EXPECT_EQ(now.reading, old.reading) << what;
      EXPECT_NE(parseTextMarks(now.question).text, parseTextMarks(old.question).text) << what;
      bool sharesKanji = false;
      for (const QChar c : testedWord(old)) sharesKanji = sharesKanji || (isKanji(c.unicode()) && testedWord(now).contains(c));
      EXPECT_TRUE(sharesKanji) << what;
    }
    EXPECT_GE(renewed, 2) << kanji.toStdString();
    for (size_t i = 0; i < after.size(); ++i)
      for (size_t j = 0; j < after.size(); ++j)
        if (i != j) {
          EXPECT_FALSE(itemsClash(SetItem{after[i].question, after[i].answer, after[i].reading},
                                  SetItem{after[j].question, after[j].answer, after[j].reading}))
              << after[i].question.toStdString() << " / " << after[j].question.toStdString();
        }
  }
}

}  // namespace
