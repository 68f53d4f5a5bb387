#pragma once
// The kanji each school year learns: the ministry's allotment table
// (学年別漢字配当表) as revised for 2020, 1,026 kanji in grades 1 to 6. A kanji
// outside it counts as not learned in any grade of elementary school.

#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

inline constexpr int kFirstGrade = 1;
inline constexpr int kLastGrade = 6;
// The grade a kanji outside the table is treated as: above every grade.
inline constexpr int kBeyondTheTable = kLastGrade + 1;

// The grade (1–6) in which c is learned, or nothing when c is not in the table
// (kana, punctuation, and kanji first taught in secondary school or never).
std::optional<int> gradeOf(char32_t c);

// Whether c is a kanji (an ideograph), the characters the table speaks about.
// The iteration mark 々 is not one (it repeats the kanji before it), nor are
// 〆 and 〇.
bool isKanji(char32_t c);

// Whether a class in `grade` has not learned c yet: c is a kanji and is either
// outside the table or in a later grade. grade 0 means no grade is set: then
// nothing is unlearned.
bool isUnlearned(char32_t c, int grade);

// The kanji of one grade in the table's order (by reading), or an empty text
// for a grade outside 1–6.
QString kanjiOfGrade(int grade);

// A kanji that the 2020 revision moved: its grade before (0 when it was not
// in the table) and after.
struct GradeMove {
  char32_t kanji;
  int before;
  int after;
};
// The 20 prefecture kanji added in grade 4 and the 37 kanji moved between
// grades to make room for them.
const GradeMove* gradeMoves2020(int* count);

// The grade a set is for, when its title or the line under it says so
// (三年, ３年, 3年); 0 when neither does.
int gradeFromHeader(const QStringList& firstLines);

}  // namespace quillet
