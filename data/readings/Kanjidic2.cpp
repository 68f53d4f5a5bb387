#include "data/readings/Kanjidic2.h"

#include "data/readings/DictionaryFile.h"
#include "data/readings/Kana.h"

#include <QFile>
#include <QXmlStreamReader>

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

}  // namespace

QString kanjidic2Path() {
  const QString fromEnvironment = qEnvironmentVariable("QUILLET_KANJIDIC2");
  return fromEnvironment.isEmpty() ? QStringLiteral("/usr/share/edict/kanjidic2.xml.gz") : fromEnvironment;
}

bool Kanjidic2::load(const QString& path, QString* error) {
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
  byKanji_ = std::move(byKanji);
  return true;
}

const KanjiReadings* Kanjidic2::find(char32_t kanji) const {
  const auto found = byKanji_.constFind(kanji);
  return found == byKanji_.cend() ? nullptr : &*found;
}

}  // namespace quillet
