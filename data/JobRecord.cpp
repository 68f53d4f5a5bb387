#include "data/JobRecord.h"

#include "data/AtomicFile.h"
#include "data/Descriptors.h"
#include "data/FileNameBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

constexpr char kHeader[] = "quillet job files 1\n";
constexpr qint64 kMaxRecordBytes = 4 * 1024 * 1024;

long long modifiedNs(const struct stat& info) {
  return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// A name the record may hold: one file in its own folder.
bool plainName(const QByteArray& name) {
  return !name.isEmpty() && !name.contains('/') && name != "." && name != "..";
}

// A name the job made for itself, ".NAME.XXXXXX" (mkstemp's six characters):
// only such names are ever removed as a killed job's leftovers.
bool leftoverName(const QByteArray& name) {
  return plainName(name) && name.startsWith('.') && name.size() > 8 && name[name.size() - 7] == '.';
}

QByteArray readRecord(const QByteArray& path) {
  // Never through a link: the record is ours, a link there is not.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat info {};
  QByteArray bytes;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxRecordBytes) {
    bytes.resize(qsizetype(info.st_size));
    qsizetype got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
      if (n <= 0) break;
      got += n;
    }
    bytes.truncate(got);
  }
  ::close(fd);
  return bytes.startsWith(kHeader) ? bytes : QByteArray();
}

}  // namespace

bool stillAsRecorded(const QByteArray& path, const RecordedFile& file) {
  struct stat info {};
  return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == file.device &&
         info.st_ino == file.inode && info.st_size == file.size && modifiedNs(info) == file.modifiedNs;
}

JobRecord::JobRecord(const QByteArray& firstOutput) {
  const qsizetype slash = firstOutput.lastIndexOf('/');
  folder_ = firstOutput.left(slash + 1);  // empty for a name in the current folder
  path_ = folder_ + '.' + firstOutput.mid(slash + 1) + ".files";
}

bool JobRecord::begin() {
  // Lines: "file\tOUTPUT\tNAME\tDEV\tINODE\tSIZE\tMTIME" of the last job that
  // finished, "leftover\tNAME" of one that did not.
  for (const QByteArray& line : readRecord(path_).split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() == 2 && fields[0] == "leftover" && leftoverName(fields[1])) {
      ::unlink((folder_ + fields[1]).constData());
    } else if (fields.size() == 7 && fields[0] == "file" && plainName(fields[1]) && plainName(fields[2])) {
      RecordedFile file{fields[1], fields[2], dev_t(fields[3].toULongLong()), ino_t(fields[4].toULongLong()),
                        off_t(fields[5].toLongLong()), fields[6].toLongLong()};
      files_ << file;
      kept_ += line + '\n';
    }
  }
  rewrite(kHeader + kept_);
  if (journal_ >= 0) ::close(journal_);
  journal_ = ::open(path_.constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
  return journal_ >= 0;
}

void JobRecord::noteLeftover(const QByteArray& name) {
  if (journal_ < 0) return;
  writeToDescriptor(journal_, "leftover\t" + name + '\n');
}

void JobRecord::rewrite(const QByteArray& content) {
  QString ignored;
  writeFileAtomically(decodeFileName(path_), content, &ignored);
}

void JobRecord::finish(const QList<QByteArray>& outputs, const QList<QByteArray>& written) {
  if (journal_ >= 0) ::close(journal_);
  journal_ = -1;
  QByteArray lines;
  bool several = false;
  for (qsizetype i = 0; i < written.size(); ++i) {
    const QByteArray& path = written[i];
    struct stat info {};
    if (!path.startsWith(folder_) || ::lstat(path.constData(), &info) != 0) continue;
    const QByteArray name = path.mid(folder_.size());
    const QByteArray output = outputs[i].mid(outputs[i].lastIndexOf('/') + 1);
    if (!plainName(name) || !plainName(output)) continue;
    several = several || name != output;
    lines += "file\t" + output + '\t' + name + '\t' + QByteArray::number(qulonglong(info.st_dev)) + '\t' +
             QByteArray::number(qulonglong(info.st_ino)) + '\t' + QByteArray::number(qlonglong(info.st_size)) +
             '\t' + QByteArray::number(modifiedNs(info)) + '\n';
  }
  if (several)
    rewrite(kHeader + lines);
  else
    ::unlink(path_.constData());
}

void JobRecord::abandon() {
  if (journal_ >= 0) ::close(journal_);
  journal_ = -1;
  if (kept_.isEmpty())
    ::unlink(path_.constData());
  else
    rewrite(kHeader + kept_);
}

}  // namespace quillet
