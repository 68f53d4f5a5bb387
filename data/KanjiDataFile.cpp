#include "data/KanjiDataFile.h"

#include "data/AtomicFile.h"
#include "data/Cp932.h"
#include "data/TextLines.h"

namespace quillet {

QString KanjiDataFile::displayText() const {
  QString text;
  for (const QByteArray& line : lines) {
    text += cp932::decode(line);
    text += QStringLiteral("\r\n");
  }
  return text;
}

QByteArray KanjiDataFile::workingCopyBytes() const { return joinLinesCrLf(lines) + "\r\n"; }

KanjiDataFile KanjiDataFile::fromBytes(QByteArrayView bytes) { return {splitLines(bytes)}; }

bool readKanjiDataFile(const QString& path, KanjiDataFile* file, QString* error) {
  QByteArray bytes;
  if (!readSmallFile(path, kMaxDataFileBytes, &bytes, error)) return false;
  if (bytes.contains('\0')) {
    if (error)
      *error = QStringLiteral("「%1」は漢字データ（テキストファイル）ではありません。").arg(path);
    return false;
  }
  *file = KanjiDataFile::fromBytes(bytes);
  return true;
}

}  // namespace quillet
