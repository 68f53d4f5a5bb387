#include "app/widgets/FolderTree.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QItemSelectionModel>

namespace quillet {

bool isUsableFolder(const QString& folder) {
  const QFileInfo info(folder);
  return info.isDir() && info.isReadable() && info.isExecutable();
}

FolderTree::FolderTree(QWidget* parent)
    : QTreeView(parent), model_(new QFileSystemModel(this)), revealTimer_(new QTimer(this)) {
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setReadOnly(true);
  model_->setRootPath(QDir::rootPath());
  setModel(model_);
  // Only the names: size, type and date say nothing about a folder here.
  for (int column = 1; column < model_->columnCount(); ++column) hideColumn(column);
  setHeaderHidden(true);
  setIndentation(12);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) takePath(model_->filePath(current));
          });
  // The model reads folders in the background and sorts them a moment
  // later, which moves the path's row; until the user takes over, the tree
  // is opened at the path again whenever rows arrive or move.
  revealTimer_->setSingleShot(true);
  revealTimer_->setInterval(20);
  connect(revealTimer_, &QTimer::timeout, this, [this] {
    if (followPath_) revealPath();
  });
  const auto later = [this] {
    if (followPath_) revealTimer_->start();
  };
  connect(model_, &QFileSystemModel::directoryLoaded, this, later);
  connect(model_, &QAbstractItemModel::rowsInserted, this, later);
  connect(model_, &QAbstractItemModel::layoutChanged, this, later);
}

void FolderTree::mousePressEvent(QMouseEvent* event) {
  followPath_ = false;
  QTreeView::mousePressEvent(event);
}

void FolderTree::keyPressEvent(QKeyEvent* event) {
  followPath_ = false;
  QTreeView::keyPressEvent(event);
}

void FolderTree::wheelEvent(QWheelEvent* event) {
  followPath_ = false;
  QTreeView::wheelEvent(event);
}

void FolderTree::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // Scrolling does nothing while the tree is hidden, as at a window's load.
  revealPath();
}

void FolderTree::revealPath() {
  const QModelIndex index = model_->index(path_);
  if (!index.isValid()) return;
  if (currentIndex() != index) setCurrentIndex(index);  // the same path: reported no more
  for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
    expand(parent);
  expand(index);
  scrollTo(index, QAbstractItemView::PositionAtCenter);
  // Show the start of the name, not the middle of a deep row.
  const QRect shown = visualRect(index);
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shown.left() - indentation());
}

bool FolderTree::setPath(const QString& folder) {
  if (!isUsableFolder(folder)) return false;
  const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QModelIndex index = model_->index(clean);
  if (!index.isValid()) return false;
  setCurrentIndex(index);  // reports the path through currentChanged
  takePath(clean);          // when it was current already
  followPath_ = true;
  revealPath();
  return true;
}

void FolderTree::takePath(const QString& folder) {
  if (folder == path_) return;
  path_ = folder;
  Q_EMIT pathChanged(path_);
}

}  // namespace quillet
