// A page drawn for the screen into caller-owned pixels: where a box lands
// upright and turned as read, and that pens keep their printed width.

#include "print/PageRaster.h"
#include "print/PageRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quillet;

namespace {

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  bool dark(int x, int y) const { return (argb[size_t(y) * size_t(width) + size_t(x)] & 0xff) < 128; }
};

Pixels draw(const Page& page, Paper paper, double dpi, bool turned) {
  const PixelSize size = sheetPixelSize(paper, dpi, turned);
  Pixels p{size.width, size.height, std::vector<uint32_t>(size_t(size.width) * size_t(size.height), 0)};
  renderPageToBuffer(reinterpret_cast<unsigned char*>(p.argb.data()), p.width, p.height, p.width * 4, page, paper,
                     dpi, turned);
  return p;
}

// The bounding box of dark pixels: left, top, right, bottom (exclusive).
std::vector<int> inkBox(const Pixels& p) {
  int l = p.width, t = p.height, r = -1, b = -1;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (p.dark(x, y)) l = std::min(l, x), t = std::min(t, y), r = std::max(r, x + 1), b = std::max(b, y + 1);
  return {l, t, r, b};
}

TEST(PageRasterTest, ABoxLandsAtItsMillimetresUprightAndTurnedClockwise) {
  Page page;
  page.ops.emplace_back(LineOp{20, 30, 60, 50, kBlack, 12, kSolid, true});
  constexpr double dpi = 254;  // 10 pixels per millimetre
  const Pixels upright = draw(page, Paper::B5, dpi, false);
  EXPECT_EQ(upright.width, 1820);
  EXPECT_EQ(upright.height, 2570);
  EXPECT_EQ(upright.argb[0], 0xffffffffu) << "white paper";
  const double o = kPdfOriginMm * 10, halfPen = 12 * 25.4 / kPenDotsPerInch / 2 * 10;
  const std::vector<int> box = inkBox(upright);
  EXPECT_NEAR(box[0], o + 200 - halfPen, 1.5);
  EXPECT_NEAR(box[1], o + 300 - halfPen, 1.5);
  EXPECT_NEAR(box[2], o + 600 + halfPen, 1.5);
  EXPECT_NEAR(box[3], o + 500 + halfPen, 1.5);

  // Turned: the sheet's left edge is the top, its bottom edge the left.
  const Pixels turned = draw(page, Paper::B5, dpi, true);
  EXPECT_EQ(turned.width, 2570);
  EXPECT_EQ(turned.height, 1820);
  const std::vector<int> t = inkBox(turned);
  EXPECT_NEAR(t[0], 2570 - box[3], 1.5);
  EXPECT_NEAR(t[1], box[0], 1.5);
  EXPECT_NEAR(t[2], 2570 - box[1], 1.5);
  EXPECT_NEAR(t[3], box[2], 1.5);
}

TEST(PageRasterTest, PensKeepTheirPrintedWidthAtAnyResolution) {
  Page page;
  page.ops.emplace_back(LineOp{10, 40, 100, 40, kBlack, 24, kSolid, false});  // 1.016 mm
  for (double dpi : {127.0, 508.0}) {
    const Pixels p = draw(page, Paper::A5, dpi, false);
    const int x = int(std::lround((kPdfOriginMm + 50) * dpi / 25.4));
    int dark = 0;
    for (int y = 0; y < p.height; ++y) dark += p.dark(x, y);
    EXPECT_NEAR(dark, 24 * 25.4 / kPenDotsPerInch * dpi / 25.4, 1.5) << dpi;
  }
}

TEST(PageRasterTest, NothingIsDrawnIntoNoBuffer) {
  Page page;
  page.ops.emplace_back(LineOp{10, 40, 100, 40, kBlack, 6, kSolid, false});
  renderPageToBuffer(nullptr, 100, 100, 400, page, Paper::A4, 96, false);
  std::vector<uint32_t> pixels(4, 0x12345678);
  renderPageToBuffer(reinterpret_cast<unsigned char*>(pixels.data()), 0, 2, 8, page, Paper::A4, 96, false);
  EXPECT_EQ(pixels[0], 0x12345678u);
}

}  // namespace
