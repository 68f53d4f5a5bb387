#include "support/RasterCompare.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace quillet::test {
namespace {

// The next whitespace-separated header field of a PGM, skipping comments.
QByteArray headerField(const QByteArray& bytes, qsizetype* at) {
  while (*at < bytes.size()) {
    const char c = bytes[*at];
    if (c == '#') {
      while (*at < bytes.size() && bytes[*at] != '\n') ++*at;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      ++*at;
    } else {
      break;
    }
  }
  const qsizetype start = *at;
  while (*at < bytes.size() && !QByteArrayView(" \n\r\t").contains(bytes[*at])) ++*at;
  return bytes.mid(start, *at - start);
}

// Whether `image` has ink within `radius` of (x, y).
bool inkNear(const GrayImage& image, int x, int y, int radius) {
  for (int dy = -radius; dy <= radius; ++dy) {
    const int yy = y + dy;
    if (yy < 0 || yy >= image.height) continue;
    for (int dx = -radius; dx <= radius; ++dx) {
      const int xx = x + dx;
      if (xx >= 0 && xx < image.width && image.isInk(xx, yy)) return true;
    }
  }
  return false;
}

}  // namespace

GrayImage readPgm(const QByteArray& bytes) {
  qsizetype at = 0;
  if (headerField(bytes, &at) != "P5") return {};
  GrayImage image;
  image.width = headerField(bytes, &at).toInt();
  image.height = headerField(bytes, &at).toInt();
  const int maxValue = headerField(bytes, &at).toInt();
  ++at;  // the one whitespace byte before the pixels
  const qsizetype size = qsizetype(image.width) * image.height;
  if (image.width <= 0 || image.height <= 0 || maxValue != 255 || bytes.size() - at < size) return {};
  image.pixels.assign(bytes.begin() + at, bytes.begin() + at + size);
  return image;
}

InkDifference compareInk(const GrayImage& a, const GrayImage& b, int radius) {
  InkDifference d;
  // Page sizes in whole points round differently from sizes in millimetres:
  // a pixel or two of the edge is no difference in geometry.
  d.sameSize = std::abs(a.width - b.width) <= 2 && std::abs(a.height - b.height) <= 2;
  if (!d.sameSize) return d;
  const int width = std::min(a.width, b.width), height = std::min(a.height, b.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inA = a.isInk(x, y), inB = b.isInk(x, y);
      d.inkA += inA;
      d.inkB += inB;
      if (inA && !inB && !inkNear(b, x, y, radius)) ++d.unmatchedA;
      if (inB && !inA && !inkNear(a, x, y, radius)) ++d.unmatchedB;
    }
  return d;
}

GrayImage rasterisePdfPage(const QString& pdfPath, int page, int dotsPerInch) {
  QProcess process;
  process.start(QStringLiteral("pdftoppm"),
                {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page), pdfPath});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return readPgm(process.readAllStandardOutput());
}

std::vector<GrayImage> rasterisePdf(const QString& pdfPath, int dotsPerInch) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  QProcess process;
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dotsPerInch),
                                             pdfPath, dir.filePath(QStringLiteral("page"))});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  // page-1.pgm, page-2.pgm, ... (page-01.pgm from ten pages on): in order by name.
  std::vector<GrayImage> pages;
  for (const QString& name : QDir(dir.path()).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    pages.push_back(readPgm(file.readAll()));
    if (pages.back().width == 0) return {};
  }
  return pages;
}

}  // namespace quillet::test
