/*
 * Reads a compiled HTML Help file through chm_lib. open checks the file, and the constructor reads
 * the contents file, default topic and title from the #SYSTEM settings. read and contains resolve
 * a path after adding the leading slash, and files lists every non-internal file. defaultTopic
 * falls back through common page names to the first page in sorted order. The archive owns the
 * chmFile and closes it on destruction.
 */
#include "app/help/ChmArchive.h"

#include "data/Cp932.h"

#include <QFile>
#include <QStringDecoder>

#include <chm_lib.h>

namespace quillet {
namespace {

// The help file's settings are records of a 16-bit code, a 16-bit length
// and the data, after a 32-bit version number.
enum SystemCode : quint16 { kContentsFile = 0, kDefaultTopic = 2, kTitle = 3 };

// Low byte first: bytes 0x34 0x12 give 0x1234.
quint16 little16(const QByteArray& bytes, qsizetype at) {
  return quint16(quint8(bytes[at]) | (quint8(bytes[at + 1]) << 8));
}

// A settings string ends at its first NUL.
QByteArray untilNul(const QByteArray& bytes) {
  const qsizetype nul = bytes.indexOf('\0');
  // "abc\0\0" gives "abc"; data with no NUL is kept whole.
  return nul < 0 ? bytes : bytes.left(nul);
}

// Stored paths begin with "/"; a topic in the settings may lack it.
QString asStoredPath(const QString& path) {
  return path.startsWith(QLatin1Char('/')) ? path : QStringLiteral("/") + path;
}

bool isPage(const QString& path) {
  return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

int collectPath(chmFile*, chmUnitInfo* unit, void* context) {
  auto* paths = static_cast<QStringList*>(context);
  const QString path = QString::fromUtf8(unit->path);
  // Entries starting /#, /$ or :: are internal, and paths ending in / are directories; neither is
  // listed.
  const bool internal = path.startsWith(QLatin1String("/#")) || path.startsWith(QLatin1String("/$")) ||
                        path.startsWith(QLatin1String("::"));
  if (!internal && !path.endsWith(QLatin1Char('/'))) paths->append(path);
  return CHM_ENUMERATOR_CONTINUE;
}

}  // namespace

QString decodeHelpText(const QByteArray& bytes) {
  // The whole text is decoded first; any invalid sequence sends all of it to CP932 instead.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return cp932::decode(bytes);
}

// Takes ownership of file; only open constructs, once the file has opened.
ChmArchive::ChmArchive(chmFile* file) : file_(file) { readSettings(); }

ChmArchive::~ChmArchive() { chm_close(file_); }

std::unique_ptr<ChmArchive> ChmArchive::open(const QString& path, QString* error) {
  if (!QFile::exists(path)) {
    if (error) *error = QStringLiteral("「%1」が見つかりません。").arg(path);
    return nullptr;
  }
  // encodeName gives the path in the local 8-bit file-name encoding the C library expects.
  chmFile* file = chm_open(QFile::encodeName(path).constData());
  if (!file) {
    if (error) *error = QStringLiteral("「%1」はヘルプファイルとして読めません。").arg(path);
    return nullptr;
  }
  return std::unique_ptr<ChmArchive>(new ChmArchive(file));
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const {
  chmUnitInfo unit {};
  const QByteArray name = asStoredPath(path).toUtf8();
  if (chm_resolve_object(file_, name.constData(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  // Help pages and pictures are small; anything huge is a damaged file.
  constexpr LONGUINT64 kMaxObjectBytes = 64 << 20;
  if (unit.length > kMaxObjectBytes) return std::nullopt;
  QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
  // An empty object is returned without asking the library for data.
  if (unit.length == 0) return bytes;
  const LONGINT64 got = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                            LONGINT64(unit.length));
  // A short read counts as a failure rather than a partial result.
  if (got != LONGINT64(unit.length)) return std::nullopt;
  return bytes;
}

bool ChmArchive::contains(const QString& path) const {
  chmUnitInfo unit {};
  return chm_resolve_object(file_, asStoredPath(path).toUtf8().constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QStringList ChmArchive::files() const {
  QStringList paths;
  chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPath, &paths);
  return paths;
}

void ChmArchive::readSettings() {
  const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
  if (!system) return;
  // Skips the 4-byte version number.
  qsizetype at = 4;  // after the version
  // Each record needs at least its 4-byte code and length. Bytes 03 00 05 00 "Help\0" give code 3,
  // length 5 and the title "Help", and at moves 9 bytes.
  while (at + 4 <= system->size()) {
    const quint16 code = little16(*system, at);
    const quint16 length = little16(*system, at + 2);
    at += 4;
    // A truncated record ends the scan, keeping the settings read so far.
    if (at + length > system->size()) break;
    const QByteArray data = system->mid(at, length);
    at += length;
    switch (code) {
      case kContentsFile: contentsPath_ = asStoredPath(decodeHelpText(untilNul(data))); break;
      case kDefaultTopic: defaultTopic_ = asStoredPath(decodeHelpText(untilNul(data))); break;
      case kTitle: title_ = decodeHelpText(untilNul(data)); break;
      default: break;
    }
  }
  // An empty setting becomes "/" through asStoredPath and is cleared here.
  if (contentsPath_ == QLatin1String("/")) contentsPath_.clear();
  if (defaultTopic_ == QLatin1String("/")) defaultTopic_.clear();
}

QString ChmArchive::defaultTopic() const {
  // The stored topic is used only if the archive actually holds it.
  if (!defaultTopic_.isEmpty() && contains(defaultTopic_)) return defaultTopic_;
  for (const char* name : {"/index.html", "/index.htm", "/default.html", "/default.htm"})
    if (contains(QString::fromLatin1(name))) return QString::fromLatin1(name);
  QStringList pages;
  for (const QString& path : files())
    if (isPage(path)) pages.append(path);
  // Sorting makes the fallback the same on every run.
  pages.sort();
  return pages.isEmpty() ? QString() : pages.first();
}

}  // namespace quillet
