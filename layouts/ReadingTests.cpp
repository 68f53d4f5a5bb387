#include "layouts/ReadingTests.h"

#include "layouts/ExtraSheetParts.h"
#include "layouts/HeaderBox.h"

namespace quillet {
namespace {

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
};

// "点", or てん in kana reading across the score cell's lower right corner.
constexpr PlacedText kScoreMarkKanji[] = {{"点", 155, 16}};
constexpr PlacedText kScoreMarkKana[] = {{"ん", 156, 16}, {"て", 156, 19}};

// The instructions end without "。"; the low band's gaps are full-width spaces.
const ReadingTestSheet kStd{"漢字の読みテスト", 20, "▽漢字の読みを書きましょう", 13,
                            kNameLabelKanji, 12, kScoreMarkKanji};
const ReadingTestSheet kMid{"漢字の読みテスト", 20, "▽漢字の読みを書きましょう", 13,
                            kNameLabelPartlyKana, 9, kScoreMarkKana};
const ReadingTestSheet kLow{"かんじのよみテスト", 18, "かんじの\u3000よみを\u3000かきましょう", 12,
                            kNameLabelKana, 9, kScoreMarkKana};

void drawReadingTest(Sheet& sheet, const ReadingTestSheet& band) {
  // All texts first, so the lines are drawn over any text they cross.
  sheet.text(band.title, band.titleX, 17, 19);
  sheet.text(band.instruction, 18, 26, band.instructionSize);
  printNameLabel(sheet, band.nameLabel);
  sheet.size(band.scoreMarkSize);
  printPlacedTexts(sheet, band.scoreMark);
  printQuestionNumbers(sheet);

  drawHeaderBoxWithoutScoreCell(sheet);
  sheet.line(143, 15, 143, 33);  // above the score cell

  // Reading boxes, each under the place where the job prints answer k.
  sheet.penWidth(3);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) sheet.box(85, 42 + 19 * k, 160, 57 + 19 * k);
}

}  // namespace

void DrawReadingTestStd(Sheet& sheet) { drawReadingTest(sheet, kStd); }
void DrawReadingTestMid(Sheet& sheet) { drawReadingTest(sheet, kMid); }
void DrawReadingTestLow(Sheet& sheet) { drawReadingTest(sheet, kLow); }

}  // namespace quillet
