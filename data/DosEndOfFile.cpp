#include "data/DosEndOfFile.h"

namespace quillet {

QByteArrayView withoutDosEndOfFile(QByteArrayView bytes, TextEncoding encoding) {
  QByteArrayView mark("\x1A", 1);
  if (encoding == TextEncoding::Utf16Le) mark = QByteArrayView("\x1A\0", 2);
  if (encoding == TextEncoding::Utf16Be) mark = QByteArrayView("\0\x1A", 2);
  // A UTF-16 text of an odd length has a stray last byte; its code units do
  // not end where the bytes do, and no mark is looked for.
  if (bytes.size() % mark.size() != 0) return bytes;
  while (bytes.endsWith(mark)) bytes.chop(mark.size());
  return bytes;
}

}  // namespace quillet
