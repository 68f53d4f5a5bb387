#include "print/TextOverflow.h"

#include "print/FontResolver.h"
#include "print/PageRenderer.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"

#include <cmath>

namespace quillet {
namespace {

// Rounding in the layouts' scaled coordinates puts some texts a hair past a
// margin; a tenth of a millimetre is far below anything a printer cuts.
constexpr double kToleranceMm = 0.1;

}  // namespace

QRectF printableAreaMm(Paper paper) {
  const QSizeF size = paperSizeMm(paper);
  return QRectF(0, 0, size.width() - 2 * kPdfOriginMm, size.height() - 2 * kPdfOriginMm);
}

QRectF textExtentMm(const TextOp& op, Paper paper) {
  const double em = pointsToMm(op.font.sizePt);
  if (!(em > 0) || !std::isfinite(op.x) || !std::isfinite(op.y) || op.text.isEmpty()) return {};
  // Enough of the column to tell whether it passes the paper's far edge.
  const double reachMm = std::max(0.0, paperSizeMm(paper).width() - op.x) + em;
  const ColumnLayout layout =
      layOutColumn(op.text, FontChain::forName(op.font.name, op.font.bold), reachMm / em * kEmUnits, op.pitch);
  if (layout.runs.empty() || !(layout.length > 0)) return {};
  return QRectF(op.x, op.y, layout.length * em / kEmUnits, em);
}

bool textLeavesPage(const TextOp& op, Paper paper) {
  const QRectF extent = textExtentMm(op, paper);
  if (extent.isEmpty()) return false;
  const QRectF allowed = printableAreaMm(paper).adjusted(-kToleranceMm, -kToleranceMm, kToleranceMm, kToleranceMm);
  return !allowed.contains(extent);
}

std::vector<QRectF> overflowingTexts(const Page& page, Paper paper) {
  std::vector<QRectF> found;
  for (const DrawOp& op : page.ops)
    if (const auto* text = std::get_if<TextOp>(&op); text && textLeavesPage(*text, paper))
      found.push_back(textExtentMm(*text, paper));
  return found;
}

int countOverflowingTexts(const std::vector<Document>& documents) {
  int count = 0;
  for (const Document& document : documents)
    for (const Page& page : document.pages) count += int(overflowingTexts(page, document.paper).size());
  return count;
}

QString overflowWarning(int count) { return QStringLiteral("%1 行が用紙からはみ出しています").arg(count); }

}  // namespace quillet
