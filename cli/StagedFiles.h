#pragma once
// Several output files that appear together or not at all: every file is
// first written in full to a temporary file beside its target, and only when
// all of them are written are they renamed into place.

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <memory>
#include <vector>

namespace quillet {

class StagedFiles {
 public:
  // Writes the bytes to a temporary file beside path. On failure says why,
  // naming path; the temporaries written so far are removed with this object.
  bool stage(const QString& path, const QByteArray& bytes, QString* error);
  // Renames every staged file onto its target.
  bool commit(QString* error);

 private:
  struct Staged {
    QString target;
    std::unique_ptr<QTemporaryFile> temp;
  };
  std::vector<Staged> staged_;
};

}  // namespace quillet
