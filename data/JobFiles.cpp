#include "data/JobFiles.h"

#include "data/AtomicFile.h"
#include "data/Descriptors.h"
#include "data/FileNameBytes.h"
#include "data/JobLock.h"
#include "data/JobRecord.h"
#include "data/SystemErrors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace quillet {
namespace {

enum class WriteMethod { ReplaceByRename, InPlace, Direct, StandardOutput };

struct PlannedFile {
  QString shownPath;    // the path the user gave, for messages
  QByteArray target;    // the file really written, symbolic links followed
  const JobFile* source = nullptr;
  QByteArray made;      // a produced file's bytes, when it cannot go to a temporary file
  const QByteArray& bytes() const { return source->produce ? made : source->bytes; }
  WriteMethod method = WriteMethod::ReplaceByRename;
  QByteArray tempName;  // for ReplaceByRename, once created
};

QString cannotWrite(const QString& path, const QString& why) {
  return cannotWriteMessage(displayFileName(path), why);
}

QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

// Follows a chain of symbolic links to the path they end at; that path need
// not exist yet (a link to a file still to be made). Fails on a loop.
std::optional<QByteArray> followLinks(QByteArray path, int* errorNumber) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (n < 0) {
      *errorNumber = errno;
      return std::nullopt;
    }
    target.truncate(n);
    path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
  }
  *errorNumber = ELOOP;
  return std::nullopt;
}

class FileSink : public JobFileSink {
 public:
  explicit FileSink(int fd) : fd_(fd) {}
  bool append(const char* data, qsizetype size) override {
    if (failure_ != 0) return false;
    if (!writeToDescriptor(fd_, data, size)) failure_ = errno;
    return failure_ == 0;
  }
  int failure() const { return failure_; }

 private:
  int fd_;
  int failure_ = 0;
};

class MemorySink : public JobFileSink {
 public:
  explicit MemorySink(QByteArray* bytes) : bytes_(bytes) {}
  bool append(const char* data, qsizetype size) override {
    bytes_->append(data, size);
    return true;
  }

 private:
  QByteArray* bytes_;
};

// How a file's making failed: a write to it (errno), or the maker itself
// (its message).
struct Failure {
  int errorNumber = 0;
  QString message;
  bool noTemporary = false;  // the folder would not take a temporary file
  bool failed() const { return errorNumber != 0 || !message.isEmpty(); }
};

// Makes a produced file's bytes in memory, for the ways of writing that
// cannot take them as they come.
Failure makeInMemory(PlannedFile& file) {
  if (!file.source->produce) return {};
  MemorySink sink(&file.made);
  QString message;
  if (!file.source->produce(sink, &message)) return {0, message.isEmpty() ? QStringLiteral("?") : message, false};
  return {};
}

mode_t modeForNewFile() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the file to a temporary name in its folder, making its bytes there
// when it is produced.
// A fresh name ".BASE.XXXXXX" beside target, made as an empty file and
// listed in the job's record (when it has one) so that a kill leaves it
// findable; -1 with errno when the folder takes no file.
int makeLeftover(const QByteArray& target, JobRecord* record, QByteArray* name) {
  const qsizetype slash = target.lastIndexOf('/');
  *name = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
  const int fd = ::mkstemp(name->data());
  if (fd >= 0 && record && name->startsWith(record->folder()))
    record->noteLeftover(name->mid(record->folder().size()));
  return fd;
}

Failure writeTemporary(PlannedFile& file, JobRecord* record) {
  QByteArray name;
  const int fd = makeLeftover(file.target, record, &name);
  if (fd < 0) return {errno, {}, true};
  // A file being replaced keeps its permission bits.
  struct stat existing {};
  const mode_t mode = ::stat(file.target.constData(), &existing) == 0 ? existing.st_mode & 07777
                                                                      : modeForNewFile();
  Failure failure;
  if (file.source->produce) {
    FileSink sink(fd);
    QString message;
    const bool made = file.source->produce(sink, &message);
    if (sink.failure() != 0) failure.errorNumber = sink.failure();
    else if (!made) failure.message = message.isEmpty() ? QStringLiteral("?") : message;
  } else if (!writeToDescriptor(fd, file.source->bytes)) {
    failure.errorNumber = errno;
  }
  if (!failure.failed() && (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)) failure.errorNumber = errno;
  if (::close(fd) != 0 && !failure.failed()) failure.errorNumber = errno;
  if (failure.failed()) {
    ::unlink(name.constData());
    return failure;
  }
  file.tempName = name;
  return {};
}

// In place: the folder will not take a temporary file (a shared folder the
// user may not create files in, holding a file the user may write), so a
// rename is impossible and the file itself is overwritten. The bytes are all
// in memory and every other file of the job is already written, so the only
// step that can fail half-way is this write itself.
int writeInPlace(const PlannedFile& file) {
  const int fd = ::open(file.target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  int failure = 0;
  if (!writeToDescriptor(fd, file.bytes()) || ::ftruncate(fd, off_t(file.bytes().size())) != 0 ||
      ::fsync(fd) != 0)
    failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

// A device or named pipe: opened without waiting for a reader (a pipe
// nobody reads fails at once instead of hanging the job), then written.
int writeDirect(const PlannedFile& file) {
  const int fd = ::open(file.target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  int failure = writeToDescriptor(fd, file.bytes()) ? 0 : errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  return failure;
}

int writeStandardOutput(const PlannedFile& file) {
  std::fflush(stdout);
  if (!writeToDescriptor(STDOUT_FILENO, file.bytes())) return errno;
  return 0;
}

void removeTemporaries(std::vector<PlannedFile>& plan) {
  for (PlannedFile& file : plan) {
    if (!file.tempName.isEmpty()) ::unlink(file.tempName.constData());
    file.tempName.clear();
  }
}

bool sameInode(const QByteArray& a, const QByteArray& b) {
  struct stat sa {}, sb {};
  return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool isSameFile(const QString& a, const QString& b) {
  return sameInode(encodeFileName(a), encodeFileName(b));
}

namespace {

// An earlier file moved out of the way of a job's renames, put back if the
// job fails and removed once it has succeeded.
struct MovedAside {
  QByteArray path;
  QByteArray asideName;
};

void putBack(std::vector<MovedAside>& moved) {
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) ::rename(it->asideName.constData(), it->path.constData());
  moved.clear();
}

QByteArray outputOf(const PlannedFile& file) {
  return encodeFileName(file.source->output.isEmpty() ? file.source->path : file.source->output);
}

}  // namespace

bool JobFileWriter::write(const std::vector<JobFile>& files, QString* error) {
  auto fail = [&](const QString& message) {
    if (error) *error = message;
    return false;
  };
  // Plan every file before anything is written, so a path that can never be
  // written fails the job with nothing touched.
  std::vector<PlannedFile> plan;
  for (const JobFile& file : files) {
    PlannedFile planned;
    planned.shownPath = file.path;
    planned.source = &file;
    if (file.path == QLatin1String(kStandardOutputPath)) {
      if (files.size() > 1)
        return fail(QStringLiteral("この印刷では %1 つの文書ができますが、標準出力（-o -）には 1 つしか"
                                   "書き出せません。ファイル名を指定して下さい。")
                        .arg(files.size()));
      planned.method = WriteMethod::StandardOutput;
      plan.push_back(planned);
      continue;
    }
    const QByteArray name = encodeFileName(file.path);
    int errorNumber = 0;
    // Where the name leads, only to look at: nothing is written through a link.
    const std::optional<QByteArray> reached = followLinks(name, &errorNumber);
    if (!reached) return fail(cannotWrite(file.path, systemErrorText(errorNumber)));
    planned.target = name;
    // The working copy, by its name or a link's, is said to be one.
    if (isWorkingCopyName(name) || isWorkingCopyName(*reached))
      return fail(outputRefusal(file.path, *reached, nonPdf_, nonPdfAdvice_, kind_));
    for (const QString& kept : std::as_const(protected_)) {
      if (sameInode(name, encodeFileName(kept)))
        return fail(QStringLiteral("出力先「%1」は「%2」と同じファイルです。別のファイル名を指定して下さい。"
                                   "何も書き込んでいません。")
                        .arg(displayFileName(file.path), displayFileName(kept)));
    }
    struct stat atName {}, info {};
    const bool link = ::lstat(name.constData(), &atName) == 0 && S_ISLNK(atName.st_mode);
    const bool exists = ::stat(name.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
      return fail(QStringLiteral("「%1」はフォルダです。%2 を書き出すファイル名を指定して下さい。")
                      .arg(displayFileName(file.path),
                           kind_ == OutputKind::Png ? QStringLiteral("PNG 画像") : QStringLiteral("PDF")));
    // A device or a pipe, even behind a link ("/dev/stdout"), is written to:
    // it holds no file to lose.
    if (exists && !S_ISREG(info.st_mode)) planned.method = WriteMethod::Direct;
    else if (link && nonPdf_ != NonPdfFiles::Replace)
      return fail(QStringLiteral("「%1」はシンボリックリンクです。リンク先のファイルを書き換えないため、"
                                 "何も書き込んでいません。別のファイル名を指定して下さい。%2")
                      .arg(displayFileName(file.path), nonPdfAdvice_));
    if (const QString refusal = outputRefusal(file.path, *reached, nonPdf_, nonPdfAdvice_, kind_); !refusal.isEmpty())
      return fail(refusal);
    plan.push_back(planned);
  }

  // The whole job runs under the lock, so the next job on the same output
  // knows that whatever the record lists as left over is a killed job's.
  std::optional<JobLock> lock;
  std::optional<JobRecord> record;
  for (const PlannedFile& file : plan) {
    if (file.method != WriteMethod::ReplaceByRename) continue;
    lock.emplace(file.target);
    if (!lock->refusal().isEmpty()) return fail(lock->refusal());
    if (lock->held()) {
      record.emplace(file.target);
      if (!record->begin()) record.reset();
    }
    break;
  }
  JobRecord* journal = record ? &*record : nullptr;
  auto failJob = [&](const QString& message) {
    removeTemporaries(plan);
    if (record) record->abandon();
    return fail(message);
  };

  // Temporaries first: most failures (a full disk, a missing folder, a file
  // that cannot be made) end here. Files that cannot go to a temporary file
  // are made in memory meanwhile, in their turn.
  for (PlannedFile& file : plan) {
    Failure failure;
    if (file.method == WriteMethod::ReplaceByRename) {
      failure = writeTemporary(file, journal);
      const int e = failure.errorNumber;
      const bool folderRefused = failure.noTemporary && (e == EACCES || e == EPERM || e == EROFS);
      if (failure.failed() && folderRefused && ::access(file.target.constData(), W_OK) == 0) {
        file.method = WriteMethod::InPlace;
        failure = makeInMemory(file);
      }
    } else {
      failure = makeInMemory(file);
    }
    if (!failure.failed()) continue;
    return failJob(failure.message.isEmpty() ? cannotWrite(file.shownPath, systemErrorText(failure.errorNumber))
                                             : failure.message);
  }
  if (!lock) {
    for (const PlannedFile& file : plan)
      if (file.method == WriteMethod::InPlace) {
        lock.emplace(file.target);
        if (!lock->refusal().isEmpty()) return failJob(lock->refusal());
        break;
      }
  }
  // Then what cannot be undone, each written whole from memory, while no
  // other job writes into the same place.
  for (PlannedFile& file : plan) {
    int failure = 0;
    switch (file.method) {
      case WriteMethod::ReplaceByRename: continue;
      case WriteMethod::InPlace: failure = writeInPlace(file); break;
      case WriteMethod::Direct: failure = writeDirect(file); break;
      case WriteMethod::StandardOutput: failure = writeStandardOutput(file); break;
    }
    if (failure != 0) return failJob(cannotWrite(file.shownPath, systemErrorText(failure)));
  }

  // Out of the way before the renames: the files an earlier job wrote for
  // these outputs that this job does not write again (its answer sheet, when
  // this job has none), and the second and further documents this job
  // replaces. The files beside each other are then one run's at every
  // moment, even when the job is killed between two renames.
  QList<QByteArray> outputs, targets;
  for (const PlannedFile& file : plan) {
    outputs << outputOf(file);
    targets << file.target;
  }
  QList<QByteArray> toMove;
  if (record) {
    for (const RecordedFile& earlier : record->files()) {
      const QByteArray path = record->folder() + earlier.name;
      const bool outputAgain = std::any_of(outputs.begin(), outputs.end(), [&](const QByteArray& output) {
        const qsizetype slash = output.lastIndexOf('/');
        return output.mid(slash + 1) == earlier.output && output.left(slash + 1) == record->folder();
      });
      if (outputAgain && !targets.contains(path) && stillAsRecorded(path, earlier)) toMove << path;
    }
  }
  for (qsizetype i = 0; i < qsizetype(plan.size()); ++i) {
    struct stat info {};
    const bool laterDocument = outputs.indexOf(outputs[i]) != i;
    if (plan[size_t(i)].method == WriteMethod::ReplaceByRename && laterDocument &&
        ::lstat(targets[i].constData(), &info) == 0)
      toMove << targets[i];
  }
  std::vector<MovedAside> moved;
  for (const QByteArray& path : std::as_const(toMove)) {
    QByteArray asideName;
    const int fd = makeLeftover(path, journal, &asideName);
    if (fd >= 0) ::close(fd);
    if (fd < 0 || ::rename(path.constData(), asideName.constData()) != 0) {
      const int failure = errno;
      if (fd >= 0) ::unlink(asideName.constData());
      putBack(moved);
      return failJob(cannotWrite(decodeFileName(path), systemErrorText(failure)));
    }
    moved.push_back({path, asideName});
  }

  // Last the renames, which within one folder do not fail for want of space.
  int renamed = 0;
  for (PlannedFile& file : plan) {
    if (file.tempName.isEmpty()) continue;
    if (::rename(file.tempName.constData(), file.target.constData()) != 0) {
      const int failure = errno;
      putBack(moved);
      return failJob(cannotWrite(file.shownPath, systemErrorText(failure)));
    }
    file.tempName.clear();
    if (afterRename_) afterRename_(++renamed);
  }
  for (const MovedAside& aside : moved) ::unlink(aside.asideName.constData());
  if (record) record->finish(outputs, targets);
  return true;
}

}  // namespace quillet
