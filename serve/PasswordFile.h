#pragma once
// The password of a server that listens beyond this machine: one line, a
// salted, memory-hard hash (libsodium's crypto_pwhash_str, Argon2id), never
// the password itself.

#include <QByteArray>
#include <QString>

namespace quillet {

// Writes the hash of password to path, readable by its owner only. False
// with a message naming the file.
bool writePasswordFile(const QString& path, const QByteArray& password, QString* error);

// Reads the hash. False with a message naming the file when it is missing,
// unreadable or not a hash this program wrote.
bool readPasswordFile(const QString& path, QByteArray* hash, QString* error);

// Whether password matches the hash. Takes a tenth of a second and 64 MiB on
// purpose: guesses stay slow.
bool passwordMatches(const QByteArray& hash, const QByteArray& password);

}  // namespace quillet
