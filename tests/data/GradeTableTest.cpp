// The 2020 allotment of kanji to grades: its counts, the kanji the revision
// moved, and agreement with KANJIDIC2's grade field where Debian's
// kanjidic-xml is installed.

#include "data/GradeTable.h"
#include "data/readings/Kanjidic2.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <map>

using namespace quillet;

TEST(GradeTable, HoldsTheCountsOfThe2020AllotmentEachKanjiOnce) {
  const std::map<int, int> expected = {{1, 80}, {2, 160}, {3, 200}, {4, 202}, {5, 193}, {6, 191}};
  QSet<char32_t> seen;
  for (const auto& [grade, count] : expected) {
    const QList<uint> kanji = kanjiOfGrade(grade).toUcs4();
    EXPECT_EQ(kanji.size(), count) << "grade " << grade;
    for (const uint c : kanji) {
      EXPECT_TRUE(isKanji(c)) << "grade " << grade << ": U+" << std::hex << c;
      EXPECT_EQ(gradeOf(c), grade) << "U+" << std::hex << c << " listed in two grades";
      seen.insert(c);
    }
  }
  EXPECT_EQ(seen.size(), 1026);
  EXPECT_TRUE(kanjiOfGrade(0).isEmpty());
  EXPECT_TRUE(kanjiOfGrade(7).isEmpty());
}

TEST(GradeTable, UndoingThe2020MovesGivesThe2010Table) {
  int count = 0;
  const GradeMove* moves = gradeMoves2020(&count);
  std::map<int, int> perGrade2010;
  for (int grade = kFirstGrade; grade <= kLastGrade; ++grade) perGrade2010[grade] = int(kanjiOfGrade(grade).size());
  int prefectureKanji = 0;
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(gradeOf(moves[i].kanji), moves[i].after) << "U+" << std::hex << uint(moves[i].kanji);
    EXPECT_NE(moves[i].before, moves[i].after);
    --perGrade2010[moves[i].after];
    if (moves[i].before == 0)
      ++prefectureKanji;
    else
      ++perGrade2010[moves[i].before];
  }
  EXPECT_EQ(prefectureKanji, 20);
  const std::map<int, int> expected2010 = {{1, 80}, {2, 160}, {3, 200}, {4, 200}, {5, 185}, {6, 181}};
  EXPECT_EQ(perGrade2010, expected2010);
  for (const char32_t c : {U'茨', U'媛', U'岡', U'潟', U'栃', U'阪'}) EXPECT_EQ(gradeOf(c), 4);
}

TEST(GradeTable, TellsWhatAClassHasNotLearned) {
  struct Case {
    char32_t c;
    int grade;
    bool unlearned;
  };
  const Case cases[] = {
      {U'駅', 2, true},    {U'駅', 3, false}, {U'一', 1, false},
      {U'鬱', 6, true},    // outside the table: above every grade
      {U'\U00020B9F', 6, true},  // 𠮟, beyond the BMP and outside the table
      {U'あ', 1, false},   {U'ア', 1, false}, {U'々', 1, false},
      {U'〇', 1, false},   {U'。', 1, false},
      {U'駅', 0, false},   // no grade set: nothing is marked
  };
  for (const Case& c : cases)
    EXPECT_EQ(isUnlearned(c.c, c.grade), c.unlearned) << "U+" << std::hex << uint(c.c) << " grade " << c.grade;
}

// KANJIDIC2 files from before the revision still give the 2010 grades; the
// revision's moves are the only differences allowed, and a file must carry
// either all of them or none.
TEST(GradeTable, AgreesWithKanjidic2ApartFromThe2020Moves) {
  const QString path = kanjidic2Path();
  if (!QFileInfo::exists(path)) GTEST_SKIP() << "kanjidic-xml is not installed";
  Kanjidic2 kanjidic;
  QString error;
  ASSERT_TRUE(kanjidic.load(path, &error)) << error.toStdString();

  int count = 0;
  const GradeMove* moves = gradeMoves2020(&count);
  std::map<char32_t, GradeMove> moved;
  for (int i = 0; i < count; ++i) moved[moves[i].kanji] = moves[i];
  auto fileGrade = [&](char32_t c) {
    const KanjiReadings* entry = kanjidic.find(c);
    return entry && entry->grade >= kFirstGrade && entry->grade <= kLastGrade ? entry->grade : 0;
  };

  int movesAt2020 = 0;
  int movesAt2010 = 0;
  for (int grade = kFirstGrade; grade <= kLastGrade; ++grade) {
    for (const uint c : kanjiOfGrade(grade).toUcs4()) {
      const int theirs = fileGrade(c);
      const auto move = moved.find(c);
      if (move == moved.end()) {
        EXPECT_EQ(theirs, grade) << "U+" << std::hex << c;
      } else if (theirs == move->second.after) {
        ++movesAt2020;
      } else {
        EXPECT_EQ(theirs, move->second.before) << "U+" << std::hex << c << " is neither its 2020 nor its 2010 grade";
        ++movesAt2010;
      }
    }
  }
  EXPECT_TRUE(movesAt2010 == 0 || movesAt2020 == 0)
      << movesAt2020 << " moved kanji at their 2020 grade, " << movesAt2010 << " at their 2010 grade";
  EXPECT_EQ(movesAt2010 + movesAt2020, count);
}
