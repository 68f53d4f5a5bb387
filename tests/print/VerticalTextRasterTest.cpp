// Vertical text painted into an image, checked where the ink lands: on the
// page as the layouts place it, and turned 90 degrees clockwise as a reader
// holds the sheet.

#include "print/VerticalText.h"


#include "print/FontConfig.h"
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace quillet;

namespace {

constexpr double kPxPerMm = 20;  // about 500 dots per inch
constexpr double kSizePt = 20;
const double kEm = kSizePt * 25.4 / 72;  // 7.056 mm
constexpr double kTolerance = 0.15;      // mm: antialiasing and glyph outlines

TextOp textAt(const QString& text, double x, double y) {
  TextOp op;
  op.x = x;
  op.y = y;
  op.text = text;
  op.font.name = QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = kSizePt;
  return op;
}

// A white page area of 120 x 40 mm, drawn by cairo in millimetres into the
// image's own pixels.
QImage paint(const TextOp& op) {
  QImage image(int(120 * kPxPerMm), int(40 * kPxPerMm), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, image.width(),
                                                                 image.height(), int(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPxPerMm, kPxPerMm);
  drawVerticalText(cr, op);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return image;
}

bool isInk(QRgb pixel) { return qGray(pixel) < 160; }

int inkCount(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += isInk(image.pixel(x, y));
  return count;
}

// The bounding box of the ink, in millimetres.
std::optional<QRectF> inkBounds(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (isInk(image.pixel(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  if (right < 0) return std::nullopt;
  return QRectF(QPointF(left, top) / kPxPerMm, QPointF(right, bottom) / kPxPerMm);
}

// Ink inside a rectangle given in page millimetres.
int inkIn(const QImage& image, const QRectF& mm) {
  const QRect px = QRectF(mm.topLeft() * kPxPerMm, mm.bottomRight() * kPxPerMm).toAlignedRect() & image.rect();
  int count = 0;
  for (int y = px.top(); y <= px.bottom(); ++y)
    for (int x = px.left(); x <= px.right(); ++x) count += isInk(image.pixel(x, y));
  return count;
}

class VerticalTextRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!isFamilyInstalled(QStringLiteral("IPAGothic"))) GTEST_SKIP() << "IPAGothic is not installed";
  }

  static void expectInBand(const QRectF& ink, double y, const char* what) {
    EXPECT_GE(ink.top(), y - kTolerance) << what;
    EXPECT_LE(ink.bottom(), y + kEm + kTolerance) << what;
  }
};

TEST_F(VerticalTextRasterTest, FullWidthTextFillsItsBandOneEmPerCharacter) {
  const auto ink = inkBounds(paint(textAt(QStringLiteral("漢字テスト"), 10, 12)));
  ASSERT_TRUE(ink);
  expectInBand(*ink, 12, "漢字テスト");
  EXPECT_GE(ink->left(), 10 - kTolerance);
  EXPECT_LE(ink->right(), 10 + 5 * kEm + kTolerance);
  EXPECT_GT(ink->right(), 10 + 4 * kEm) << "the fifth character ends in the fifth em";
  EXPECT_GT(ink->height(), 0.7 * kEm) << "glyphs span the band";
}

TEST_F(VerticalTextRasterTest, SidewaysLatinAndUprightKanjiBothSitCentredInTheBand) {
  for (const char* text : {"漢", "ABC", "123", "漢字ABC123かな"}) {
    const auto ink = inkBounds(paint(textAt(QString::fromUtf8(text), 10, 12)));
    ASSERT_TRUE(ink) << text;
    expectInBand(*ink, 12, text);
    EXPECT_NEAR(ink->center().y(), 12 + kEm / 2, 0.15 * kEm) << text;
    EXPECT_GE(ink->left(), 10 - kTolerance) << text;
  }
  const auto latin = inkBounds(paint(textAt(QStringLiteral("ABC"), 10, 12)));
  EXPECT_LE(latin->right(), 10 + 1.5 * kEm + kTolerance) << "half-width letters take half an em";
}

// As read (sheet turned clockwise), an upright "上" keeps its long stroke at
// the bottom, and a sideways "T" has its bar on the right of the column.
TEST_F(VerticalTextRasterTest, GlyphsFaceTheReaderOfTheTurnedSheet) {
  const QTransform clockwise = QTransform().rotate(90);
  const auto heaviestRow = [](const QImage& image) {
    int best = 0, bestCount = -1;
    for (int y = 0; y < image.height(); ++y) {
      int count = 0;
      for (int x = 0; x < image.width(); ++x) count += isInk(image.pixel(x, y));
      if (count > bestCount) bestCount = count, best = y;
    }
    return best;
  };
  const QImage up = paint(textAt(QStringLiteral("上"), 10, 12)).transformed(clockwise);
  // As read, the text starts 10 mm from the top: its one em square is 10..10+em.
  EXPECT_GT(heaviestRow(up) / kPxPerMm, 10 + kEm / 2);
  EXPECT_LT(heaviestRow(up) / kPxPerMm, 10 + kEm + kTolerance);

  // Sideways Latin is turned back by the same quarter turn: on the page it
  // stands as in a horizontal line, bar at the top.
  const QImage t = paint(textAt(QStringLiteral("T"), 10, 12));
  const auto ink = inkBounds(t);
  ASSERT_TRUE(ink);
  EXPECT_LT(heaviestRow(t) / kPxPerMm, ink->center().y());
}

TEST_F(VerticalTextRasterTest, UnderlineRunsAlongTheRightSideStrikeoutThroughTheMiddle) {
  // The ideographic space leaves the second square empty but for the lines.
  TextOp plain = textAt(QStringLiteral("漢　漢"), 10, 12);
  TextOp underlined = plain, struck = plain;
  underlined.font.underline = true;
  struck.font.strikethru = true;
  // Page y = band top is the column's right edge as read.
  const QRectF rightEdgeOfSpace(10 + 1.2 * kEm, 12, 0.6 * kEm, 0.08 * kEm);
  const QRectF middleOfSpace(10 + 1.2 * kEm, 12 + 0.45 * kEm, 0.6 * kEm, 0.1 * kEm);
  EXPECT_EQ(inkIn(paint(plain), rightEdgeOfSpace), 0);
  EXPECT_EQ(inkIn(paint(plain), middleOfSpace), 0);
  EXPECT_GT(inkIn(paint(underlined), rightEdgeOfSpace), 0);
  EXPECT_EQ(inkIn(paint(underlined), middleOfSpace), 0);
  EXPECT_GT(inkIn(paint(struck), middleOfSpace), 0);
  for (const TextOp& op : {underlined, struck}) {
    const auto ink = inkBounds(paint(op));
    ASSERT_TRUE(ink);
    expectInBand(*ink, 12, "decorated");
    EXPECT_NEAR(ink->right(), 10 + 3 * kEm, kTolerance) << "the line spans the whole text";
  }
}

TEST_F(VerticalTextRasterTest, BoldIsHeavierAndItalicSlantsWithinTheBand) {
  TextOp regular = textAt(QStringLiteral("漢字一"), 10, 12);
  TextOp bold = regular, italic = regular;
  bold.font.bold = true;
  italic.font.italic = true;
  EXPECT_GT(inkCount(paint(bold)), 1.1 * inkCount(paint(regular)));

  // "一" is a thin stroke across the column; slanted, it covers more of the
  // column's length.
  const auto alone = [](TextOp op) {
    op.text = QStringLiteral("一");
    return *inkBounds(paint(op));
  };
  EXPECT_GT(alone(italic).width(), alone(regular).width() + 0.1 * kEm);
  const auto ink = inkBounds(paint(italic));
  ASSERT_TRUE(ink);
  expectInBand(*ink, 12, "italic");
}

TEST_F(VerticalTextRasterTest, TextTakesItsColour) {
  TextOp red = textAt(QStringLiteral("漢"), 10, 12);
  red.color = qRgb(255, 0, 0);
  const QImage image = paint(red);
  int redPixels = 0, otherInk = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60) ++redPixels;
      else if (isInk(p) && qRed(p) < 200) ++otherInk;
    }
  EXPECT_GT(redPixels, 100);
  EXPECT_EQ(otherInk, 0);
}

// A character no font has prints as the geta mark, as 〓 itself does.
TEST_F(VerticalTextRasterTest, ACharacterNoFontHasPrintsAsTheGetaMark) {
  // U+10FFFD, private use: in no font (an emoji may be, DejaVu Sans has some).
  const QImage missing = paint(textAt(QStringLiteral("漢\U0010FFFD字"), 10, 12));
  const QImage geta = paint(textAt(QStringLiteral("漢〓字"), 10, 12));
  const QRectF square(10 + kEm + 0.05, 12, kEm - 0.1, kEm);
  EXPECT_GT(inkIn(missing, square), 0);
  EXPECT_EQ(inkIn(missing, square), inkIn(geta, square));
  EXPECT_GT(inkIn(missing, QRectF(10 + 2 * kEm, 12, kEm, kEm)), 0);
}

TEST_F(VerticalTextRasterTest, ImpossiblePlacesAndSizesDrawNothingAndDoNotFail) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x, y, sizePt;
  } cases[] = {{1e9, 12, 20}, {10, 1e9, 20}, {10, -1e9, 20}, {nan, 12, 20}, {10, inf, 20},
               {10, 12, 0},   {10, 12, -5},  {10, 12, nan}, {10, 12, 1e12}};
  for (const auto& c : cases) {
    TextOp op = textAt(QStringLiteral("漢字"), c.x, c.y);
    op.font.sizePt = c.sizePt;
    EXPECT_EQ(inkCount(paint(op)), 0) << c.x << " " << c.y << " " << c.sizePt;
  }
  // Far longer than any paper: painted up to the edge, the rest never laid out.
  const auto ink = inkBounds(paint(textAt(QString(100000, QChar(u'漢')), 10, 12)));
  ASSERT_TRUE(ink);
  EXPECT_NEAR(ink->right(), 120, 0.5);
}

}  // namespace
