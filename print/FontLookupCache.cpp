#include "print/FontLookupCache.h"

#include "data/CacheChecksum.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace quillet {
namespace {

constexpr char kCacheName[] = "font-lookups";
constexpr char kHeader[] = "quillet-font-lookups 2";
// A cache of a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxCacheBytes = 4 << 20;

// Fields are percent-encoded, so tabs and line ends inside names and paths
// cannot break a line apart.
QByteArray field(const QByteArray& bytes) { return bytes.toPercentEncoding(); }
QByteArray field(const QString& text) { return text.toUtf8().toPercentEncoding(); }
QByteArray field(qint64 n) { return QByteArray::number(n); }
QByteArray fieldU(quint64 n) { return QByteArray::number(n); }

QByteArray line(std::initializer_list<QByteArray> fields) {
  QByteArray out;
  for (const QByteArray& f : fields) {
    if (!out.isEmpty()) out += '\t';
    out += f;
  }
  return out + '\n';
}

QByteArray bytesOf(const QByteArray& f) { return QByteArray::fromPercentEncoding(f); }
QString textOf(const QByteArray& f) { return QString::fromUtf8(QByteArray::fromPercentEncoding(f)); }

std::optional<qint64> numberOf(const QByteArray& f) {
  bool ok = false;
  const qint64 n = f.toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<quint64> unsignedOf(const QByteArray& f) {
  bool ok = false;
  const quint64 n = f.toULongLong(&ok);
  return ok ? std::optional<quint64>(n) : std::nullopt;
}

// A line of a key and a list of families, and the families read back from it.
QByteArray familiesLine(const QByteArray& kind, const QByteArray& key, const QStringList& families) {
  QByteArray l = kind + '\t' + key;
  for (const QString& family : families) l += '\t' + field(family);
  return l + '\n';
}

QStringList familiesOf(const QList<QByteArray>& f) {
  QStringList families;
  for (qsizetype i = 2; i < f.size(); ++i) families << textOf(f[i]);
  return families;
}

bool parseLine(const QList<QByteArray>& f, FontLookups& out) {
  const QByteArray& kind = f.value(0);
  if (kind == "env" && f.size() == 2) {
    out.environment = bytesOf(f[1]);
    return true;
  }
  if (kind == "stamp" && f.size() == 6) {
    const auto exists = numberOf(f[2]), modified = numberOf(f[3]), size = numberOf(f[4]);
    const auto inode = unsignedOf(f[5]);
    if (!exists || !modified || !size || !inode || (*exists != 0 && *exists != 1)) return false;
    out.stamps.push_back({bytesOf(f[1]), FileStamp{*exists == 1, *modified, *size, *inode}});
    return true;
  }
  if (kind == "fallbacks" && f.size() >= 2) {
    out.fallbacks[textOf(f[1])] = familiesOf(f);
    return true;
  }
  if (kind == "file" && f.size() == 6) {
    const auto bold = numberOf(f[2]), index = numberOf(f[4]), weight = numberOf(f[5]);
    if (!bold || !index || !weight) return false;
    std::optional<FontFile> file;
    if (!f[3].isEmpty()) file = FontFile{bytesOf(f[3]), int(*index), int(*weight)};
    out.files[{textOf(f[1]), *bold != 0}] = file;
    return true;
  }
  if (kind == "holders" && f.size() >= 2) {
    const auto c = unsignedOf(f[1]);
    if (!c || *c > 0x10FFFF) return false;
    out.holders[char32_t(*c)] = familiesOf(f);
    return true;
  }
  return false;
}

QByteArray environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? QByteArray(name) + '=' + value : QByteArray(name) + "(unset)";
}

}  // namespace

QByteArray serialiseFontLookups(const FontLookups& lookups) {
  QByteArray out = QByteArray(kHeader) + '\n';
  out += line({"env", field(lookups.environment)});
  for (const auto& [path, stamp] : lookups.stamps)
    out += line({"stamp", field(path), field(stamp.exists ? 1 : 0), field(stamp.modifiedNs), field(stamp.size),
                 fieldU(stamp.inode)});
  for (const auto& [name, families] : lookups.fallbacks) out += familiesLine("fallbacks", field(name), families);
  for (const auto& [key, file] : lookups.files)
    out += line({"file", field(key.first), field(key.second ? 1 : 0), file ? field(file->path) : QByteArray(),
                 field(file ? file->index : 0), field(file ? file->weight : 0)});
  for (const auto& [c, families] : lookups.holders) out += familiesLine("holders", fieldU(c), families);
  return out + "check\t" + QByteArray::number(cacheChecksumOf(out), 16) + '\n';
}

std::optional<FontLookups> parseFontLookups(const QByteArray& bytes) {
  const qsizetype checkAt = bytes.lastIndexOf("check\t");
  if (checkAt < 0 || !bytes.startsWith(QByteArray(kHeader) + '\n') || !bytes.endsWith('\n')) return std::nullopt;
  if (checkAt > 0 && bytes[checkAt - 1] != '\n') return std::nullopt;
  const QByteArray body = bytes.left(checkAt);
  if (bytes.mid(checkAt + 6).trimmed() != QByteArray::number(cacheChecksumOf(body), 16)) return std::nullopt;
  FontLookups lookups;
  const QList<QByteArray> lines = body.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (lines[i].isEmpty()) continue;
    if (!parseLine(lines[i].split('\t'), lookups)) return std::nullopt;
  }
  return lookups;
}

QByteArray fontconfigEnvironment() {
  // Where fontconfig finds its configuration and the user's fonts, and the
  // languages that order its matches.
  static const char* const names[] = {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                                      "XDG_CONFIG_HOME", "XDG_DATA_HOME",   "XDG_CACHE_HOME",     "LANG",
                                      "LC_ALL",          "LC_CTYPE",        "LANGUAGE",           "FC_LANG"};
  QByteArray environment;
  for (const char* name : names) environment += environmentVariable(name) + '\n';
  return environment;
}

bool stillCurrent(const FontLookups& lookups) {
  if (lookups.environment != fontconfigEnvironment()) return false;
  for (const auto& [path, stamp] : lookups.stamps)
    if (stampOf(path) != stamp) return false;
  return true;
}

FontLookupCache& FontLookupCache::instance() {
  static FontLookupCache* cache = new FontLookupCache;
  return *cache;
}

FontLookupCache::FontLookupCache() {
  const std::optional<QByteArray> bytes = readCacheFile(kCacheName, kMaxCacheBytes);
  std::optional<FontLookups> kept = bytes ? parseFontLookups(*bytes) : std::nullopt;
  // Anything changed: start again, and let fontconfig answer everything.
  if (kept && stillCurrent(*kept)) lookups_ = std::move(*kept);
}

QStringList FontLookupCache::fallbackFamilies(const QString& fontName, const std::function<QStringList()>& lookUp) {
  return remembered(lookups_.fallbacks, fontName, lookUp);
}

std::optional<FontFile> FontLookupCache::fontFile(const QString& family, bool bold,
                                                  const std::function<std::optional<FontFile>()>& lookUp) {
  return remembered(lookups_.files, std::pair<QString, bool>{family, bold}, lookUp);
}

QStringList FontLookupCache::familiesHolding(char32_t c, const std::function<QStringList()>& lookUp) {
  return remembered(lookups_.holders, c, lookUp);
}

void FontLookupCache::save() {
  // fontconfig has just answered, so its configuration is loaded and can
  // say what its answers depend on; the stamps are taken now, after the
  // answers, so a change made meanwhile makes the next start look again.
  lookups_.environment = fontconfigEnvironment();
  lookups_.stamps.clear();
  std::vector<QByteArray> paths = fontconfigDependencies();
  for (const auto& [key, file] : lookups_.files)
    if (file) paths.push_back(file->path);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  // A file changed after fontconfig began to read (or so shortly before
  // that the clock cannot tell) may or may not be in its answers: such
  // answers serve this run and are not kept.
  constexpr std::int64_t kClockSlackNs = 2'000'000'000;
  for (const QByteArray& path : paths) {
    const FileStamp stamp = stampOf(path);
    if (stamp.exists && stamp.modifiedNs >= fontconfigLoadStartNs() - kClockSlackNs) return;
    lookups_.stamps.push_back({path, stamp});
  }
  writeCacheFile(kCacheName, serialiseFontLookups(lookups_));
}

}  // namespace quillet
