#include "app/preview/PageView.h"

#include "app/preview/PageImage.h"
#include "print/PageRenderer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

constexpr int kMargin = 24;  // desk around the pages
constexpr int kGap = 16;     // desk between pages
constexpr int kShadow = 4;
const QColor kDesk(112, 112, 112);
const QColor kShadowColour(0, 0, 0, 110);
constexpr int kZoomSteps[] = {50, 75, 100, 125, 150, 200, 300, 400};

}  // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("previewPages"));
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setDocuments(std::vector<Document> documents, const Findings& findings) {
  documents_ = std::move(documents);
  pages_ = previewPages(documents_);
  outlines_.assign(pages_.size(), {});
  outlineCount_ = 0;
  for (const Finding& finding : findings) {
    if (finding.area.isEmpty()) continue;
    for (size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i].document != finding.document || pages_[i].number != finding.page + 1) continue;
      outlines_[i].push_back(finding.area);
      ++outlineCount_;
    }
  }
  failure_.clear();
  failureDetail_.clear();
  images_.assign(pages_.size(), QImage());
  relayout();
  // The page in view stays in view: a change of answers or squares adds
  // or drops pages after it, not before.
  const int keep = std::clamp(current_, 0, std::max(0, int(pages_.size()) - 1));
  current_ = -1;
  goToPage(keep);
  viewport()->update();
}

void PageView::showFailure(const QString& message, const QString& detail) {
  documents_.clear();
  pages_.clear();
  outlines_.clear();
  outlineCount_ = 0;
  images_.clear();
  failure_ = message.isEmpty() ? QStringLiteral("印刷できません。") : message;
  failureDetail_ = detail;
  relayout();
  viewport()->update();
}

void PageView::goToPage(int index) {
  if (pages_.empty()) return;
  index = std::clamp(index, 0, int(pages_.size()) - 1);
  if (twoUp_) index -= index % 2;
  const bool changed = index != current_;
  current_ = index;
  scrollingToPage_ = true;
  verticalScrollBar()->setValue(pageRects_[size_t(index)].top() - kMargin);
  scrollingToPage_ = false;
  if (changed) Q_EMIT currentPageChanged(current_);
}

void PageView::setZoomMode(ZoomMode mode) {
  zoomMode_ = mode;
  relayout();
  goToPage(current_);
  viewport()->update();
  Q_EMIT zoomChanged();
}

void PageView::setZoomPercent(int percent) {
  zoomPercent_ = std::clamp(percent, kMinZoomPercent, kMaxZoomPercent);
  setZoomMode(ZoomMode::Percent);
}

int PageView::effectivePercent() const {
  return int(std::lround(pixelsPerMm() / pixelsPerMmAt(100) * 100));
}

void PageView::zoomIn() {
  const int now = effectivePercent();
  for (int step : kZoomSteps)
    if (step > now) return setZoomPercent(step);
  setZoomPercent(kMaxZoomPercent);
}

void PageView::zoomOut() {
  const int now = effectivePercent();
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
    if (*it < now) return setZoomPercent(*it);
  setZoomPercent(kMinZoomPercent);
}

void PageView::setTwoUp(bool twoUp) {
  twoUp_ = twoUp;
  relayout();
  goToPage(current_);
  viewport()->update();
}

double PageView::pixelsPerMmAt(int percent) const { return percent / 100.0 * logicalDpiX() / 25.4; }

QSizeF PageView::turnedPageMm(int index) const {
  return paperSizeMm(pages_[size_t(index)].paper).transposed();
}

double PageView::pixelsPerMm() const {
  if (zoomMode_ == ZoomMode::Percent || pages_.empty()) return pixelsPerMmAt(zoomPercent_);
  QSizeF largest;
  for (int i = 0; i < int(pages_.size()); ++i) largest = largest.expandedTo(turnedPageMm(i));
  const int perRow = twoUp_ && pages_.size() > 1 ? 2 : 1;
  const double width = std::max(1, viewport()->width() - 2 * kMargin - (perRow - 1) * kGap);
  const double height = std::max(1, viewport()->height() - 2 * kMargin);
  double scale = width / (perRow * largest.width());
  if (zoomMode_ == ZoomMode::FitPage) scale = std::min(scale, height / largest.height());
  return std::max(scale, 0.05);
}

void PageView::relayout() {
  pageRects_.assign(pages_.size(), QRect());
  const double scale = pixelsPerMm();
  if (std::abs(scale * devicePixelRatioF() - imageScale_) > 1e-9) {
    images_.assign(pages_.size(), QImage());
    imageScale_ = scale * devicePixelRatioF();
  }
  const int perRow = twoUp_ ? 2 : 1;
  struct Row {
    int first, count, width, height;
  };
  std::vector<Row> rows;
  int widest = 0;
  for (int first = 0; first < int(pages_.size()); first += perRow) {
    Row row{first, std::min(perRow, int(pages_.size()) - first), 0, 0};
    for (int i = first; i < first + row.count; ++i) {
      const QSizeF mm = turnedPageMm(i);
      row.width += int(std::lround(mm.width() * scale)) + (i > first ? kGap : 0);
      row.height = std::max(row.height, int(std::lround(mm.height() * scale)));
    }
    widest = std::max(widest, row.width);
    rows.push_back(row);
  }
  const int contentWidth = std::max(widest + 2 * kMargin, viewport()->width());
  int y = kMargin;
  for (const Row& row : rows) {
    // Pages are read from right to left, like the columns on them: the
    // earlier page of a pair lies on the right.
    int right = (contentWidth + row.width) / 2;
    for (int i = row.first; i < row.first + row.count; ++i) {
      const QSizeF mm = turnedPageMm(i);
      const QSize size(int(std::lround(mm.width() * scale)), int(std::lround(mm.height() * scale)));
      pageRects_[size_t(i)] = QRect(QPoint(right - size.width(), y), size);
      right -= size.width() + kGap;
    }
    y += row.height + kGap;
  }
  contentSize_ = QSize(contentWidth, rows.empty() ? 0 : y - kGap + kMargin);

  horizontalScrollBar()->setRange(0, std::max(0, contentSize_.width() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, contentSize_.height() - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(std::max(1, viewport()->height() / 20));
}

QRect PageView::pageRectInViewport(int index) const {
  if (index < 0 || index >= int(pageRects_.size())) return {};
  return pageRects_[size_t(index)].translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void PageView::updateCurrentFromScroll() {
  if (pages_.empty() || scrollingToPage_) return;
  // The page that fills the upper part of the view is the one being read.
  const int mark = verticalScrollBar()->value() + viewport()->height() / 3;
  int index = 0;
  for (int i = 0; i < int(pageRects_.size()); ++i)
    if (pageRects_[size_t(i)].top() - kGap <= mark) index = i;
  if (twoUp_) index -= index % 2;
  if (index != current_) {
    current_ = index;
    Q_EMIT currentPageChanged(current_);
  }
}

const QImage& PageView::pageImage(int index) {
  QImage& image = images_[size_t(index)];
  if (image.isNull()) {
    const PreviewPage& page = pages_[size_t(index)];
    image = renderPageImage(*page.page, page.paper, imageScale_ * 25.4, true);
    image.setDevicePixelRatio(devicePixelRatioF());
  }
  return image;
}

void PageView::paintPage(QPainter& painter, int index, const QRect& rect) {
  painter.fillRect(rect.translated(kShadow, kShadow), kShadowColour);
  painter.drawImage(rect.topLeft(), pageImage(index));

  // Texts with a finding, outlined where they stand (never printed: the
  // outline is drawn over the picture of the page, not into it).
  const std::vector<QRectF>& outlines = outlines_[size_t(index)];
  if (outlines.empty()) return;
  const double scale = pixelsPerMm();
  const double paperLength = paperSizeMm(pages_[size_t(index)].paper).height();
  painter.save();
  painter.setClipRect(rect);
  painter.setPen(QPen(Qt::red, 1));
  painter.setBrush(Qt::NoBrush);
  for (const QRectF& text : outlines) {
    const QRectF onPaper = text.translated(kPdfOriginMm, kPdfOriginMm);
    // Turned clockwise: the page's y runs from the right edge leftwards,
    // its x down the sheet.
    const QRectF turned(paperLength - onPaper.bottom(), onPaper.left(), onPaper.height(), onPaper.width());
    painter.drawRect(QRectF(rect.topLeft() + turned.topLeft() * scale, turned.size() * scale)
                         .adjusted(-1, -1, 1, 1));
  }
  painter.restore();
}

void PageView::paintFailure(QPainter& painter) {
  QRect box = viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  painter.setPen(Qt::white);
  QFont font = this->font();
  font.setPixelSize(14);
  painter.setFont(font);
  const QString text = failureDetail_.isEmpty() ? failure_ : failure_ + QStringLiteral("\n\n") + failureDetail_;
  painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void PageView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.fillRect(event->rect(), kDesk);
  if (failed()) {
    paintFailure(painter);
    return;
  }
  const QRect visible = event->rect();
  for (int i = 0; i < int(pages_.size()); ++i) {
    const QRect rect = pageRectInViewport(i);
    if (rect.adjusted(0, 0, kShadow, kShadow).intersects(visible)) paintPage(painter, i, rect);
  }
}

void PageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayout();
  if (zoomMode_ != ZoomMode::Percent) {
    goToPage(current_);
    Q_EMIT zoomChanged();
  }
}

void PageView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    if (event->angleDelta().y() > 0) zoomIn();
    else if (event->angleDelta().y() < 0) zoomOut();
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

bool PageView::handleKey(const QKeyEvent& event) {
  const int perRow = twoUp_ ? 2 : 1;
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    case Qt::Key_PageDown: goToPage(current_ + perRow); return true;
    case Qt::Key_PageUp: goToPage(current_ - perRow); return true;
    case Qt::Key_Home: goToPage(0); return true;
    case Qt::Key_End: goToPage(int(pages_.size()) - 1); return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      if (!ctrl) return false;
      zoomIn();
      return true;
    case Qt::Key_Minus:
      if (!ctrl) return false;
      zoomOut();
      return true;
    default: return false;
  }
}

void PageView::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(*event)) QAbstractScrollArea::keyPressEvent(event);
}

void PageView::scrollContentsBy(int, int) {
  updateCurrentFromScroll();
  viewport()->update();
}

}  // namespace quillet
