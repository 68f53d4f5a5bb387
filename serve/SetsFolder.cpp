#include "serve/SetsFolder.h"

#include "data/AtomicFile.h"
#include "data/DataSave.h"
#include "data/Exercise.h"
#include "data/FileNameBytes.h"
#include "data/FilePaths.h"
#include "data/GradeTable.h"
#include "data/JobLock.h"
#include "data/SetOutput.h"
#include "serve/SetNames.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

constexpr char kTrashFolderName[] = ".quillet-trash";

QString encodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Cp932: return QStringLiteral("cp932");
    case TextEncoding::Utf8: return QStringLiteral("utf-8");
    case TextEncoding::Utf8WithBom: return QStringLiteral("utf-8-bom");
    case TextEncoding::Utf16Le: return QStringLiteral("utf-16le");
    case TextEncoding::Utf16Be: return QStringLiteral("utf-16be");
  }
  return {};
}

QString etagOf(const QByteArray& bytes) {
  return QLatin1Char('"') +
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32)) +
         QLatin1Char('"');
}

// "W/\"abc\"", "\"abc\"" and "abc" all name the version abc.
QString bareTag(QString tag) {
  tag = tag.trimmed();
  if (tag.startsWith(QLatin1String("W/"))) tag = tag.mid(2);
  if (tag.size() >= 2 && tag.startsWith(QLatin1Char('"')) && tag.endsWith(QLatin1Char('"'))) tag = tag.mid(1, tag.size() - 2);
  return tag;
}

std::optional<QByteArray> realFolder(const QString& folder) {
  char* real = ::realpath(encodeFileName(folder).constData(), nullptr);
  if (!real) return std::nullopt;
  QByteArray path(real);
  std::free(real);
  return path;
}

// A regular file in the folder, or a link to one that stays inside it.
bool isSetFile(const QByteArray& folderReal, const QByteArray& path) {
  struct stat info {};
  if (::lstat(path.constData(), &info) != 0) return false;
  if (S_ISREG(info.st_mode)) return true;
  if (!S_ISLNK(info.st_mode)) return false;
  char* real = ::realpath(path.constData(), nullptr);
  if (!real) return false;
  const QByteArray target(real);
  std::free(real);
  if (!target.startsWith(folderReal + '/')) return false;
  return ::stat(target.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// The names of the entries of a folder, without "." and "..".
QStringList entriesOf(const QString& folder) {
  QStringList names;
  DIR* dir = ::opendir(encodeFileName(folder).constData());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names << decodeFileName(name);
  }
  ::closedir(dir);
  names.sort();
  return names;
}

struct ReadSet {
  bool ok = false;
  QString error;
  QByteArray bytes;
  KanjiDataFile file;
  QStringList lines;
};

ReadSet readSet(const QString& path) {
  ReadSet set;
  if (!readSmallFile(path, kMaxDataFileBytes, &set.bytes, &set.error)) return set;
  set.file = KanjiDataFile::fromBytes(set.bytes);
  set.lines = Exercise::fromDataFile(set.file).lines();
  while (set.lines.size() < kLinesPerSheet) set.lines << QString();
  set.ok = true;
  return set;
}

QString textOf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

SetAnswer failed(SetStatus status, const QString& message) {
  SetAnswer answer;
  answer.status = status;
  answer.message = message;
  return answer;
}

SetAnswer notListed(const QString& name) {
  return failed(SetStatus::NotFound, QStringLiteral("「%1」という問題集はありません。").arg(name.left(kMaxSetNameBytes)));
}

SetAnswer contentOf(const QString& name, const ReadSet& set) {
  SetAnswer answer;
  answer.status = SetStatus::Ok;
  answer.content = {name, set.lines, encodingName(set.file.encoding), etagOf(set.bytes)};
  return answer;
}

const QRegularExpression& trashIdPattern() {
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})Z-[0-9a-f]{8}$"));
  return pattern;
}

}  // namespace

SetsFolder::SetsFolder(QString folder) : folder_(std::move(folder)) {}

QStringList SetsFolder::listedNames() const {
  QStringList names;
  const std::optional<QByteArray> real = realFolder(folder_);
  if (!real) return names;
  for (const QString& name : entriesOf(folder_)) {
    if (name.startsWith(QLatin1Char('.')) || !name.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) continue;
    if (isSetFile(*real, encodeFileName(fullPath(folder_, name)))) names << name;
  }
  return names;
}

QString SetsFolder::pathOfListed(const QString& name) const {
  return listedNames().contains(name) ? fullPath(folder_, name) : QString();
}

std::vector<SetSummary> SetsFolder::list() const {
  std::vector<SetSummary> sets;
  for (const QString& name : listedNames()) {
    const ReadSet set = readSet(fullPath(folder_, name));
    if (!set.ok) continue;
    SetSummary summary{name, set.lines.value(0), gradeFromHeader(set.lines.mid(0, 2)), 0};
    for (int n = kHeaderLines; n < kHeaderLines + kQuestionCount; ++n)
      if (!set.lines.value(n).trimmed().isEmpty()) ++summary.items;
    sets.push_back(summary);
  }
  return sets;
}

SetAnswer SetsFolder::read(const QString& name) const {
  const QString path = pathOfListed(name);
  if (path.isEmpty()) return notListed(name);
  const ReadSet set = readSet(path);
  if (!set.ok) return failed(SetStatus::Failed, set.error);
  return contentOf(name, set);
}

SetAnswer SetsFolder::create(const QString& name, const QStringList& lines) {
  if (const QString problem = setNameProblem(name); !problem.isEmpty()) return failed(SetStatus::BadRequest, problem);
  UnencodableCharacter unencodable;
  const std::optional<QByteArray> bytes = editorTextBytes(textOf(lines), &unencodable, TextEncoding::Cp932);
  if (!bytes) return failed(SetStatus::BadRequest, unencodableCharacterMessage(unencodable));
  // Through the set writer every program uses: never over a file of that
  // name (nor a link, the working copy or a folder), made whole or not at all.
  const SetOutput output{fullPath(folder_, name), {}, ExistingSet::Refuse, false,
                         QStringLiteral("別の名前にして下さい。")};
  const SetOutputPlan plan = planSetOutput(output);
  if (plan.verdict == SetOutputVerdict::Taken) return failed(SetStatus::Exists, plan.message);
  QString error;
  if (!writeSetFile(output, *bytes, &error)) {
    // A file made under the name since it was planned is taken all the same.
    struct stat info {};
    const bool taken = ::lstat(encodeFileName(output.path).constData(), &info) == 0;
    return failed(taken ? SetStatus::Exists : SetStatus::Failed, error);
  }
  return read(name);
}

SetAnswer SetsFolder::save(const QString& name, const QStringList& lines, const QString& ifMatch) {
  const QString path = pathOfListed(name);
  if (path.isEmpty()) return notListed(name);
  // Held from reading the version to renaming the new one into place, so two
  // saves over the same version (from this process or another on the same
  // shared folder) cannot both succeed.
  const JobLock lock(encodeFileName(path));
  const ReadSet current = readSet(path);
  if (!current.ok) return failed(SetStatus::Failed, current.error);
  if (bareTag(etagOf(current.bytes)) != bareTag(ifMatch)) {
    SetAnswer conflict = contentOf(name, current);
    conflict.status = SetStatus::Conflict;
    conflict.message = QStringLiteral("「%1」は、開いた後にほかの人が先に保存しました。この変更は保存していません。"
                                      "いまの内容を読み込んでから、もう一度変更して下さい。")
                           .arg(name);
    return conflict;
  }
  const SaveResult saved = saveDataFile(folder_, name, textOf(lines), current.file.encoding);
  if (saved.status == SaveStatus::Unencodable) return failed(SetStatus::BadRequest, saved.error);
  if (saved.status != SaveStatus::Saved) return failed(SetStatus::Failed, saved.error);
  const ReadSet now = readSet(path);
  if (!now.ok) return failed(SetStatus::Failed, now.error);
  return contentOf(name, now);
}

QString SetsFolder::trashFolder() const { return fullPath(folder_, QString::fromLatin1(kTrashFolderName)); }

SetAnswer SetsFolder::remove(const QString& name) {
  const QString path = pathOfListed(name);
  if (path.isEmpty()) return notListed(name);
  const QByteArray trash = encodeFileName(trashFolder());
  struct stat info {};
  if (::lstat(trash.constData(), &info) != 0 && ::mkdir(trash.constData(), 0755) != 0)
    return failed(SetStatus::Failed, cannotWriteMessage(trashFolder(), QString::fromLocal8Bit(std::strerror(errno))));
  if (::lstat(trash.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return failed(SetStatus::Failed, QStringLiteral("ごみ箱「%1」がフォルダではありません。").arg(trashFolder()));
  const QString id = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) +
                     QStringLiteral("-%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
  const QString holder = fullPath(trashFolder(), id);
  if (::mkdir(encodeFileName(holder).constData(), 0755) != 0)
    return failed(SetStatus::Failed, cannotWriteMessage(holder, QString::fromLocal8Bit(std::strerror(errno))));
  QString error;
  if (!moveWithoutReplacing(path, fullPath(holder, name), nullptr, &error)) {
    ::rmdir(encodeFileName(holder).constData());
    return failed(SetStatus::Failed, error);
  }
  SetAnswer answer;
  answer.status = SetStatus::Ok;
  answer.trashId = id;
  answer.content.name = name;
  return answer;
}

std::vector<TrashItem> SetsFolder::trash() const {
  std::vector<TrashItem> items;
  for (const QString& id : entriesOf(trashFolder())) {
    const QRegularExpressionMatch match = trashIdPattern().match(id);
    if (!match.hasMatch()) continue;
    const QString holder = fullPath(trashFolder(), id);
    struct stat info {};
    if (::lstat(encodeFileName(holder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    const QStringList inside = entriesOf(holder);
    if (inside.size() != 1) continue;
    const ReadSet set = readSet(fullPath(holder, inside.first()));
    items.push_back({id, inside.first(), set.lines.value(0),
                     QStringLiteral("%1-%2-%3T%4:%5:%6Z")
                         .arg(match.captured(1), match.captured(2), match.captured(3), match.captured(4),
                              match.captured(5), match.captured(6))});
  }
  std::reverse(items.begin(), items.end());  // the newest first
  return items;
}

SetAnswer SetsFolder::restore(const QString& trashId) {
  const std::vector<TrashItem> items = trash();
  const auto item = std::find_if(items.begin(), items.end(), [&](const TrashItem& i) { return i.trashId == trashId; });
  if (item == items.end())
    return failed(SetStatus::NotFound, QStringLiteral("ごみ箱に「%1」はありません。").arg(trashId.left(40)));
  const QString holder = fullPath(trashFolder(), item->trashId);
  bool taken = false;
  QString error;
  if (!moveWithoutReplacing(fullPath(holder, item->name), fullPath(folder_, item->name), &taken, &error))
    return failed(taken ? SetStatus::Exists : SetStatus::Failed,
                  taken ? QStringLiteral("「%1」という問題集がもうあります。先にその名前を変えるか消してから戻して下さい。")
                              .arg(item->name)
                        : error);
  ::rmdir(encodeFileName(holder).constData());
  SetAnswer answer;
  answer.status = SetStatus::Ok;
  answer.content.name = item->name;
  return answer;
}

}  // namespace quillet
