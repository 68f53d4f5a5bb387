#pragma once
// Which names a set may be created under from a browser: a plain base name
// ending in ".dat". No folder part, no leading dot (the trash, lock and
// temporary files are hidden that way), nothing the file system treats
// specially, and short enough for every file system.

#include <QString>

namespace quillet {

inline constexpr int kMaxSetNameBytes = 100;

// Why name cannot be a set's name, for the user; empty when it can.
QString setNameProblem(const QString& name);

}  // namespace quillet
