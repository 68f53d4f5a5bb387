#pragma once
// Two renderings of a page compared as a reader would: where the ink is.
// Glyph edges are drawn a little differently by every renderer, so a pixel
// of ink counts as matched when the other image has ink within a small
// radius.

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillet::test {

struct GrayImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // row by row, 0 black .. 255 white
  bool isInk(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)] < 128; }
};

// Reads a binary PGM (P5), as `pdftoppm -gray` writes it. Empty on failure.
GrayImage readPgm(const QByteArray& bytes);

struct InkDifference {
  long inkA = 0, inkB = 0;          // ink pixels in each image
  long unmatchedA = 0, unmatchedB = 0;  // ink with no ink of the other image near it
  bool sameSize = false;  // within two pixels; only the common part is compared
};

InkDifference compareInk(const GrayImage& a, const GrayImage& b, int radius);

// Rasterises page `page` (1-based) of a PDF in grey at the given resolution
// with pdftoppm. Empty on failure.
GrayImage rasterisePdfPage(const QString& pdfPath, int page, int dotsPerInch);

// Every page of a PDF the same way, with one run of pdftoppm. Empty on
// failure.
std::vector<GrayImage> rasterisePdf(const QString& pdfPath, int dotsPerInch);

}  // namespace quillet::test
