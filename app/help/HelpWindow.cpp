#include "app/help/HelpWindow.h"

#include "app/help/ChmArchive.h"
#include "app/help/HelpBrowser.h"
#include "app/help/HelpContents.h"

#include <QAction>
#include <QHeaderView>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace quillet {
namespace {

constexpr int kPageRole = Qt::UserRole;

void addTopics(QTreeWidgetItem* parent, QTreeWidget* tree, const QList<HelpTopic>& topics) {
  for (const HelpTopic& topic : topics) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, topic.name);
    item->setData(0, kPageRole, topic.page);
    addTopics(item, tree, topic.children);
  }
}

}  // namespace

HelpWindow::HelpWindow(std::unique_ptr<ChmArchive> archive, QWidget* parent)
    : QMainWindow(parent, Qt::Window), archive_(std::move(archive)) {
  setObjectName(QStringLiteral("helpViewer"));
  setAttribute(Qt::WA_DeleteOnClose);
  const QString title = archive_->title();
  setWindowTitle(title.isEmpty() ? QStringLiteral("ヘルプ") : title);

  auto* splitter = new QSplitter(this);
  contents_ = new QTreeWidget(splitter);
  contents_->setObjectName(QStringLiteral("helpContents"));
  contents_->setHeaderHidden(true);
  browser_ = new HelpBrowser(*archive_, splitter);
  splitter->addWidget(contents_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 600});
  setCentralWidget(splitter);

  QToolBar* bar = addToolBar(QStringLiteral("移動"));
  bar->setObjectName(QStringLiteral("helpToolbar"));
  bar->setMovable(false);
  QAction* back = bar->addAction(QStringLiteral("戻る"), browser_, &QTextBrowser::backward);
  QAction* forward = bar->addAction(QStringLiteral("進む"), browser_, &QTextBrowser::forward);
  bar->addAction(QStringLiteral("目次"), this, &HelpWindow::showDefaultTopic);
  back->setShortcut(QKeySequence::Back);
  forward->setShortcut(QKeySequence::Forward);
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::markCurrentTopic);
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
    const QString page = browser_->documentTitle();
    const QString helpTitle = archive_->title();
    setWindowTitle(page.isEmpty() || page == helpTitle ? helpTitle : QStringLiteral("%1 - %2").arg(page, helpTitle));
  });

  buildContents();
  resize(820, 600);
  showDefaultTopic();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::buildContents() {
  const QString path = archive_->contentsPath();
  const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : archive_->read(path);
  if (bytes) addTopics(nullptr, contents_, parseHelpContents(decodeHelpPage(*bytes)));
  contents_->expandAll();
  contents_->setVisible(contents_->topLevelItemCount() > 0);
  connect(contents_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    const QString page = item->data(0, kPageRole).toString();
    if (!page.isEmpty()) showPage(page);
  });
  connect(contents_, &QTreeWidget::itemClicked, contents_, &QTreeWidget::itemActivated);
}

void HelpWindow::markCurrentTopic(const QUrl& source) {
  // The entry of the page shown, its section's entry when there is one.
  // (The browser's own source() is not yet the new page at this point.)
  const QString page = source.path();
  const QString section = source.hasFragment() ? page + u'#' + source.fragment() : QString();
  QTreeWidgetItem* pageItem = nullptr;
  QTreeWidgetItem* sectionItem = nullptr;
  for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
    const QString topic = (*it)->data(0, kPageRole).toString();
    if (!section.isEmpty() && topic == section && !sectionItem) sectionItem = *it;
    if (topic == page && !pageItem) pageItem = *it;
  }
  QTreeWidgetItem* item = sectionItem ? sectionItem : pageItem;
  const QSignalBlocker quiet(contents_);
  contents_->setCurrentItem(item);
  if (!item) contents_->clearSelection();
}

void HelpWindow::showPage(const QString& path) { browser_->setSource(HelpBrowser::pageUrl(path)); }

void HelpWindow::showDefaultTopic() { showPage(archive_->defaultTopic()); }

}  // namespace quillet
