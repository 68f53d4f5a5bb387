#include "app/preview/PreviewWindow.h"

#include "app/preview/PageView.h"
#include "app/preview/PreviewJob.h"
#include "job/ComposeSheets.h"
#include "job/FindingsToTell.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillet {
namespace {

constexpr int kFitPage = -1;
constexpr int kFitWidth = -2;
constexpr int kPercents[] = {50, 75, 100, 125, 150, 200, 300, 400};

}  // namespace

PreviewWindow::PreviewWindow(PreviewSource source, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)) {
  setObjectName(QStringLiteral("preview"));
  setWindowTitle(QStringLiteral("印刷ﾌﾟﾚﾋﾞｭｰ"));
  setAttribute(Qt::WA_DeleteOnClose);
  // Japanese captions in the program's 12-pixel UI font.
  QFont uiFont = font();
  uiFont.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), uiFont.family()});
  uiFont.setPixelSize(12);
  setFont(uiFont);
  buildControls();
  resize(900, 680);
}

void PreviewWindow::buildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(6);

  auto* bar = new QHBoxLayout;
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("previewZoom"));
  zoom_->addItem(QStringLiteral("ページ全体"), kFitPage);
  zoom_->addItem(QStringLiteral("幅に合わせる"), kFitWidth);
  for (int percent : kPercents) zoom_->addItem(QStringLiteral("%1 %").arg(percent), percent);
  zoom_->setToolTip(QStringLiteral("表示の倍率です（Ctrl＋ホイール、Ctrl＋＋、Ctrl＋－）。"));
  twoUp_ = new QToolButton(this);
  twoUp_->setObjectName(QStringLiteral("previewTwoUp"));
  twoUp_->setText(QStringLiteral("2 ページ並べる"));
  twoUp_->setCheckable(true);
  pageLabel_ = new QLabel(this);
  pageLabel_->setObjectName(QStringLiteral("previewPageLabel"));
  bar->addWidget(zoom_);
  bar->addWidget(twoUp_);
  bar->addStretch(1);
  bar->addWidget(pageLabel_);
  layout->addLayout(bar);

  view_ = new PageView(this);
  layout->addWidget(view_, 1);

  auto* bottom = new QHBoxLayout;
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("previewStatus"));
  print_ = new QPushButton(QStringLiteral("印刷(&P)"), this);
  print_->setObjectName(QStringLiteral("previewPrint"));
  savePdf_ = new QPushButton(QStringLiteral("PDFに保存(&S)"), this);
  savePdf_->setObjectName(QStringLiteral("previewSavePdf"));
  close_ = new QPushButton(QStringLiteral("閉じる"), this);
  close_->setObjectName(QStringLiteral("previewClose"));
  bottom->addWidget(status_, 1);
  bottom->addWidget(print_);
  bottom->addWidget(savePdf_);
  bottom->addWidget(close_);
  layout->addLayout(bottom);

  connect(zoom_, &QComboBox::activated, this, [this](int index) {
    const int choice = zoom_->itemData(index).toInt();
    if (choice == kFitPage) view_->setZoomMode(PageView::ZoomMode::FitPage);
    else if (choice == kFitWidth) view_->setZoomMode(PageView::ZoomMode::FitWidth);
    else view_->setZoomPercent(choice);
  });
  connect(view_, &PageView::zoomChanged, this, &PreviewWindow::showZoom);
  connect(twoUp_, &QToolButton::toggled, view_, &PageView::setTwoUp);
  connect(view_, &PageView::currentPageChanged, this, &PreviewWindow::showPageText);
  connect(print_, &QPushButton::clicked, this, [this] {
    if (shown_) Q_EMIT printRequested(*shown_);
  });
  connect(savePdf_, &QPushButton::clicked, this, [this] {
    if (shown_) Q_EMIT savePdfRequested(*shown_);
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);

  // The zoom list and the two-page button are for the mouse and leave the
  // keyboard to the pages.
  zoom_->setFocusPolicy(Qt::NoFocus);
  twoUp_->setFocusPolicy(Qt::NoFocus);
  view_->setFocus();
}

void PreviewWindow::setSource(PreviewSource source) {
  source_ = std::move(source);
  refresh();
}

void PreviewWindow::refresh() {
  refreshPending_ = false;
  QString problem;
  std::optional<PrintJobInput> job = source_.job ? source_.job(&problem) : std::nullopt;
  ComposedSheets result;
  if (job) result = runPreviewJob(*job);
  else result.message = problem;
  if (result.ok) {
    shown_ = std::move(job);
    view_->setDocuments(std::move(result.documents), result.findings);
  } else {
    // No stale pages: what the buttons would print is what failed.
    shown_.reset();
    view_->showFailure(result.message, QString());
  }
  print_->setEnabled(shown_.has_value());
  savePdf_->setEnabled(shown_.has_value());

  // The first finding, in red, names what to look at: 「問 3 が解答欄に重なっています（ほか 2 件）」.
  QString status = pagesSummary(view_->documents());
  const QString findings = result.ok ? findingsSummary(findingsToTell(result.findings)) : QString();
  if (!findings.isEmpty()) status += QStringLiteral("\u3000") + findings;
  // The note is about what the pages show: none without pages.
  if (const QString note = result.ok && source_.note ? source_.note() : QString(); !note.isEmpty())
    status += QStringLiteral("\u3000") + note;
  status_->setText(status);
  status_->setStyleSheet(findings.isEmpty() ? QString() : QStringLiteral("color: #c00000;"));
  showPageText();
}

void PreviewWindow::scheduleRefresh() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshPending_) refresh();
  });
}

QString PreviewWindow::statusText() const { return status_->text(); }
QString PreviewWindow::pageText() const { return pageLabel_->text(); }

void PreviewWindow::showPageText() {
  const auto& pages = view_->pages();
  const int current = view_->currentPage();
  pageLabel_->setText(current >= 0 && current < int(pages.size()) ? pageLabel(pages[size_t(current)]) : QString());
}

void PreviewWindow::showZoom() {
  const int choice = view_->zoomMode() == PageView::ZoomMode::FitPage    ? kFitPage
                     : view_->zoomMode() == PageView::ZoomMode::FitWidth ? kFitWidth
                                                                         : view_->effectivePercent();
  // Zooming steps through the listed percentages, so every zoom is listed.
  const int index = zoom_->findData(choice);
  if (index >= 0) zoom_->setCurrentIndex(index);
}

void PreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  // The keys of the pages and of the zoom work wherever the focus is (a
  // button keeps it after a click), as long as nothing else takes them.
  if (view_->handleKey(*event)) return;
  QWidget::keyPressEvent(event);
}

}  // namespace quillet
