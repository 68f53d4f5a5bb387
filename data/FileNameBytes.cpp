#include "data/FileNameBytes.h"

#include "data/Cp932.h"
#include "data/Utf8Sequence.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quillet {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;

bool isEscapedByte(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

bool hasEscapedBytes(QStringView name) {
  for (QChar c : name)
    if (isEscapedByte(c)) return true;
  return false;
}

}  // namespace

QString decodeFileName(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size();) {
    char32_t codePoint = 0;
    const int length = utf8SequenceLength(bytes, i, &codePoint);
    if (length == 0) {
      out += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
      ++i;
      continue;
    }
    out += QString::fromUcs4(&codePoint, 1);
    i += length;
  }
  return out;
}

QByteArray encodeFileName(QStringView name) {
  QByteArray out;
  out.reserve(name.size() * 3);
  for (qsizetype i = 0; i < name.size();) {
    // Gather a run of ordinary text and let Qt encode it; escaped bytes go out as they came.
    qsizetype end = i;
    while (end < name.size() && !isEscapedByte(name[end])) ++end;
    if (end > i) {
      out += name.sliced(i, end - i).toUtf8();
      i = end;
    } else {
      out += char(name[i].unicode() - kEscapeBase);
      ++i;
    }
  }
  return out;
}

QString displayFileName(QStringView name) {
  if (!hasEscapedBytes(name)) return name.toString();
  const QByteArray bytes = encodeFileName(name);
  if (std::optional<QString> text = cp932::decodeStrict(bytes)) return *text;
  QString out;
  for (QChar c : name) {
    if (isEscapedByte(c))
      out += QString::asprintf("\\x%02X", unsigned(c.unicode() - kEscapeBase));
    else
      out += c;
  }
  return out;
}

bool isFolder(QStringView path) {
  struct stat info {};
  return ::stat(encodeFileName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isReadableFolder(QStringView path) {
  return isFolder(path) && ::access(encodeFileName(path).constData(), R_OK | X_OK) == 0;
}

}  // namespace quillet
