#include "app/editor/EditorPictures.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// The main window's pictures; the editor may open before anything else
// has referred to them.
static void initAppResources() { Q_INIT_RESOURCE(resources); }

namespace quillet {
namespace {

// A data sheet going into a tray with a downward arrow.
constexpr char kSaveSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="7.5" y="1.5" width="15" height="17" rx="1.5" fill="#fffef6" stroke="#5a5a5a"/>
  <rect x="9.5" y="4" width="11" height="2.5" fill="#ffffc0"/>
  <path d="M10 9.5 H20 M10 12 H20 M10 14.5 H17" stroke="#8a8a8a"/>
  <path d="M23.5 7 V17" stroke="#2f9e44" stroke-width="3"/>
  <path d="M19 15 L23.5 21 L28 15 Z" fill="#2f9e44"/>
  <path d="M2.5 19.5 H8 L10 23.5 H22 L24 19.5 H29.5 V29.5 H2.5 Z" fill="#c9ced6" stroke="#4a4f57" stroke-linejoin="round"/>
  <path d="M10 26.5 H22" stroke="#4a4f57"/>
</svg>)";

// A data sheet with a red cross over it.
constexpr char kDeleteSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
  <rect x="3.5" y="2.5" width="19" height="27" rx="1.5" fill="#fffef6" stroke="#5a5a5a"/>
  <rect x="6" y="5.5" width="14" height="3" fill="#ffffc0"/>
  <path d="M6.5 12 H19 M6.5 15 H19 M6.5 18 H15 M6.5 21 H13 M6.5 24 H12" stroke="#8a8a8a"/>
  <path d="M15 14 L29 28 M29 14 L15 28" stroke="#d03030" stroke-width="3.5" stroke-linecap="round"/>
</svg>)";

// Draws the SVG afresh at each size, so the picture stays sharp.
class SvgIconEngine : public QIconEngine {
 public:
  explicit SvgIconEngine(QByteArray svg) : svg_(std::move(svg)) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    QSvgRenderer renderer(svg_);
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    renderer.render(painter, QRectF(rect));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap out(size);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return out;
  }
  QIconEngine* clone() const override { return new SvgIconEngine(svg_); }

 private:
  QByteArray svg_;
};

}  // namespace

QIcon saveDataPicture() { return QIcon(new SvgIconEngine(QByteArray(kSaveSvg))); }
QIcon deleteDataPicture() { return QIcon(new SvgIconEngine(QByteArray(kDeleteSvg))); }

QIcon shuffleDataPicture() {
  initAppResources();
  return QIcon(QStringLiteral(":/icons/shuffle.svg"));
}

}  // namespace quillet
