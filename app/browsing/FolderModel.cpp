#include "app/browsing/FolderModel.h"

#include "app/browsing/FolderEntries.h"
#include "data/FileNameBytes.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStyle>

#include <algorithm>

namespace quillet {

struct FolderModel::Node {
  QString name;
  QString path;
  Node* parent = nullptr;
  std::vector<std::unique_ptr<Node>> children;
  bool read = false;  // the subfolders have been read
};

namespace {

// The order of sortNames().
bool nameLess(const QString& a, const QString& b) {
  const QString foldedA = a.toCaseFolded(), foldedB = b.toCaseFolded();
  return foldedA != foldedB ? foldedA < foldedB : a < b;
}

QString childPath(const QString& folder, const QString& name) {
  return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

}  // namespace

QStringList subfolderNames(const QString& folder) { return folderEntries(folder, EntryKind::Folder); }

FolderModel::FolderModel(QObject* parent) : QAbstractItemModel(parent), root_(std::make_unique<Node>()) {
  root_->name = root_->path = QDir::rootPath();
  folderIcon_ = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

FolderModel::~FolderModel() = default;

FolderModel::Node* FolderModel::nodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<Node*>(index.internalPointer()) : nullptr;
}

QModelIndex FolderModel::indexOf(Node* node) const {
  if (!node) return QModelIndex();
  if (!node->parent) return createIndex(0, 0, node);
  const auto& siblings = node->parent->children;
  for (size_t row = 0; row < siblings.size(); ++row)
    if (siblings[row].get() == node) return createIndex(int(row), 0, node);
  return QModelIndex();
}

QModelIndex FolderModel::index(int row, int column, const QModelIndex& parent) const {
  if (column != 0 || row < 0) return QModelIndex();
  if (!parent.isValid()) return row == 0 ? createIndex(0, 0, root_.get()) : QModelIndex();
  Node* node = nodeOf(parent);
  if (size_t(row) >= node->children.size()) return QModelIndex();
  return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex FolderModel::parent(const QModelIndex& child) const {
  Node* node = nodeOf(child);
  return node ? indexOf(node->parent) : QModelIndex();
}

int FolderModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  if (!parent.isValid()) return 1;
  return int(nodeOf(parent)->children.size());
}

int FolderModel::columnCount(const QModelIndex&) const { return 1; }

bool FolderModel::hasChildren(const QModelIndex& parent) const {
  if (!parent.isValid()) return true;
  const Node* node = nodeOf(parent);
  // Unread folders show an opener; reading them tells whether they have any.
  return !node->read || !node->children.empty();
}

bool FolderModel::canFetchMore(const QModelIndex& parent) const {
  return parent.isValid() && !nodeOf(parent)->read;
}

void FolderModel::fetchMore(const QModelIndex& parent) {
  Node* node = nodeOf(parent);
  if (!node || node->read) return;
  node->read = true;
  const QStringList names = subfolderNames(node->path);
  if (names.isEmpty()) {
    // The opener goes away.
    Q_EMIT dataChanged(parent, parent);
    return;
  }
  beginInsertRows(parent, 0, int(names.size()) - 1);
  for (const QString& name : names) {
    auto child = std::make_unique<Node>();
    child->name = name;
    child->path = childPath(node->path, name);
    child->parent = node;
    node->children.push_back(std::move(child));
  }
  endInsertRows();
}

void FolderModel::reread(const QModelIndex& index) {
  Node* node = nodeOf(index);
  if (!node) return;
  if (!node->read) {
    fetchMore(index);
    return;
  }
  const QStringList names = subfolderNames(node->path);
  // Rows of folders that are gone go; new folders come in at their place.
  for (int row = int(node->children.size()) - 1; row >= 0; --row) {
    if (names.contains(node->children[size_t(row)]->name)) continue;
    if (node->children[size_t(row)]->name.startsWith(QLatin1Char('.')) &&
        isFolder(node->children[size_t(row)]->path))
      continue;  // a hidden folder on the way to a path stays
    beginRemoveRows(index, row, row);
    node->children.erase(node->children.begin() + row);
    endRemoveRows();
  }
  for (const QString& name : names)
    if (childRow(node, name) < 0) insertChild(node, name);
}

int FolderModel::childRow(Node* parent, const QString& name) const {
  for (size_t row = 0; row < parent->children.size(); ++row)
    if (parent->children[row]->name == name) return int(row);
  return -1;
}

void FolderModel::insertChild(Node* parent, const QString& name) {
  auto& children = parent->children;
  const auto at = std::find_if(children.begin(), children.end(),
                               [&](const std::unique_ptr<Node>& c) { return nameLess(name, c->name); });
  const int row = int(at - children.begin());
  beginInsertRows(indexOf(parent), row, row);
  auto child = std::make_unique<Node>();
  child->name = name;
  child->path = childPath(parent->path, name);
  child->parent = parent;
  children.insert(children.begin() + row, std::move(child));
  endInsertRows();
}

QModelIndex FolderModel::indexForPath(const QString& folder) {
  if (!isFolder(folder)) return QModelIndex();
  const QString clean = QDir::cleanPath(QDir::isAbsolutePath(folder) ? folder : QDir::current().filePath(folder));
  Node* node = root_.get();
  const QStringList parts = clean.mid(root_->path.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    fetchMore(indexOf(node));
    int row = childRow(node, part);
    if (row < 0) {
      insertChild(node, part);  // hidden, or made since the folder was read
      row = childRow(node, part);
    }
    node = node->children[size_t(row)].get();
  }
  return indexOf(node);
}

QString FolderModel::pathOf(const QModelIndex& index) const {
  const Node* node = nodeOf(index);
  return node ? node->path : QString();
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
  const Node* node = nodeOf(index);
  if (!node) return QVariant();
  switch (role) {
    case Qt::DisplayRole: return displayFileName(node->name);
    case Qt::DecorationRole: return folderIcon_;
    default: return QVariant();
  }
}

}  // namespace quillet
