#pragma once
// The preview's pages on a grey desk: turned as the sheet is read, one page
// or two side by side, zoomed to fit or by a percentage. Texts with a
// finding (too long for their place, off the paper) are outlined in red here
// on the screen only. A failed job shows
// its message on the desk instead of pages.

#include "app/preview/PreviewPages.h"
#include "print/Findings.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRectF>

#include <vector>

namespace quillet {

class PageView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  enum class ZoomMode { FitPage, FitWidth, Percent };
  static constexpr int kMinZoomPercent = 50;
  static constexpr int kMaxZoomPercent = 400;

  explicit PageView(QWidget* parent = nullptr);

  // Shows the documents of a job; the current page stays where it was when
  // the new job still has it.
  // Findings with a place on a page are outlined there.
  void setDocuments(std::vector<Document> documents, const Findings& findings = {});
  // Shows a failed job's message (and what went wrong) instead of pages.
  void showFailure(const QString& message, const QString& detail);

  const std::vector<Document>& documents() const { return documents_; }
  const std::vector<PreviewPage>& pages() const { return pages_; }
  // How many outlines the pages carry.
  int outlineCount() const { return outlineCount_; }
  bool failed() const { return !failure_.isEmpty(); }
  QString failureText() const { return failure_; }

  int currentPage() const { return current_; }
  void goToPage(int index);

  ZoomMode zoomMode() const { return zoomMode_; }
  void setZoomMode(ZoomMode mode);
  void setZoomPercent(int percent);
  // The zoom in effect, whatever the mode: 100 shows the paper at its size.
  int effectivePercent() const;
  void zoomIn();
  void zoomOut();

  bool twoUp() const { return twoUp_; }
  void setTwoUp(bool twoUp);

  // The page keys (PgUp, PgDn, Home, End) and the zoom keys (Ctrl++,
  // Ctrl+-); true when the key was one of them.
  bool handleKey(const QKeyEvent& event);

  // The turned page's place in the viewport, for tests.
  QRect pageRectInViewport(int index) const;

 Q_SIGNALS:
  void currentPageChanged(int index);
  void zoomChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  double pixelsPerMm() const;
  double pixelsPerMmAt(int percent) const;
  QSizeF turnedPageMm(int index) const;
  void relayout();
  void updateCurrentFromScroll();
  const QImage& pageImage(int index);
  void paintPage(QPainter& painter, int index, const QRect& rect);
  void paintFailure(QPainter& painter);

  std::vector<Document> documents_;
  std::vector<PreviewPage> pages_;
  std::vector<std::vector<QRectF>> outlines_;  // per page, in page millimetres
  int outlineCount_ = 0;
  QString failure_;
  QString failureDetail_;

  ZoomMode zoomMode_ = ZoomMode::FitPage;
  int zoomPercent_ = 100;
  bool twoUp_ = false;
  int current_ = 0;
  bool scrollingToPage_ = false;

  std::vector<QRect> pageRects_;  // in content pixels
  QSize contentSize_;
  std::vector<QImage> images_;  // per page at imageScale_, made when first shown
  double imageScale_ = 0;
};

}  // namespace quillet
