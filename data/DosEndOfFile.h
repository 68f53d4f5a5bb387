#pragma once
// Old DOS and Windows tools end a text file with the byte 0x1A (Ctrl-Z, the
// DOS end-of-file mark). It is no character of the text: read as one it
// would show as 〓 at the end of the last line, or as a line of its own past
// the set's last.

#include "data/TextEncoding.h"

#include <QByteArrayView>

namespace quillet {

// The bytes (without their byte order mark) with any end-of-file marks at
// their very end left out, counted in the encoding's code units.
QByteArrayView withoutDosEndOfFile(QByteArrayView bytes, TextEncoding encoding);

}  // namespace quillet
