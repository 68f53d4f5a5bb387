#include "data/TextLines.h"

namespace quillet {

QList<QByteArray> splitLines(QByteArrayView bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(bytes.sliced(start, i - start).toByteArray());
    if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(bytes.sliced(start).toByteArray());
  return lines;
}

QByteArray joinLinesCrLf(const QList<QByteArray>& lines) {
  qsizetype total = 0;
  for (const QByteArray& line : lines) total += line.size() + 2;
  QByteArray out;
  out.reserve(total);
  for (const QByteArray& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace quillet
