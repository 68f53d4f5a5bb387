#pragma once
// A drive list for a system without drive letters: the root folder, the
// home folder and the mounted volumes. Choosing one reports its folder.

#include <QComboBox>
#include <QList>
#include <QString>

namespace quillet {

struct DriveEntry {
  QString label;     // what the list shows
  QString rootPath;  // the folder the entry stands for
};

// The root folder, the home folder, then the mounted volumes that are
// folders a user keeps files in (system mounts such as /proc are left out).
QList<DriveEntry> availableDrives();

class DriveList : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveList(QWidget* parent = nullptr);

  void setDrives(const QList<DriveEntry>& drives);
  QList<DriveEntry> drives() const { return drives_; }

  // Shows the entry that holds path (the deepest one), without reporting it.
  void showDriveOf(const QString& path);
  QString currentRoot() const;

 Q_SIGNALS:
  // The user chose an entry.
  void driveChosen(const QString& rootPath);

 private:
  QList<DriveEntry> drives_;
  bool quiet_ = false;
};

}  // namespace quillet
