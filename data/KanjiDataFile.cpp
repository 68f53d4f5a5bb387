#include "data/KanjiDataFile.h"

#include "data/AtomicFile.h"
#include "data/DosEndOfFile.h"
#include "data/FileNameBytes.h"

namespace quillet {

QString KanjiDataFile::displayText(QList<UnreadablePlace>* places) const {
  QString text;
  for (int i = 0; i < lines.size(); ++i) {
    text += decodeLine(lines[i], encoding, i + 1, places);
    text += QStringLiteral("\r\n");
  }
  return text;
}

QByteArray KanjiDataFile::workingCopyBytes() const {
  const QByteArray lineEnd = encodedLineEnd(encoding);
  QByteArray out = byteOrderMark(encoding);
  for (const QByteArray& line : lines) out += line + lineEnd;
  return out + lineEnd;
}

KanjiDataFile KanjiDataFile::fromBytes(QByteArrayView bytes) {
  KanjiDataFile file;
  file.encoding = detectTextEncoding(bytes);
  const qsizetype bom = byteOrderMark(file.encoding).size();
  file.lines = splitEncodedLines(withoutDosEndOfFile(bytes.sliced(bom), file.encoding), file.encoding);
  return file;
}

bool readKanjiDataFile(const QString& path, KanjiDataFile* file, QString* error) {
  QByteArray bytes;
  if (!readSmallFile(path, kMaxDataFileBytes, &bytes, error)) return false;
  const TextEncoding encoding = detectTextEncoding(bytes);
  const bool sixteenBit = encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
  if (!sixteenBit && bytes.contains('\0')) {
    if (error)
      *error = QStringLiteral("「%1」は漢字データ（テキストファイル）ではありません。")
                   .arg(displayFileName(path));
    return false;
  }
  *file = KanjiDataFile::fromBytes(bytes);
  return true;
}

}  // namespace quillet
