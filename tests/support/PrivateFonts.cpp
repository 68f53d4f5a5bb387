#include "support/PrivateFonts.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>

namespace quillet::test {

PrivateFonts::PrivateFonts() {
  // The configuration has a folder of its own: the program notes the
  // folders configuration files are in, and the temporary folder changes
  // as the test goes.
  for (const char* sub : {"config", "fonts/a", "fonts/b", "home", "fc-cache"})
    QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
  writeConfig({QStringLiteral("fonts/a")});
}

void PrivateFonts::writeConfig(const QStringList& folders) {
  QByteArray config = "<?xml version=\"1.0\"?>\n<fontconfig>\n";
  for (const QString& folder : folders) config += "<dir>" + path(folder).toUtf8() + "</dir>\n";
  config += "<cachedir>" + path(QStringLiteral("fc-cache")).toUtf8() + "</cachedir>\n</fontconfig>\n";
  writeAll(path(QStringLiteral("config/fonts.conf")), config);
  backdate(QStringLiteral("config/fonts.conf"));
  backdate(QStringLiteral("config"));
}

bool PrivateFonts::addFont(const QString& installed, const QString& as) {
  return QFile::copy(installed, path(as)) && backdate(as) && backdate(QFileInfo(as).path());
}

bool PrivateFonts::removeFont(const QString& relative) {
  return QFile::remove(path(relative)) && backdate(QFileInfo(relative).path());
}

bool PrivateFonts::backdate(const QString& relative) {
  static long step = 0;
  const timespec past{1600000000 + 1000 * ++step, 0};
  const timespec times[2] = {past, past};
  return ::utimensat(AT_FDCWD, QFile::encodeName(path(relative)).constData(), times, 0) == 0;
}

QProcessEnvironment PrivateFonts::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("FONTCONFIG_FILE"), path(QStringLiteral("config/fonts.conf")));
  env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), path(cacheHome));
  env.remove(QStringLiteral("XDG_CONFIG_HOME"));
  env.remove(QStringLiteral("XDG_DATA_HOME"));
  return env;
}

}  // namespace quillet::test
