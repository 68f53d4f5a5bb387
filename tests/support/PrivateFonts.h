#pragma once
// A private font set-up in a temporary folder, for tests that run the
// programs with fonts of their choosing: fontconfig reads only its
// config/fonts.conf, which lists font folders under fonts/ and keeps its
// caches in fc-cache/; the program's own cache goes to cache/quillet.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quillet::test {

class PrivateFonts {
 public:
  PrivateFonts();

  bool isValid() const { return dir_.isValid(); }
  QString path(const QString& relative) const { return dir_.filePath(relative); }

  // fonts.conf listing these folders (relative to the set-up).
  void writeConfig(const QStringList& folders);
  // Copies an installed font file into the set-up; false when it could not.
  bool addFont(const QString& installed, const QString& as);
  bool removeFont(const QString& relative);

  // Files changed by a test get times well in the past, each change its
  // own: the program keeps no answers that depend on a file changed while
  // it looked (or a moment before), and a test must not wait for the clock.
  bool backdate(const QString& relative);

  // The environment a program run in this set-up gets.
  QProcessEnvironment environment() const;
  // Where the program's cache goes (relative to the set-up; "cache" unless changed).
  QString cacheHome = QStringLiteral("cache");

 private:
  QTemporaryDir dir_;
};

}  // namespace quillet::test
