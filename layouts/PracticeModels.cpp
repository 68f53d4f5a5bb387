#include "layouts/PracticeModels.h"

#include "layouts/SquareCells.h"
#include "layouts/StrokeOrderFont.h"

#include <algorithm>
#include <optional>

namespace quillet {
namespace {

constexpr int kTracingSquares = 2;

// A text op's band runs across the column from y and down it from x, one em
// per full-width character: so a single kanji fills the em square at
// (x, y), and centring that square centres the kanji.
// shiftDown (in ems) moves it down the column for a font whose glyphs do
// not sit in the middle of their squares.
void printCentred(Sheet& sheet, const QString& kanji, const SquareCell& cell, double shiftDown = 0) {
  const double em = cell.side() * kModelShareOfSquare;  // base millimetres
  sheet.text(kanji, cell.centreX() - em / 2 + shiftDown * em, cell.centreY() - em / 2, em * 72.0 / 25.4);
}

void reportNoModels(PrintSurface& surface) {
  Finding finding;
  finding.kind = Finding::NoModels;
  finding.item = QStringLiteral("手本");
  finding.message = QStringLiteral("問題にも答えにも手本にする漢字がありません");
  surface.report(finding);
}

}  // namespace

void drawPracticeModels(Sheet& sheet, const SquareColumns& squares) {
  const PracticeAids& aids = sheet.practiceAids();
  PrintSurface& surface = sheet.surface();
  if (aids.models.isEmpty()) {
    if (aids.modelsAsked) reportNoModels(surface);
    return;
  }
  const QStringList models = aids.models.mid(aids.firstModel);
  aids.nextModel = aids.firstModel + std::min<int>(squares.columns, int(models.size()));
  const QString sheetFont = surface.FontName;
  const double sizeInForce = surface.FontSize;
  const Rgb colourInForce = surface.ForeColor;

  const int columns = std::min<int>(squares.columns, int(models.size()));
  for (int r = 0; r < columns; ++r) {
    const QString& kanji = models[r];
    const std::vector<SquareCell> cells = cellsOfColumn(squares, r);
    const QList<uint> codePoints = kanji.toUcs4();
    const std::optional<double> strokeOrder =
        codePoints.isEmpty() ? std::nullopt : strokeOrderShiftDown(char32_t(codePoints.first()));

    surface.FontName = strokeOrder ? strokeOrderFontName() : sheetFont;
    sheet.color(kBlack);
    printCentred(sheet, kanji, cells[0], strokeOrder.value_or(0));

    surface.FontName = sheetFont;
    sheet.color(kTracingGrey);
    for (size_t i = 1; i <= kTracingSquares && i < cells.size(); ++i) printCentred(sheet, kanji, cells[i]);
  }

  surface.FontName = sheetFont;
  surface.FontSize = sizeInForce;
  sheet.color(colourInForce);
}

}  // namespace quillet
