#pragma once
// What a print job wrote, kept beside its lock (".NAME.files" beside
// ".NAME.lock"), so that the files beside each other always come from one
// run. A job with answers writes "out.pdf" and "out-2.pdf"; a later job on
// "out.pdf" without answers writes only "out.pdf" and, finding "out-2.pdf"
// in the record with the very stamp its job left, removes it. A file only
// named like a second document ("a-2.pdf" printed from "a-2.dat" by --each)
// is in no record as one and is never touched.
//
// While a job runs, the record also lists its temporary files and the
// earlier files it moved aside, line by line as they are made; a job that
// is killed leaves them listed, and the next job on the same output removes
// them before it starts.

#include <QByteArray>
#include <QList>

#include <sys/types.h>

namespace quillet {

struct RecordedFile {
  QByteArray output;  // the name the user gave the job (its documents' first path)
  QByteArray name;    // this file's name in the folder
  // The file as the job left it: a file changed since is no longer the job's.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
};

class JobRecord {
 public:
  // The record beside the lock of a job whose first file is firstOutput (a
  // path, links not followed).
  explicit JobRecord(const QByteArray& firstOutput);

  // The files of the last finished job, as recorded.
  const QList<RecordedFile>& files() const { return files_; }

  // Removes the temporary and moved-aside files a killed job left listed,
  // and starts the record of this job: the last job's files, then this
  // job's leftovers as they come. False when the record cannot be kept (a
  // folder that takes no new file): the job then goes on without one.
  bool begin();
  // Lists a temporary or moved-aside file (a name in the record's folder)
  // before it is made, so a kill leaves it findable.
  void noteLeftover(const QByteArray& name);
  // Ends the record with the files this job wrote (full paths in the
  // record's folder, each with the output it belongs to); no record is kept
  // when every output has only its one file.
  void finish(const QList<QByteArray>& outputs, const QList<QByteArray>& written);
  // A failed job: the last job's files stay recorded, its own leftovers gone.
  void abandon();

  // The folder part of the record's path, with a trailing slash; empty for
  // the current folder.
  const QByteArray& folder() const { return folder_; }
  const QByteArray& path() const { return path_; }

 private:
  void rewrite(const QByteArray& content);

  QByteArray folder_;
  QByteArray path_;
  QList<RecordedFile> files_;
  QByteArray kept_;  // the record's lines of the last job
  int journal_ = -1;
};

// Whether a file still is what the record says its job left.
bool stillAsRecorded(const QByteArray& path, const RecordedFile& file);

}  // namespace quillet
