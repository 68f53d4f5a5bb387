#pragma once
// The user's own folders for what the program keeps (XDG base directories):
// where they are, and making them.

#include <QByteArray>

namespace quillet {

// $variable/quillet when the variable holds an absolute path (the XDG rule
// ignores a relative one), else $HOME/underHome/quillet; empty when neither
// says where. underHome is e.g. ".cache" or ".local/state".
QByteArray userFolder(const char* variable, const char* underHome);

// Makes path and any folder above it that is missing, for the user alone
// (0700). True when it exists afterwards.
bool makeUserFolders(const QByteArray& path);

}  // namespace quillet
