#include "app/sets/SetFiles.h"

#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/GradeTable.h"
#include "data/KanjiDataFile.h"
#include "data/SetOutput.h"
#include "sets/Retest.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {
namespace {

// Reading more would keep the dialog from opening in a folder of a whole
// school's sets; a mark on the kanji is a help, not a check.
constexpr int kMaxFilesRead = 2000;

}  // namespace

QSet<char32_t> kanjiUsedInFolder(const QString& folder) {
  QSet<char32_t> used;
  const QStringList names = QDir(folder).entryList({QStringLiteral("*.dat"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
  for (int i = 0; i < names.size() && i < kMaxFilesRead; ++i) {
    KanjiDataFile file;
    QString error;
    if (!readKanjiDataFile(fullPath(folder, names[i]), &file, &error)) continue;
    for (const uint c : file.displayText().toUcs4())
      if (isKanji(char32_t(c))) used.insert(char32_t(c));
  }
  return used;
}

QString freeFileName(const QString& folder, const QString& name) {
  const QFileInfo info(name);
  const QString stem = info.completeBaseName();
  const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  QString candidate = name;
  for (int n = 2; QFileInfo::exists(fullPath(folder, candidate)); ++n) candidate = QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix);
  return candidate;
}

bool writeNewSet(const QString& folder, const QString& fileName, const QStringList& lines, TextEncoding encoding,
                 QString* error) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (fileName.isEmpty() || fileName.contains(u'/') || (suffix != u"dat" && suffix != u"txt")) {
    *error = QStringLiteral("ファイル名「%1」の拡張子は、.txt または .dat にして下さい。").arg(displayFileName(fileName));
    return false;
  }
  const QString path = fullPath(folder, fileName);
  if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
    *error = QStringLiteral("「%1」はもうあります。別の名前にして下さい。").arg(displayFileName(fileName));
    return false;
  }
  const std::optional<QByteArray> bytes = encodeSetLines(lines, encoding, error);
  // Made only under a free name, even when one appears meanwhile.
  return bytes && writeSetFile({path, {}, ExistingSet::Refuse, false, QStringLiteral("別の名前にして下さい。")}, *bytes,
                               error);
}

}  // namespace quillet
