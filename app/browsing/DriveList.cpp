#include "app/browsing/DriveList.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quillet {
namespace {

bool isSystemMount(const QString& path) {
  static const QStringList systemFolders = {
      QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
      QStringLiteral("/run"),  QStringLiteral("/boot"), QStringLiteral("/snap"),
      QStringLiteral("/etc"),  QStringLiteral("/usr"),  QStringLiteral("/var")};
  for (const QString& folder : systemFolders)
    if (path == folder || path.startsWith(folder + QLatin1Char('/'))) return true;
  return false;
}

bool holds(const QString& root, const QString& path) {
  if (root == QDir::rootPath()) return path.startsWith(root);
  return path == root || path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QList<DriveEntry> availableDrives() {
  QList<DriveEntry> drives;
  QStringList seen;
  auto add = [&](const QString& label, const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (seen.contains(clean)) return;
    seen.append(clean);
    drives.append({label, clean});
  };
  add(QDir::rootPath(), QDir::rootPath());
  add(QStringLiteral("~ ") + QDir::homePath(), QDir::homePath());
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Containers bind single files (/etc/hosts) as mounts; only folders count.
    if (!volume.isValid() || !QFileInfo(root).isDir() || isSystemMount(root)) continue;
    add(root, root);
  }
  return drives;
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // The entries can be longer than the list is wide.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (!quiet_ && index >= 0 && index < drives_.size()) Q_EMIT driveChosen(drives_[index].rootPath);
  });
}

void DriveList::setDrives(const QList<DriveEntry>& drives) {
  quiet_ = true;
  drives_ = drives;
  clear();
  for (const DriveEntry& drive : drives_) {
    addItem(drive.label, drive.rootPath);
    setItemData(count() - 1, drive.rootPath, Qt::ToolTipRole);
  }
  // The drop-down shows whole paths even where the box itself is narrow.
  view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
  quiet_ = false;
}

void DriveList::showDriveOf(const QString& path) {
  int best = -1;
  for (int i = 0; i < drives_.size(); ++i)
    if (holds(drives_[i].rootPath, path) &&
        (best < 0 || drives_[i].rootPath.size() > drives_[best].rootPath.size()))
      best = i;
  quiet_ = true;
  setCurrentIndex(best);
  quiet_ = false;
}

QString DriveList::currentRoot() const {
  const int index = currentIndex();
  return index >= 0 && index < drives_.size() ? drives_[index].rootPath : QString();
}

}  // namespace quillet
