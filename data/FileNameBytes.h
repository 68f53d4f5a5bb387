#pragma once
// File names as the system stores them: bytes. A name unzipped from a
// Windows archive is often Shift_JIS, which is not UTF-8. Qt's
// QFile::encodeName/decodeName go through UTF-8 and turn such bytes into
// U+FFFD, so the name read from a folder or a command line could never be
// opened again. These functions keep each byte that is not part of valid
// UTF-8 as a lone surrogate U+DC80..U+DCFF in the QString (valid UTF-8 never
// yields a lone surrogate, so nothing is ambiguous), and turn it back into
// the same byte, so bytes -> QString -> bytes is exact.
//
// Every path that may come from the user is opened through encodeFileName
// and POSIX calls, never through QFile(path) alone.

#include <QByteArray>
#include <QString>

namespace quillet {

QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);

// A name or path as the user knows it, for lists and messages: unchanged
// when it is valid UTF-8; else its bytes decoded as code page 932 when they
// decode cleanly, else with each stray byte shown as "\xNN".
QString displayFileName(QStringView name);

// Whether the path names a folder (or a link to one), asked with its bytes.
bool isFolder(QStringView path);
// A folder whose entries can be listed and opened.
bool isReadableFolder(QStringView path);

}  // namespace quillet
