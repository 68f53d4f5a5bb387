#pragma once
// Keeps a second copy of the program from running beside the first. The
// first copy holds a lock file for as long as it runs; a lock left behind by
// a copy that crashed is recognised (its process is gone) and taken over.

#include <QLockFile>
#include <QString>

namespace quillet {

class SingleInstance {
 public:
  explicit SingleInstance(const QString& lockPath);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process holds the lock: on the first call that gets it,
  // and on every later call. False while another running process holds it.
  bool acquire();
  bool isHeld() const { return held_; }

  // The lock file of the current user: in the runtime folder when there is
  // one, otherwise in the temporary folder.
  static QString defaultLockPath();

 private:
  QLockFile lock_;
  bool held_ = false;
};

}  // namespace quillet
