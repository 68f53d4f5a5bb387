#pragma once
// The seal at the end of a cache file that a library reads by its path (a
// drawing copy of a font): which kind of file it is (a format tag), what it
// was made from (a source key: the font's path, face and stamp), the length
// of what comes before the seal and its checksum. Font readers find their
// tables by offsets from the start and never look at bytes past the last
// table, so the seal costs them nothing.
//
// A file whose seal is missing, damaged or speaks of another format or
// source, or whose bytes are cut off or changed, is not the cache file
// asked for and is built again.

#include <QByteArray>

namespace quillet {

// body followed by its seal.
QByteArray sealedCacheBytes(const QByteArray& body, const QByteArray& format, const QByteArray& source);

// Whether the file at path is a body with its seal, whole, of this format
// and source. Read in pieces, and only the checksum kept: a drawing copy is
// megabytes, and a start must not hold it in memory to check it.
bool isSealedCacheFile(const QByteArray& path, const QByteArray& format, const QByteArray& source);

}  // namespace quillet
