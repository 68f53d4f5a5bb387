#include "data/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace quillet {

QByteArray userFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return QByteArray(value) + "/quillet";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return QByteArray(home) + '/' + underHome + "/quillet";
  return {};
}

bool makeUserFolders(const QByteArray& path) {
  if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  const qsizetype slash = path.lastIndexOf('/');
  if (slash <= 0 || !makeUserFolders(path.left(slash))) return false;
  return ::mkdir(path.constData(), 0700) == 0 || errno == EEXIST;
}

}  // namespace quillet
