#include "app/splash/ProgramPicture.h"

#include <QPainter>
#include <QSvgRenderer>

// Resources in a static library are only linked when something refers to
// them; this function is that reference. It must live outside any namespace.
static void initSplashResources() { Q_INIT_RESOURCE(quillet_splash); }

namespace quillet {

QString programPicturePath() {
  initSplashResources();
  return QStringLiteral(":/splash/quillet.svg");
}

ProgramPicture::ProgramPicture(QWidget* parent)
    : QWidget(parent), renderer_(new QSvgRenderer(programPicturePath(), this)) {
  // Stretched to whatever box the window gives it, like a stretched image control.
  renderer_->setAspectRatioMode(Qt::IgnoreAspectRatio);
}

bool ProgramPicture::isValid() const { return renderer_->isValid(); }

void ProgramPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  renderer_->render(&painter, QRectF(rect()));
}

}  // namespace quillet
