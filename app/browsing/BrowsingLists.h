#pragma once
// The three linked lists through which a data file is picked: choosing a
// drive moves the folder tree there, and every change of folder lists that
// folder's files.

#include <QObject>
#include <QString>

#include <functional>

namespace quillet {

class DriveList;
class FileList;
class FolderTree;

class BrowsingLists : public QObject {
  Q_OBJECT

 public:
  BrowsingLists(DriveList* drives, FolderTree* folders, FileList* files, QObject* parent = nullptr);

  // Fills the drive list afresh and opens the lists at folder (the current
  // folder at a window's load). Falls back to the home folder, then the
  // root, when folder cannot be read.
  void start(const QString& folder);

  // Called with the drive's folder when a chosen drive cannot be read. The
  // lists then stay where they were.
  std::function<void(const QString& rootPath)> onUnusableDrive;

 private:
  void chooseDrive(const QString& rootPath);

  DriveList* drives_;
  FolderTree* folders_;
  FileList* files_;
};

}  // namespace quillet
