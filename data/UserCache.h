#pragma once
// Files the program keeps to start faster, in the user's cache folder:
// $XDG_CACHE_HOME/quillet, or ~/.cache/quillet. Nothing in them is the
// user's: a cache file that is missing, unreadable or damaged is simply
// built again, so reads and writes here fail quietly.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace quillet {

// The cache folder as bytes, without a trailing slash; empty when neither
// XDG_CACHE_HOME nor HOME says where it is.
QByteArray userCacheFolder();

// The whole of a cache file (a name inside the cache folder, which may hold
// one level of sub-folder: "fonts/x.ttf"); nothing when it cannot be read.
std::optional<QByteArray> readCacheFile(const QByteArray& name, qint64 maxBytes);

// Writes a cache file whole: to a temporary file beside it, synced to disk,
// then renamed into place (and the folder synced), so a reader (another
// process building the same cache at the same time, or the next start after
// a crash) sees the old file or the new one, never a part nor a file of the
// right size full of zeros. False when it could not be written.
bool writeCacheFile(const QByteArray& name, const QByteArray& bytes);

// Makes a folder inside the cache folder and says whether files can be
// written there: work whose only use is a cache file is not worth doing
// when the file could not be kept.
bool canWriteCacheFolder(const QByteArray& folder);

// Removes the cache files in folder whose names start with prefix, all but
// the one named keep and the temporary files other processes are still
// writing (those of a process killed while it wrote go too).
void removeCacheFiles(const QByteArray& folder, const QByteArray& prefix, const QByteArray& keep);

// The whole of any file, for building cache files from it.
std::optional<QByteArray> readFile(const QByteArray& path, qint64 maxBytes);

// The full path of a cache file, for libraries that open it themselves.
QByteArray cacheFilePath(const QByteArray& name);

// What a file looks like from outside, to tell whether it changed since it
// was last seen: a missing file has exists == false.
struct FileStamp {
  bool exists = false;
  std::int64_t modifiedNs = 0;
  std::int64_t size = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const QByteArray& path);

}  // namespace quillet
