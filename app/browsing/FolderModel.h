#pragma once
// The folders of the file system as a tree model that reads a folder only
// when it is opened, and then only its subfolders. A folder of many
// thousand files opens in about the time it takes to read its entries once,
// on the user-interface thread, with nothing left to arrive later.

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>

#include <memory>
#include <vector>

namespace quillet {

class FolderModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit FolderModel(QObject* parent = nullptr);
  ~FolderModel() override;

  // The row of folder, reading the folders on the way down as needed; an
  // invalid index when folder does not exist. Hidden folders on the way
  // are added to the tree although it does not list them otherwise.
  QModelIndex indexForPath(const QString& folder);
  QString pathOf(const QModelIndex& index) const;

  // Reads the subfolders of index again (when the user opens it), keeping
  // the rows of those still there.
  void reread(const QModelIndex& index);

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  struct Node;
  Node* nodeOf(const QModelIndex& index) const;
  QModelIndex indexOf(Node* node) const;
  int childRow(Node* parent, const QString& name) const;  // -1 when absent
  void insertChild(Node* parent, const QString& name);

  std::unique_ptr<Node> root_;  // the root folder, the one top row
  QIcon folderIcon_;
};

// The names of the subfolders of folder, hidden ones left out, sorted by
// name (letter case ignored first).
QStringList subfolderNames(const QString& folder);

}  // namespace quillet
