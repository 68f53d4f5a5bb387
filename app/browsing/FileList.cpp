#include "app/browsing/FileList.h"

#include "app/browsing/FolderEntries.h"
#include "data/FileNameBytes.h"

#include <QFileSystemWatcher>
#include <QItemSelectionModel>
#include <QStringListModel>
#include <QTimer>

#include <algorithm>

namespace quillet {
namespace {

// Holds the names as read from the folder (their bytes kept, so they open)
// and shows each as the user knows it: a Shift_JIS name from a Windows
// archive decoded as such instead of as stray bytes.
class FileNameModel : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const QVariant value = QStringListModel::data(index, role == Qt::DisplayRole ? Qt::EditRole : role);
    return role == Qt::DisplayRole ? QVariant(displayFileName(value.toString())) : value;
  }
};

}  // namespace

QStringList matchingFileNames(const QString& folder, const QString& patterns) {
  if (folder.isEmpty()) return {};
  const NamePatterns wanted(patterns);
  QStringList names = folderEntries(folder, EntryKind::File);
  names.removeIf([&](const QString& name) { return !wanted.matches(name); });
  return names;
}

FileList::FileList(QWidget* parent)
    : QListView(parent),
      model_(new FileNameModel(this)),
      watcher_(new QFileSystemWatcher(this)),
      refreshTimer_(new QTimer(this)) {
  setModel(model_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Every row has the same height, so a list of many thousand names is laid
  // out without measuring each one.
  setUniformItemSizes(true);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (quiet_ || !current.isValid()) return;
            Q_EMIT fileSelected(current.data(Qt::EditRole).toString());
          });

  // Files saved or removed by other programs show up shortly after.
  refreshTimer_->setSingleShot(true);
  refreshTimer_->setInterval(300);
  connect(refreshTimer_, &QTimer::timeout, this, &FileList::refresh);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, refreshTimer_,
          qOverload<>(&QTimer::start));
}

void FileList::setPattern(const QString& patterns) {
  pattern_ = patterns;
  relist(false);
}

void FileList::setPath(const QString& folder) {
  path_ = folder;
  watch(folder);
  relist(false);
}

QStringList FileList::fileNames() const { return model_->stringList(); }

QString FileList::selectedFileName() const {
  const QModelIndex current = currentIndex();
  if (current.isValid() && selectionModel()->isSelected(current)) return current.data(Qt::EditRole).toString();
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? QString() : rows.first().data(Qt::EditRole).toString();
}

QStringList FileList::selectedFileNames() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList names;
  for (const QModelIndex& row : rows) names << row.data(Qt::EditRole).toString();
  return names;
}

bool FileList::selectFile(const QString& name) {
  const int row = int(model_->stringList().indexOf(name));
  if (row < 0) return false;
  setCurrentIndex(model_->index(row));
  return true;
}

void FileList::clearSelectedFile() {
  quiet_ = true;
  selectionModel()->clearSelection();
  selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  quiet_ = false;
}

void FileList::refresh() { relist(true); }

void FileList::focusInEvent(QFocusEvent* event) {
  // A list view given focus without a current row makes its first row
  // current. Focus comes back after every message box, so after a failed
  // load (which leaves no current row) that would load the first file, fail
  // again and show the box again, for ever. Only the user selects a file.
  const bool hadCurrent = currentIndex().isValid();
  quiet_ = true;
  QListView::focusInEvent(event);
  quiet_ = false;
  if (!hadCurrent && currentIndex().isValid()) clearSelectedFile();
}

void FileList::relist(bool keepSelection) {
  const QString selected = keepSelection ? selectedFileName() : QString();
  quiet_ = true;
  model_->setStringList(matchingFileNames(path_, pattern_));
  const int row = selected.isEmpty() ? -1 : int(model_->stringList().indexOf(selected));
  if (row >= 0) setCurrentIndex(model_->index(row));
  quiet_ = false;
  if (row < 0) clearSelectedFile();
}

void FileList::watch(const QString& folder) {
  const QStringList watched = watcher_->directories();
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  if (!folder.isEmpty()) watcher_->addPath(folder);
}

}  // namespace quillet
