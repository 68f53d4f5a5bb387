#include "app/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace quillet {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath) {
  // A lock is stale only when the process that wrote it has gone. Without
  // this, a first copy that has run for a while would look stale by age and
  // a second copy would take its lock over.
  lock_.setStaleLockTime(0);
}

bool SingleInstance::acquire() {
  if (!held_) held_ = lock_.tryLock(0);
  return held_;
}

QString SingleInstance::defaultLockPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return QDir(folder).filePath(QStringLiteral("quillet-%1.lock").arg(qEnvironmentVariable("USER", QStringLiteral("user"))));
}

}  // namespace quillet
