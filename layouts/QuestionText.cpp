/*
 * Holds each template's question-text geometry and the rooms its parts may run in, both indexed 0
 * to 8, and prints from them. kFamily gives the three header lines, the question size, the first
 * position, the step and an optional second row. roomsOf gives the matching rooms.
 * printQuestionText looks up both and passes each data line its position and room.
 */
#include "layouts/QuestionText.h"

#include <array>

namespace quillet {
namespace {

// clang-format off
const std::array<QuestionTextLayout, 9> kFamily = {{
  //   line 1          line 2          line 3        size  first x, y, step   tiers
  {{18, 17, 16}, {18, 26, 12}, {15, 35, 12}, 12, 19, 48, 19},
  {{18, 17, 16}, {18, 26, 12}, {15, 35, 12}, 12, 19, 48, 16},
  {{18, 17, 18}, {18, 26, 15}, {15, 34, 14}, 15, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 47, 27, true, 94},
  {{18, 17, 18}, {18, 26, 15}, {15, 35, 15}, 15, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 47, 26, true, 94},
  {{18, 17, 18}, {18, 26, 15}, {15, 35, 15}, 14, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 46, 25, true, 94},
  {{35, 17, 18}, {35, 26, 15}, {53, 36, 10}, 14, 59, 47, 19},
}};
// clang-format on

// The frames' own geometry: the name cell's rule at 79 (template 8: 96),
// the answer boxes at 85 (templates 2, 4, 6), the number cells at 110
// (templates 0, 1), the fold line at 122 (template 8), the second row's
// numbers at 88 (templates 3, 5, 7), the frame's end at 160.
const QuestionTextRooms& roomsOf(int templateIndex) {
  // Rooms used by several templates are built once, on the first call, and reused in the table
  // below.
  static const TextRoom nameCell = roomBefore(79, "名前の欄に重なっています");
  static const TextRoom frameEnd = roomBefore(160, "枠からはみ出しています");
  static const TextRoom answerBox = roomBefore(85, "解答欄に重なっています");
  static const TextRoom nextToAgain = roomBefore(125, "「もういちど」の欄に重なっています");
  // Only the tiered templates 3, 5 and 7 are given a fourth room, the frame's end; the others
  // leave it empty.
  static const std::array<QuestionTextRooms, 9> rooms = {{
      {nameCell, frameEnd, roomBefore(110, "解答欄に重なっています"), {}},
      {nameCell, frameEnd, roomBefore(110, "解答欄に重なっています"), {}},
      {nameCell, nextToAgain, answerBox, {}},
      {nameCell, frameEnd, roomBefore(88, "となりの問題に重なっています"), frameEnd},
      {nameCell, nextToAgain, answerBox, {}},
      {nameCell, frameEnd, roomBefore(88, "となりの問題に重なっています"), frameEnd},
      {nameCell, roomBefore(125, "「もう一度練習しよう。」に重なっています"), answerBox, {}},
      {nameCell, frameEnd, roomBefore(88, "となりの問題に重なっています"), frameEnd},
      {roomBefore(96, "名前の欄に重なっています"), roomBefore(125, "〈一回目のテスト〉に重なっています"),
       roomBefore(122, "折り線に重なっています"), {}},
  }};
  // An index outside 0 to 8 makes at() throw std::out_of_range instead of reading past the table.
  return rooms.at(size_t(templateIndex));
}

}  // namespace

const QuestionTextLayout& questionTextLayout(int templateIndex) { return kFamily.at(size_t(templateIndex)); }
const QuestionTextRooms& questionTextRooms(int templateIndex) { return roomsOf(templateIndex); }

void printQuestionText(Sheet& sheet, int templateIndex) {
  const QuestionTextLayout& layout = questionTextLayout(templateIndex);
  const QuestionTextRooms& rooms = questionTextRooms(templateIndex);
  sheet.dataLine(layout.line1.x, layout.line1.y, layout.line1.size, rooms.header);
  sheet.dataLine(layout.line2.x, layout.line2.y, layout.line2.size, rooms.header);
  sheet.dataLine(layout.line3.x, layout.line3.y, layout.line3.size, rooms.instruction);
  // The question lines carry no size of their own, so the question size is set once here, after
  // the header lines that do.
  sheet.size(layout.questionSize);
  for (int k = 0; k < 10; ++k) {
    // In a tiered layout, questions 6 to 10 start again at firstY, beside the first five. For
    // template 3, question 3 (k = 2) goes at (19, 101) and question 8 (k = 7) goes at (94, 101).
    if (layout.tiers && k >= 5)
      sheet.dataLine(layout.secondRowX, layout.firstY + layout.step * (k - 5), rooms.secondRow);
    else
      sheet.dataLine(layout.firstX, layout.firstY + layout.step * k, rooms.question);
  }
}

}  // namespace quillet
