#include "app/browsing/FolderEntries.h"

#include "data/FileNameBytes.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace quillet {
namespace {

bool isKind(int dirFd, const dirent* entry, EntryKind kind) {
  unsigned char type = entry->d_type;
  if (type == DT_UNKNOWN || type == DT_LNK) {
    // The file system does not say, or a link: ask for what it points to.
    struct stat info {};
    if (fstatat(dirFd, entry->d_name, &info, 0) != 0) return false;
    type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
  }
  return kind == EntryKind::Folder ? type == DT_DIR : type == DT_REG;
}

}  // namespace

QStringList folderEntries(const QString& folder, EntryKind kind) {
  QStringList names;
  DIR* dir = opendir(encodeFileName(folder).constData());
  if (!dir) return names;
  const int fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;  // hidden, "." and ".."
    if (isKind(fd, entry, kind)) names.append(decodeFileName(entry->d_name));
  }
  closedir(dir);
  sortNames(names);
  return names;
}

void sortNames(QStringList& names) {
  // Folding each name once makes the comparisons plain ones.
  std::vector<std::pair<QString, QString>> keyed;
  keyed.reserve(size_t(names.size()));
  for (QString& name : names) keyed.emplace_back(name.toCaseFolded(), std::move(name));
  std::sort(keyed.begin(), keyed.end());
  names.clear();
  for (auto& [folded, name] : keyed) names.append(std::move(name));
}

NamePatterns::NamePatterns(const QString& patterns) {
  for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    const QString rest = trimmed.mid(1);
    if (trimmed.startsWith(QLatin1Char('*')) && !rest.contains(QLatin1Char('*')) &&
        !rest.contains(QLatin1Char('?')) && !rest.contains(QLatin1Char('[')))
      suffixes_.append(rest);
    else
      otherPatterns_.append(trimmed);
  }
}

bool NamePatterns::matches(const QString& name) const {
  for (const QString& suffix : suffixes_)
    if (name.endsWith(suffix, Qt::CaseInsensitive)) return true;
  for (const QString& pattern : otherPatterns_) {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(name).hasMatch()) return true;
  }
  return false;
}

}  // namespace quillet
