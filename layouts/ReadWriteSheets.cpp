#include "layouts/ReadWriteSheets.h"

#include "layouts/ExtraSheetParts.h"
#include "layouts/HeaderBox.h"

namespace quillet {
namespace {

// The sheet under the print job's answer lines: reading brackets beside
// each answer word in the upper part (as read), and a dotted practice grid
// with its own pitch in the lower part. The header box has no score cell.
struct ReadWriteSheet {
  const char* title;
  double titleX;
  double instructionSize;
  const char* learnKanji;     // under the title
  const char* writeReadings;  // heading the question columns
  const char* practiseKanji;  // heading the practice grid
  std::span<const PlacedText> nameLabel;
  SquareColumns practiceGrid;
};

// The first instruction ends without "。", the other two with it; the low
// band's gaps are full-width spaces.
// clang-format off
const ReadWriteSheet kStd{
    "漢字練習", 20, 13,
    "▽漢字をおぼえましょう",
    "▽読みがなを書きましょう。",
    "▽漢字練習をしましょう。",
    kNameLabelKanji,
    // columns   box of column 0      pitch  dividers (first, step, count)
    {10,         80, 45, 160, 61,     18,    96, 16, 4}};  // five squares of 16
const ReadWriteSheet kMid{
    "漢字れんしゅう", 20, 13,
    "▽漢字をおぼえましょう",
    "▽読みがなを書きましょう。",
    "▽漢字れんしゅうをしましょう。",
    kNameLabelPartlyKana,
    { 9,         70, 42, 160, 60,     21,    88, 18, 4}};  // five squares of 18
const ReadWriteSheet kLow{
    "かんじれんしゅう", 18, 12,
    "▽かんじをおぼえましょう",
    "▽よみがなを\u3000かきましょう。",
    "▽かんじれんしゅうを\u3000しましょう。",
    kNameLabelKana,
    { 8,         78, 46, 162, 67,     23,    99, 21, 3}};  // four squares of 21
// clang-format on

void drawReadWriteSheet(Sheet& sheet, const ReadWriteSheet& band) {
  // All texts first, so the lines are drawn over any text they cross.
  sheet.text(band.title, band.titleX, 17, 19);
  sheet.text(band.learnKanji, 18, 26, band.instructionSize);
  sheet.text(band.writeReadings, 15, 35);
  sheet.text(band.practiseKanji, 80, 35);
  printNameLabel(sheet, band.nameLabel);

  // Reading brackets at the right edge of each question column (as read).
  sheet.size(14);
  for (int k = 0; k < 10; ++k) {
    sheet.text(QStringLiteral("（"), 17, 40 + 19 * k);
    sheet.text(QStringLiteral("）"), 60, 40 + 19 * k);
  }
  printQuestionNumbers(sheet);

  // No line at x 143: the name cell runs to the bottom of the box.
  drawHeaderBoxWithoutScoreCell(sheet);

  sheet.penWidth(1);
  sheet.penStyle(kDot);
  drawSquareColumns(sheet, band.practiceGrid);
}

}  // namespace

void DrawReadWriteSheetStd(Sheet& sheet) { drawReadWriteSheet(sheet, kStd); }
void DrawReadWriteSheetMid(Sheet& sheet) { drawReadWriteSheet(sheet, kMid); }
void DrawReadWriteSheetLow(Sheet& sheet) { drawReadWriteSheet(sheet, kLow); }

}  // namespace quillet
