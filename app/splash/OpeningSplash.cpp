#include "app/splash/OpeningSplash.h"

#include "app/splash/ProgramPicture.h"
#include "app/ui/WindowLook.h"
#include "app/ui/WindowPlacement.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

namespace quillet {
namespace {

// The content sits in a frame; positions inside are relative to it.
constexpr QPoint kFrameOrigin(8, 0);
constexpr QSize kFrameSize(353, 201);

class OpeningFrame : public QWidget {
 public:
  explicit OpeningFrame(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawEtchedFrame(painter, palette(), rect());
    drawSunkenBox(painter, palette(), 88, 88, 336, 184);
    painter.setPen(QPen(QColor(0, 192, 192), 5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(104, 128, 320, 128);
    // A white line over the frame's top edge.
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(0, 1, 352, 1);
  }
};

}  // namespace

OpeningSplash::OpeningSplash(QWidget* parent) : TimedSplash(kIntervalMs, parent) {
  setObjectName(QStringLiteral("opening"));
  setFixedSize(369, 209);

  auto* frame = new OpeningFrame(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  frame->setGeometry(QRect(kFrameOrigin, kFrameSize));

  placeLabel(frame, QStringLiteral("Label1"), QStringLiteral("クイレット"),
             lookFont(LookFont::ProportionalMincho, 16.5, /*bold=*/true), QColor(0, 128, 0), 12, 40, 329,
             Qt::AlignHCenter);
  auto* picture = new ProgramPicture(frame);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setGeometry(16, 104, 57, 57);
  QLabel* name = placeLabel(frame, QStringLiteral("Label2"), QStringLiteral("Quillet"),
                            lookFont(LookFont::TimesRoman, 24, false, /*italic=*/true), QColor(0, 0, 255),
                            144, 104, 0, Qt::AlignLeft);
  // The name's box is opaque, so the teal rule shows on either side of it
  // instead of running through the letters.
  name->setAutoFillBackground(true);
  placeLabel(frame, QStringLiteral("Label3"), versionText(),
             lookFont(LookFont::TimesRoman, 13.5), Qt::black, 96, 152, 233, Qt::AlignHCenter);

  centreOnScreen(this);
}

void OpeningSplash::paintEvent(QPaintEvent*) {
  // A raised edge of 2-pixel lines.
  QPainter painter(this);
  const int w = width(), h = height();
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(0, 0, w, 2);
  painter.drawRect(0, 0, 2, h);
  painter.setBrush(QColor(64, 64, 64));
  painter.drawRect(w - 2, 0, 2, h);
  painter.drawRect(0, h - 2, w, 2);
}

bool closeOpeningSplash() {
  bool closed = false;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("opening") && window->isVisible()) {
      window->close();
      closed = true;
    }
  }
  return closed;
}

}  // namespace quillet
