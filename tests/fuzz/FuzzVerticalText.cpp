// Any text in any font attributes, shaped and painted vertically.

#include "print/VerticalText.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static QImage image(200, 300, QImage::Format_ARGB32_Premultiplied);
  const uint8_t flags = data[0];
  const uint8_t sizeByte = data[1];
  // The rest as UTF-16 units: unpaired surrogates and controls included.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 2), qsizetype((size - 2) / 2));
  TextOp op;
  op.x = (flags & 0x40) ? -5 : 10;
  op.y = 20;
  op.text = text;
  op.font.name = (flags & 0x20) ? QStringLiteral("@IPA明朝") : QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = 1 + sizeByte % 40;
  op.font.bold = flags & 1;
  op.font.italic = flags & 2;
  op.font.underline = flags & 4;
  op.font.strikethru = flags & 8;
  QPainter painter(&image);
  painter.scale(200 / 210.0, 200 / 210.0);
  paintVerticalText(painter, op);
  return 0;
}
