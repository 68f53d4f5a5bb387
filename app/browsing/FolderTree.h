#pragma once
// A folder tree: the folders from the root down, opened at the current path,
// which is selected. Moving the selection (mouse or arrow keys) changes the
// path and reports it.

#include <QString>
#include <QTreeView>

namespace quillet {

class FolderModel;

class FolderTree : public QTreeView {
  Q_OBJECT

 public:
  explicit FolderTree(QWidget* parent = nullptr);

  QString path() const { return path_; }
  // Opens the tree at folder and makes it the path. False, with nothing
  // changed, when folder does not exist or cannot be read.
  bool setPath(const QString& folder);

 Q_SIGNALS:
  void pathChanged(const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void takePath(const QString& folder);
  // Opens the rows down to the path, selects it and shows its subfolders.
  void revealPath();

  FolderModel* model_;
  QString path_;
};

// True when folder exists and its entries can be listed.
bool isUsableFolder(const QString& folder);

}  // namespace quillet
