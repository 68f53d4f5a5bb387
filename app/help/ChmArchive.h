#pragma once
// Reading a compiled HTML help file (.chm): its pages and pictures, its
// default topic, its title and its table of contents.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct chmFile;

namespace quillet {

class ChmArchive {
 public:
  ~ChmArchive();
  ChmArchive(const ChmArchive&) = delete;
  ChmArchive& operator=(const ChmArchive&) = delete;

  // Opens the file; nothing, with *error saying why, when it is missing or
  // not a compiled help file.
  static std::unique_ptr<ChmArchive> open(const QString& path, QString* error);

  // The stored file at path ("/index.html"; letter case ignored), or
  // nothing when the archive has no such file or it cannot be read.
  std::optional<QByteArray> read(const QString& path) const;
  bool contains(const QString& path) const;

  // Every stored file of the help's own content (internal files, whose
  // names begin with "#" or "$", left out).
  QStringList files() const;

  // The page shown first ("/index.html"). Taken from the help's settings;
  // when they name none, a page called index or default, else the first page.
  QString defaultTopic() const;
  // The help's title, and the path of its table of contents (.hhc); empty
  // when the help has none.
  QString title() const { return title_; }
  QString contentsPath() const { return contentsPath_; }

 private:
  explicit ChmArchive(chmFile* file);
  void readSettings();

  chmFile* file_;
  QString defaultTopic_;
  QString title_;
  QString contentsPath_;
};

// Text stored in the help file's settings: UTF-8 when it is valid UTF-8,
// otherwise code page 932 (help written on a Japanese system).
QString decodeHelpText(const QByteArray& bytes);

}  // namespace quillet
