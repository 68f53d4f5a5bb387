#include "print/ColumnFit.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"

#include <cmath>

namespace quillet {
namespace {

// Lengths are sums of font units; a text that fits exactly must not be
// condensed by a rounding error.
constexpr double kToleranceMm = 0.01;

}  // namespace

ColumnFit fitAlongColumn(double naturalMm, double roomMm) {
  ColumnFit fit;
  if (!(naturalMm > roomMm + kToleranceMm)) return fit;
  const double share = roomMm > 0 ? roomMm / naturalMm : 0;
  if (share >= kClosestPitch) {
    fit.pitch = share;
  } else {
    fit.pitch = kClosestPitch;
    fit.scale = std::max(share, kMostCondensed) / kClosestPitch;
    fit.fits = share >= kMostCondensed;
  }
  return fit;
}

double columnLengthMm(const TextOp& op, double reachMm) {
  const double em = pointsToMm(op.font.sizePt);
  if (!(em > 0) || !(reachMm > 0) || op.text.isEmpty()) return 0;
  const ColumnLayout layout =
      layOutColumn(op.text, FontChain::forName(op.font.name, op.font.bold), (reachMm + em) / em * kEmUnits, op.pitch);
  return layout.length * em / kEmUnits;
}

}  // namespace quillet
