#include "layouts/ReadingTests.h"

#include "layouts/ExtraSheetParts.h"
#include "layouts/HeaderBox.h"
#include "layouts/KanjiToPractise.h"

#include <algorithm>

namespace quillet {
namespace {

// The title and instruction of a test; a set of reading items turns the
// reading test into a writing test, and a mixed set asks for both.
struct TestHeading {
  const char* title;
  const char* instruction;
};

// The sheet under the print job's answer lines: header box, numbers, and a
// reading box below each answer word (as read). The bands differ only in
// their header texts.
struct ReadingTestSheet {
  const char* title;
  double titleX;
  const char* instruction;
  double instructionSize;
  std::span<const PlacedText> nameLabel;
  double scoreMarkSize;
  std::span<const PlacedText> scoreMark;
  // Each no longer than the reading test's own, so it stays in the title cell.
  TestHeading writingTest;
  TestHeading mixedTest;
};

// "点", or てん in kana reading across the score cell's lower right corner.
constexpr PlacedText kScoreMarkKanji[] = {{"点", 155, 16}};
constexpr PlacedText kScoreMarkKana[] = {{"ん", 156, 16}, {"て", 156, 19}};

// The instructions end without "。"; the low band's gaps are full-width spaces.
const ReadingTestSheet kStd{"漢字の読みテスト", 20, "▽漢字の読みを書きましょう", 13,
                            kNameLabelKanji, 12, kScoreMarkKanji,
                            {"漢字の書きテスト", "▽読みを漢字で書きましょう"},
                            {"読み書きテスト", "▽読みと漢字を書きましょう"}};
const ReadingTestSheet kMid{"漢字の読みテスト", 20, "▽漢字の読みを書きましょう", 13,
                            kNameLabelPartlyKana, 9, kScoreMarkKana,
                            {"漢字の書きテスト", "▽読みを漢字で書きましょう"},
                            {"読み書きテスト", "▽読みと漢字を書きましょう"}};
const ReadingTestSheet kLow{"かんじのよみテスト", 18, "かんじの\u3000よみを\u3000かきましょう", 12,
                            kNameLabelKana, 9, kScoreMarkKana,
                            {"かんじのかきテスト", "よみを\u3000かんじで\u3000かきましょう"},
                            {"よみかきテスト", "よみと\u3000かんじを\u3000かきましょう"}};

// The reading box holds five squares of its width.
constexpr int kMaxKanjiSquares = 5;

int kanjiSquareCount(const QString& word) {
  int kanji = 0;
  for (char32_t c : word.toUcs4()) kanji += isKanjiToPractise(c) || c == U'々';
  return std::clamp(kanji, 1, kMaxKanjiSquares);
}

TestHeading heading(const ReadingTestSheet& band, SetKind kind) {
  switch (kind) {
    case SetKind::Writing: break;
    case SetKind::Reading: return band.writingTest;
    case SetKind::Mixed: return band.mixedTest;
  }
  return {band.title, band.instruction};
}

// Where a reading item's kanji are written: one 15-mm square per kanji of
// its word from the top of its reading box (as read), or the whole box in
// five squares when the word is not known.
void drawKanjiSquares(Sheet& sheet, const ExerciseItem& item, double y1, double y2) {
  const int squares = item.word.isEmpty() ? kMaxKanjiSquares : kanjiSquareCount(item.word);
  for (int i = 0; i < squares; ++i) sheet.box(85 + 15 * i, y1, 100 + 15 * i, y2);
}

void drawReadingTest(Sheet& sheet, const ReadingTestSheet& band) {
  const ExerciseItems& items = sheet.items();
  const TestHeading head = heading(band, items.setKind());
  // All texts first, so the lines are drawn over any text they cross.
  sheet.text(head.title, band.titleX, 17, 19);
  // The low band's instructions, spaced out in kana, reach past the name
  // cell's rule at 79 as set; they are condensed to stop before it.
  sheet.text(head.instruction, 18, 26, band.instructionSize, roomBefore(79, "名前の欄に重なっています"));
  printNameLabel(sheet, band.nameLabel);
  sheet.size(band.scoreMarkSize);
  printPlacedTexts(sheet, band.scoreMark);
  printQuestionNumbers(sheet);

  drawHeaderBoxWithoutScoreCell(sheet);
  sheet.line(143, 15, 143, 33);  // above the score cell

  // Reading boxes, each under the place where the job prints answer k; a
  // reading item's box is cut into squares for the kanji.
  sheet.penWidth(3);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) {
    const ExerciseItem& item = items.items[size_t(k)];
    if (item.kind == ItemKind::Reading)
      drawKanjiSquares(sheet, item, 42 + 19 * k, 57 + 19 * k);
    else
      sheet.box(85, 42 + 19 * k, 160, 57 + 19 * k);
  }
}

}  // namespace

void DrawReadingTestStd(Sheet& sheet) { drawReadingTest(sheet, kStd); }
void DrawReadingTestMid(Sheet& sheet) { drawReadingTest(sheet, kMid); }
void DrawReadingTestLow(Sheet& sheet) { drawReadingTest(sheet, kLow); }

}  // namespace quillet
