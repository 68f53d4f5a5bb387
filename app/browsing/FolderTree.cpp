#include "app/browsing/FolderTree.h"

#include "app/browsing/FolderModel.h"
#include "data/FileNameBytes.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>

namespace quillet {

// Asked with the name's bytes: a folder unzipped from a Windows archive may
// have a Shift_JIS name, which Qt's own file calls cannot reach.
bool isUsableFolder(const QString& folder) { return isReadableFolder(folder); }

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), model_(new FolderModel(this)) {
  setModel(model_);
  setHeaderHidden(true);
  setIndentation(12);
  setUniformRowHeights(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid()) takePath(model_->pathOf(current));
          });
  // Opening a folder reads it again: folders made since then show up.
  connect(this, &QTreeView::expanded, model_, &FolderModel::reread);
}

bool FolderTree::setPath(const QString& folder) {
  if (!isUsableFolder(folder)) return false;
  const QModelIndex index = model_->indexForPath(folder);
  if (!index.isValid()) return false;
  setCurrentIndex(index);                // reports the path through currentChanged
  takePath(model_->pathOf(index));       // when it was current already
  revealPath();
  return true;
}

void FolderTree::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // Scrolling does nothing while the tree is hidden, as at a window's load.
  revealPath();
}

void FolderTree::revealPath() {
  const QModelIndex index = model_->indexForPath(path_);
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

void FolderTree::takePath(const QString& folder) {
  if (folder == path_) return;
  path_ = folder;
  Q_EMIT pathChanged(path_);
}

}  // namespace quillet
