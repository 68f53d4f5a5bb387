#pragma once
// What the small windows share: fonts with substitutes for the Windows fonts
// they were drawn for, the version text and the 3-D edges.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QPalette;
class QWidget;

namespace quillet {

// "Ver.2.20", as the splash and the about box show it.
QString versionText();

enum class LookFont {
  ProportionalMincho,  // ＭＳ Ｐ明朝
  ProportionalGothic,  // ＭＳ Ｐゴシック
  TimesRoman,          // Times New Roman
};

// The font at the given size in points, falling back to a metric-alike
// font where the named one is not installed (IPA P fonts, Nimbus Roman).
QFont lookFont(LookFont family, qreal pointSize, bool bold = false, bool italic = false);

// The system's 3-D highlight and shadow colours.
QColor highlight3d(const QPalette& palette);
QColor shadow3d(const QPalette& palette);

// A sunken box around the rectangle from (x1, y1) to (x2, y2): shadow on the
// top and left, highlight on the right and bottom.
void drawSunkenBox(QPainter& painter, const QPalette& palette, int x1, int y1, int x2, int y2);

// An etched frame: a shadow outline with a highlight outline one pixel in.
void drawEtchedFrame(QPainter& painter, const QPalette& palette, const QRect& frame);

// A label placed at (x, y) as the small windows place their texts: the
// width given (or sized to the text when width is 0), text at the top.
QLabel* placeLabel(QWidget* parent, const QString& objectName, const QString& text, const QFont& font,
                   const QColor& colour, int x, int y, int width, Qt::Alignment alignment);

}  // namespace quillet
