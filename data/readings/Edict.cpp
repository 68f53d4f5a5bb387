#include "data/readings/Edict.h"

#include "data/readings/DictionaryFile.h"

#include <QFile>

#include <unicode/ucnv.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

namespace quillet {
namespace {

// The file is about 19 MB; a bound keeps a wrong file named in the
// environment from filling the memory.
constexpr qint64 kMaxEdictBytes = 128 << 20;

QString packageMessage(const QString& path, const QString& what) {
  return QStringLiteral("単語の辞書「%1」%2。Debian のパッケージ edict を入れてください。").arg(path, what);
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

QString decodeEucJp(UConverter* converter, QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);  // never more UTF-16 units than bytes
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                                       bytes.data(), int32_t(bytes.size()), &status);
  if (U_FAILURE(status)) return {};
  text.truncate(length);
  return text;
}

// "(v5b,vt) (1) to carry" → v5b, vt; the sense numbers are no tags. What
// follows the tags is the gloss itself.
QStringView collectTags(QStringView gloss, QStringList* tags) {
  gloss = gloss.trimmed();
  while (gloss.startsWith(u'(')) {
    const qsizetype close = gloss.indexOf(u')');
    if (close < 0) return gloss;
    for (const QStringView tag : gloss.mid(1, close - 1).split(u',')) {
      const bool number = std::all_of(tag.begin(), tag.end(), [](QChar c) { return c.isDigit(); });
      if (!number && !tag.isEmpty() && !tags->contains(tag)) tags->append(tag.toString());
    }
    gloss = gloss.mid(close + 1).trimmed();
  }
  return gloss;
}

}  // namespace

QString edictPath() {
  const QString fromEnvironment = qEnvironmentVariable("QUILLET_EDICT");
  return fromEnvironment.isEmpty() ? QStringLiteral("/usr/share/edict/edict") : fromEnvironment;
}

bool Edict::parseLine(const QString& line, EdictEntry* entry, bool* common) {
  // 運ぶ [はこぶ] /(v5b,vt) (1) to carry/…/(P)/
  const qsizetype open = line.indexOf(QStringLiteral(" ["));
  const qsizetype close = line.indexOf(QStringLiteral("] /"));
  if (open <= 0 || close < open) return false;  // a word in kana only, or no entry
  entry->word = line.left(open);
  entry->reading = line.mid(open + 2, close - open - 2);
  entry->tags.clear();
  entry->glosses.clear();
  *common = false;
  for (const QStringView gloss : QStringView(line).mid(close + 3).split(u'/')) {
    if (gloss == u"(P)")
      *common = true;
    else if (!gloss.startsWith(u"EntL")) {
      if (const QStringView text = collectTags(gloss, &entry->tags); !text.isEmpty()) entry->glosses << text.toString();
    }
  }
  return !entry->word.isEmpty() && !entry->reading.isEmpty();
}

bool Edict::load(const QString& path, QString* error) {
  QString whyNot;
  const int fd = openDictionaryFile(path, &whyNot);
  QFile file;
  if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (fd >= 0) ::close(fd);
    *error = packageMessage(path, QStringLiteral("を読めません（%1）").arg(whyNot));
    return false;
  }
  if (file.size() > kMaxEdictBytes) {
    *error = packageMessage(path, QStringLiteral("は大きすぎます"));
    return false;
  }
  const QByteArray bytes = file.readAll();
  UErrorCode status = U_ZERO_ERROR;
  const Converter converter(ucnv_open("EUC-JP", &status));
  if (U_FAILURE(status)) {
    *error = packageMessage(path, QStringLiteral("の文字コード EUC-JP を読めません"));
    return false;
  }
  std::vector<EdictEntry> entries;
  // Only about one line in eight is a common word: the mark is plain ASCII in
  // EUC-JP, so the others are passed over before they are decoded.
  for (qsizetype start = 0; start < bytes.size();) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
    start = end + 1;
    if (!line.contains("/(P)/")) continue;
    EdictEntry entry;
    bool common = false;
    if (parseLine(decodeEucJp(converter.get(), line), &entry, &common) && common)
      entries.push_back(std::move(entry));
  }
  if (entries.empty()) {
    *error = packageMessage(path, QStringLiteral("に言葉がありません"));
    return false;
  }
  entries_ = std::move(entries);
  return true;
}

}  // namespace quillet
