#include "layouts/PracticeSquares.h"

#include "layouts/ExtraSheetParts.h"

#include <optional>

namespace quillet {
namespace {

// Practice paper: dotted square columns that fill the page from the right
// edge (as read). The two lower bands keep an unlabelled bracket field at
// the right edge, where the other sheets have the name cell.
struct PracticeSquareSheet {
  std::optional<double> bracketSize;  // no bracket field when empty
  SquareColumns squares;
};

// clang-format off
//                                  columns   box of column 0       pitch  dividers (first, step, count)
const PracticeSquareSheet kStd{std::nullopt, {12, 16, 14, 160, 30, 18,   32, 16, 8}};  // 9 cells of 16
const PracticeSquareSheet kMid{15,           {10, 15, 21, 160, 39, 21,   34, 18, 7}};  // 19, then seven of 18
const PracticeSquareSheet kLow{18,           { 9, 15, 23, 162, 44, 23,   36, 21, 6}};  // 7 cells of 21
// clang-format on

void drawPracticeSquares(Sheet& sheet, const PracticeSquareSheet& band) {
  sheet.penWidth(1);
  sheet.penStyle(kDot);
  if (band.bracketSize) {
    sheet.text(QStringLiteral("〔"), 85, 15, *band.bracketSize);
    sheet.text(QStringLiteral("〕"), 150, 15);
  }
  drawSquareColumns(sheet, band.squares);
}

}  // namespace

void DrawPracticeSquaresStd(Sheet& sheet) { drawPracticeSquares(sheet, kStd); }
void DrawPracticeSquaresMid(Sheet& sheet) { drawPracticeSquares(sheet, kMid); }
void DrawPracticeSquaresLow(Sheet& sheet) { drawPracticeSquares(sheet, kLow); }

}  // namespace quillet
