/*
 * Shared looks for the small windows: fonts chosen from a list of families with fallbacks, the
 * version string built from the build's version constant, and 3-D edges coloured by the palette's
 * Light and Dark roles. The edge painters save and restore the painter, so the caller's pen and
 * brush survive them.
 */
#include "app/ui/WindowLook.h"

#include "QuilletVersion.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace quillet {

QFont lookFont(LookFont family, qreal pointSize, bool bold, bool italic) {
  QFont font;
  switch (family) {
    case LookFont::ProportionalMincho:
      // Families are tried in order: the Windows name in Japanese and in Latin form, then the IPA
      // substitutes, then Noto.
      font.setFamilies({QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("MS PMincho"), QStringLiteral("IPAPMincho"),
                        QStringLiteral("IPA P明朝"), QStringLiteral("Noto Serif CJK JP")});
      font.setStyleHint(QFont::Serif);
      break;
    case LookFont::ProportionalGothic:
      font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                        QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")});
      font.setStyleHint(QFont::SansSerif);
      break;
    case LookFont::TimesRoman:
      font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Nimbus Roman"),
                        QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"), QStringLiteral("DejaVu Serif")});
      font.setStyleHint(QFont::Times);
      break;
  }
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

QString versionText() { return QStringLiteral("Ver.") + QString::fromLatin1(kQuilletVersion); }

QColor highlight3d(const QPalette& palette) { return palette.color(QPalette::Light); }
QColor shadow3d(const QPalette& palette) { return palette.color(QPalette::Dark); }

void drawSunkenBox(QPainter& painter, const QPalette& palette, int x1, int y1, int x2, int y2) {
  painter.save();
  painter.setPen(QPen(shadow3d(palette), 1));
  painter.drawLine(x1, y1, x2, y1);
  painter.drawLine(x1, y1, x1, y2);
  painter.setPen(QPen(highlight3d(palette), 1));
  // The highlight lines start one pixel past the shadow's corners, so the colours never overlap at
  // (x2, y1) or (x1, y2).
  painter.drawLine(x2, y1 + 1, x2, y2);
  painter.drawLine(x1 + 1, y2, x2, y2);
  painter.restore();
}

void drawEtchedFrame(QPainter& painter, const QPalette& palette, const QRect& frame) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(shadow3d(palette), 1));
  // A stroked rectangle is one pixel wider and taller than its QRect, so a 353x201 frame gets a
  // shadow from (0,0) to (351,199) and a highlight from (1,1) to (352,200).
  painter.drawRect(frame.adjusted(0, 0, -2, -2));
  painter.setPen(QPen(highlight3d(palette), 1));
  painter.drawRect(frame.adjusted(1, 1, -1, -1));
  painter.restore();
}

QLabel* placeLabel(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
                   const QColor& colour, int x, int y, int width, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  label->setAlignment(alignment | Qt::AlignTop);
  const QSize natural = label->sizeHint();
  // Height is always the text's natural height; a width of 0 or less sizes the box to the text.
  label->setGeometry(x, y, width > 0 ? width : natural.width(), natural.height());
  return label;
}

}  // namespace quillet
