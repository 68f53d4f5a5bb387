#pragma once
// The one folder of sets a server serves, as the API sees it: list, read,
// create, save over the version read, delete to a trash folder and restore.
// A name from a request reaches the file system only once the folder's own
// listing holds it (or, to create a set, once setNameProblem passed it); a
// symbolic link leading out of the folder is neither listed nor followed.
// Every write goes through data/'s atomic writers, so a failure leaves each
// file as it was.

#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

struct SetSummary {
  QString name;
  QString title;
  int grade = 0;  // from the header, 0 when it does not say
  int items = 0;  // questions that are not blank
};

struct SetContent {
  QString name;
  QStringList lines;  // at least the 23 of a sheet, blank where the file ends early
  QString encoding;   // "cp932", "utf-8", "utf-8-bom", "utf-16le", "utf-16be"
  QString etag;       // quoted, as in the ETag header
};

struct TrashItem {
  QString trashId, name, title, deletedAt;
};

enum class SetStatus {
  Ok,
  BadRequest,   // 400: a bad name or lines that cannot be written
  NotFound,     // 404
  Exists,       // 409
  Conflict,     // 412: saved by someone else since it was read; `content` is the newer version
  Failed,       // 500: the file system refused
};

struct SetAnswer {
  SetStatus status = SetStatus::Failed;
  QString message;     // for the user, naming the set
  SetContent content;  // read, created, saved, or the newer version on a conflict
  QString trashId;     // of a delete
};

class SetsFolder {
 public:
  explicit SetsFolder(QString folder);
  const QString& folder() const { return folder_; }

  std::vector<SetSummary> list() const;
  SetAnswer read(const QString& name) const;
  SetAnswer create(const QString& name, const QStringList& lines);
  // Saves only over the version whose ETag is ifMatch (quoted or not).
  SetAnswer save(const QString& name, const QStringList& lines, const QString& ifMatch);
  SetAnswer remove(const QString& name);
  std::vector<TrashItem> trash() const;
  // The restored set's name in content.name.
  SetAnswer restore(const QString& trashId);
  // The path of a listed set (for the retest); empty when it is not one.
  QString pathOfListed(const QString& name) const;

 private:
  QStringList listedNames() const;
  QString trashFolder() const;

  QString folder_;
};

}  // namespace quillet
