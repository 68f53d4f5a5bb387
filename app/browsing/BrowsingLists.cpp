#include "app/browsing/BrowsingLists.h"

#include "app/browsing/DriveList.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"

#include <QDir>

namespace quillet {

BrowsingLists::BrowsingLists(DriveList* drives, FolderTree* folders, FileList* files, QObject* parent)
    : QObject(parent), drives_(drives), folders_(folders), files_(files) {
  connect(drives_, &DriveList::driveChosen, this, &BrowsingLists::chooseDrive);
  connect(folders_, &FolderTree::pathChanged, this, [this](const QString& path) {
    files_->setPath(path);
    drives_->showDriveOf(path);
  });
}

void BrowsingLists::start(const QString& folder) {
  drives_->setDrives(availableDrives());
  const QString candidates[] = {folder, QDir::homePath(), QDir::rootPath()};
  for (const QString& candidate : candidates) {
    if (!folders_->setPath(candidate)) continue;
    // The tree may have been at this folder already; the lists start afresh anyway.
    files_->setPath(folders_->path());
    drives_->showDriveOf(folders_->path());
    return;
  }
}

void BrowsingLists::chooseDrive(const QString& rootPath) {
  if (folders_->setPath(rootPath)) return;
  // A volume that went away or cannot be read: keep the lists as they were.
  drives_->showDriveOf(folders_->path());
  if (onUnusableDrive) onUnusableDrive(rootPath);
}

}  // namespace quillet
