#pragma once
// Writing user files and working files so that a failure never leaves a
// truncated or half-written file behind.

#include <QByteArray>
#include <QString>

namespace quillet {

// Writes the bytes to a temporary file in the target's folder and renames it
// over the target. A symbolic link at the target is replaced, never followed.
// An existing regular file keeps its permission bits. On failure the target
// is unchanged, no temporary file is left, and *error says why.
// With ExistingFile::Keep the file is only made, never replaced: a file that
// appeared at path meanwhile (another program's, a second click) stays, and
// the write fails saying the name is taken.
enum class ExistingFile { Replace, Keep };
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error,
                         ExistingFile existing = ExistingFile::Replace);

// The message of a write refused because the name is taken.
QString nameTakenMessage(const QString& path);

// Renames a file within its file system, never over an existing file (*taken
// then true). A symbolic link is moved itself.
bool moveWithoutReplacing(const QString& from, const QString& to, bool* taken, QString* error);

// The message of every failed write: "「path」に書き込めません（reason）。"
QString cannotWriteMessage(const QString& path, const QString& reason);

// Reads a whole file of at most maxBytes. On failure returns false and sets
// *error to a message for the user.
bool readSmallFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* error);

}  // namespace quillet
