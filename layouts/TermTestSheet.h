#pragma once
// The sheets of a term test (まとめテスト), drawn on the print surface in base
// millimetres as every sheet is: the test's front and back (the first half
// of the items, then the rest), the answer key (the same sides with every
// answer in red in its box) and the plain answer list. Vertical as every
// sheet: items stand in columns from right to left, in two rows as read
// when a side has more than ten.

#include "layouts/Sheet.h"

#include <QString>

#include <optional>
#include <vector>

namespace quillet {

// A text of the term test carries this plus its item's number as its
// exercise line, so that a finding about it can be named by its item
// (job/ComposeTermTest renames such findings).
inline constexpr int kTermTestLineBase = 100000;

// One item as it prints: its number on the test, its points, and its lines
// as written (ruby and side-line marks and all).
struct TermTestEntry {
  int number = 0;
  int points = 0;
  QString question;
  QString answer;
};

// What every page of one variant shows.
struct TermTestPaper {
  QString title;
  QString variantLabel;          // "Ａ", "Ｂ", …; empty for a test without variants
  int grade = 0;                 // 1–6, 0 unknown: grades 1 and 2 get the low grades' wording and sizes
  std::optional<int> passMark;   // a pass-mark line in the score box when set
  std::vector<TermTestEntry> entries;  // in the order they print, numbered 1…N
};

enum class TermTestSide { Front, Back };

// The items of a side: the first half (rounded up) on the front, the rest
// on the back.
std::vector<TermTestEntry> termTestSideEntries(const TermTestPaper& paper, TermTestSide side);

// One side of the test: header (title, variant and side, 組, 番, 名前; the
// score box 「　　点／100点」 and the pass mark on the front), then each item
// with its number, points, question and answer box. With key, every answer
// in red in its box.
void drawTermTestSide(Sheet& sheet, const TermTestPaper& paper, TermTestSide side, bool key);

// The answers numbered 1…N in plain numerals, under the title.
void drawTermTestAnswerList(Sheet& sheet, const TermTestPaper& paper);

}  // namespace quillet
