/*
 * Prints the header labels and rules at fixed coordinates. The box functions build on one another:
 * the outline, then the title and name-cell rules, then the score-cell rule.
 */
#include "layouts/HeaderBox.h"

namespace quillet {
namespace {

// え and ま are shared by the two kana labels; only the first character, as
// read, differs.
void printNameLabelEndingInMae(Sheet& sheet, const QString& first) {
  sheet.text(QStringLiteral("え"), 80, 17, 12);
  // No size is passed here: the 12 set by the first call stays in force for ま and the last
  // character.
  sheet.text(QStringLiteral("ま"), 80, 22);
  sheet.text(first, 80, 27);
}

}  // namespace

void printNameLabelKana(Sheet& sheet) { printNameLabelEndingInMae(sheet, QStringLiteral("な")); }

void printNameLabelPartlyKana(Sheet& sheet) { printNameLabelEndingInMae(sheet, QStringLiteral("名")); }

void printNameLabelKanji(Sheet& sheet, double x, double size) {
  sheet.text(QStringLiteral("前"), x, 18, size);
  // 名 takes the size just set for 前.
  sheet.text(QStringLiteral("名"), x, 26);
}

void printScoreMarkKana(Sheet& sheet) {
  sheet.text(QStringLiteral("ん"), 156, 16, 9);
  sheet.text(QStringLiteral("て"), 156, 19);
}

void drawHeaderBoxOutline(Sheet& sheet) {
  sheet.penWidth(6);
  sheet.penStyle(kSolid);
  sheet.line(15, 15, 160, 15);
  sheet.line(15, 15, 15, 33);
  sheet.line(15, 33, 160, 33);
  sheet.line(160, 15, 160, 33);
}

void drawHeaderBoxWithoutScoreCell(Sheet& sheet) {
  drawHeaderBoxOutline(sheet);
  sheet.line(79, 15, 79, 33);

  // The drop to width 3 comes after the heavy rules, and drawWorksheetHeaderBox draws its x 143
  // rule in it.
  sheet.penWidth(3);
  sheet.line(85, 15, 85, 33);
}

void drawWorksheetHeaderBox(Sheet& sheet) {
  drawHeaderBoxWithoutScoreCell(sheet);
  sheet.line(143, 15, 143, 33);
}

}  // namespace quillet
