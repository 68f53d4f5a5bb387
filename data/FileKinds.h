#pragma once
// Only regular files are read as exercise files. A named pipe given as a
// data file would block the reader until some writer comes, a socket cannot
// be opened at all, and a device ("/dev/zero") has no end or no content:
// each is refused at once with a message that says what it is.

#include <QString>

#include <sys/types.h>

namespace quillet {

// What a file of this mode is, in a message: 「名前付きパイプ」, 「デバイス」…;
// empty for a regular file.
QString fileKindName(mode_t mode);

// The message for a file of this mode that is not a regular file or a
// folder, naming shownName; empty for a regular file.
QString notARegularFileMessage(const QString& shownName, mode_t mode);

}  // namespace quillet
