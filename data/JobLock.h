#pragma once
// The lock that keeps the files of one print job together. Two jobs writing
// the same outputs at once ("OUT.pdf" and "OUT-2.pdf" from two runs of a
// script) would each rename their files into place, and the renames could
// interleave: the worksheet of one job beside the answer copy of the other.
// A job holds this lock from its first irreversible write to its last
// rename, so a concurrent job waits and the files on disk are always one
// job's.

#include <QByteArray>
#include <QString>

namespace quillet {

class JobLock {
 public:
  // Takes an advisory flock on ".NAME.lock" beside firstOutput, waiting for
  // any job that holds it. A lock file left by a job that was killed is
  // simply locked again (the system released its lock with the job). Where
  // no lock file can be made (a folder the user may not create files in) the
  // job goes on unlocked: it can write there only in place, and a lock file
  // is not worth failing the job for. Something else at the lock's name (a
  // link, a folder, a pipe) is never locked through: refusal() says so and
  // the job must stop.
  explicit JobLock(const QByteArray& firstOutput);
  // Removes the lock file and releases the lock.
  ~JobLock();
  JobLock(const JobLock&) = delete;
  JobLock& operator=(const JobLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the job may not go on; empty when it may (locked or unlockable).
  const QString& refusal() const { return refusal_; }
  // The lock file's path.
  static QByteArray lockPathFor(const QByteArray& firstOutput);

 private:
  void refuse(int errorNumber);

  QByteArray path_;
  int fd_ = -1;
  QString refusal_;
};

}  // namespace quillet
