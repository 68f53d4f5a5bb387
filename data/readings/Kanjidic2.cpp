#include "data/readings/Kanjidic2.h"

#include "data/readings/DictionaryFile.h"
#include "data/UserCache.h"
#include "data/readings/Kana.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QXmlStreamReader>

#include <algorithm>

#include <zlib.h>

#include <unistd.h>

namespace quillet {
namespace {

// The uncompressed file is about 15 MB; a bound keeps a wrong file named in
// the environment from filling the memory.
constexpr qsizetype kMaxUncompressedBytes = 256 << 20;

QString unreadableMessage(const QString& path, const QString& why) {
  return QStringLiteral("漢字の読みの辞書「%1」を読めません（%2）。Debian のパッケージ kanjidic-xml "
                        "を入れてください。")
      .arg(path, why);
}

bool readGzipFile(const QString& path, QByteArray* out, QString* error) {
  QString whyNot;
  const int fd = openDictionaryFile(path, &whyNot);
  if (fd < 0) {
    *error = unreadableMessage(path, whyNot);
    return false;
  }
  gzFile file = gzdopen(fd, "rb");
  if (!file) {
    ::close(fd);
    *error = unreadableMessage(path, QStringLiteral("メモリが足りません"));
    return false;
  }
  QByteArray bytes;
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > kMaxUncompressedBytes) break;
  }
  const bool ok = got == 0 && bytes.size() <= kMaxUncompressedBytes;
  gzclose(file);
  if (!ok) {
    *error = QStringLiteral("漢字の読みの辞書「%1」が壊れています。Debian のパッケージ kanjidic-xml "
                            "を入れ直してください。")
                 .arg(path);
    return false;
  }
  *out = std::move(bytes);
  return true;
}

// The part of a kun-reading the kanji carries: "の.る" → "の", "-び" → "び".
QString kunStem(QString reading) {
  const qsizetype dot = reading.indexOf(u'.');
  if (dot >= 0) reading.truncate(dot);
  reading.remove(u'-');
  return reading;
}

// The readings the program uses, kept in the user cache: parsing the XML
// takes most of a second, reading this a few milliseconds. The cache names
// the file it was built from, as its stamp was then, and a checksum of what
// follows; anything else is built again.
const QByteArray kCacheName = "readings/kanjidic2.bin";
const QByteArray kCacheMagic = "quillet kanjidic2 readings 1\n";
constexpr qint64 kMaxCacheBytes = 16 << 20;

QByteArray stampText(const QString& path) {
  const QByteArray bytes = QFile::encodeName(path);
  const FileStamp stamp = stampOf(bytes);
  return bytes + '\n' + QByteArray::number(qlonglong(stamp.modifiedNs)) + ' ' + QByteArray::number(qlonglong(stamp.size)) +
         ' ' + QByteArray::number(qulonglong(stamp.inode)) + '\n';
}

QByteArray cacheBytes(const QHash<char32_t, KanjiReadings>& byKanji, const QByteArray& stamp) {
  QList<char32_t> kanji = byKanji.keys();
  std::sort(kanji.begin(), kanji.end());
  QByteArray payload;
  QDataStream out(&payload, QIODevice::WriteOnly);
  out << quint32(kanji.size());
  for (const char32_t k : kanji) {
    const KanjiReadings& readings = byKanji[k];
    out << quint32(k) << readings.readings << readings.okuriganaReadings << qint32(readings.grade);
  }
  return kCacheMagic + stamp + QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex() + '\n' + payload;
}

bool readCache(const QByteArray& stamp, QHash<char32_t, KanjiReadings>* byKanji) {
  const std::optional<QByteArray> bytes = readCacheFile(kCacheName, kMaxCacheBytes);
  const QByteArray head = kCacheMagic + stamp;
  if (!bytes || !bytes->startsWith(head)) return false;
  const qsizetype sumEnd = bytes->indexOf('\n', head.size());
  if (sumEnd < 0) return false;
  const QByteArray payload = bytes->mid(sumEnd + 1);
  if (QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex() != bytes->mid(head.size(), sumEnd - head.size()))
    return false;
  QDataStream in(payload);
  quint32 count = 0;
  in >> count;
  for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
    quint32 k = 0;
    qint32 grade = 0;
    KanjiReadings readings;
    in >> k >> readings.readings >> readings.okuriganaReadings >> grade;
    readings.grade = grade;
    byKanji->insert(char32_t(k), std::move(readings));
  }
  return in.status() == QDataStream::Ok && !byKanji->isEmpty();
}

}  // namespace

QString kanjidic2Path() {
  const QString fromEnvironment = qEnvironmentVariable("QUILLET_KANJIDIC2");
  return fromEnvironment.isEmpty() ? QStringLiteral("/usr/share/edict/kanjidic2.xml.gz") : fromEnvironment;
}

bool Kanjidic2::load(const QString& path, QString* error) {
  const QByteArray stamp = stampText(path);
  if (stampOf(QFile::encodeName(path)).exists) {
    QHash<char32_t, KanjiReadings> cached;
    if (readCache(stamp, &cached)) {
      byKanji_ = std::move(cached);
      return true;
    }
  }
  QByteArray xml;
  if (!readGzipFile(path, &xml, error)) return false;
  QHash<char32_t, KanjiReadings> byKanji;
  QXmlStreamReader reader(xml);
  char32_t literal = 0;
  KanjiReadings current;
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) {
      if (reader.isEndElement() && reader.name() == u"character" && literal != 0) {
        byKanji.insert(literal, std::move(current));
        literal = 0;
        current = {};
      }
      continue;
    }
    const QStringView name = reader.name();
    if (name == u"literal") {
      const QList<uint> codePoints = reader.readElementText().toUcs4();
      literal = codePoints.size() == 1 ? char32_t(codePoints.front()) : 0;
    } else if (name == u"grade") {
      current.grade = reader.readElementText().toInt();
    } else if (name == u"reading") {
      const QStringView type = reader.attributes().value(QLatin1StringView("r_type"));
      const bool on = type == u"ja_on";
      if (!on && type != u"ja_kun") continue;
      const QString text = reader.readElementText();
      if (!on && text.contains(u'.')) current.okuriganaReadings.append(QString(text).remove(u'-'));
      const QString reading = on ? toHiragana(text) : kunStem(text);
      if (!reading.isEmpty() && !current.readings.contains(reading)) current.readings.append(reading);
    }
  }
  if (reader.hasError() || byKanji.isEmpty()) {
    *error = QStringLiteral("漢字の読みの辞書「%1」が壊れています（%2）。Debian のパッケージ "
                            "kanjidic-xml を入れ直してください。")
                 .arg(path, reader.hasError() ? reader.errorString() : QStringLiteral("漢字がありません"));
    return false;
  }
  writeCacheFile(kCacheName, cacheBytes(byKanji, stamp));  // a cache that cannot be kept is only built again
  byKanji_ = std::move(byKanji);
  return true;
}

const KanjiReadings* Kanjidic2::find(char32_t kanji) const {
  const auto found = byKanji_.constFind(kanji);
  return found == byKanji_.cend() ? nullptr : &*found;
}

}  // namespace quillet
