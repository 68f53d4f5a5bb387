#pragma once
// Deleting an exercise file from the data editor.

#include <QString>

namespace quillet {

// Deletes exactly the file named fileName in folder. The name is taken
// literally: "*.dat" deletes only a file of that very name, never every
// match. A folder is never deleted; a symbolic link is removed itself, not
// what it points to. Returns false, with *error saying why, when there is no
// such file or it cannot be removed.
bool deleteDataFile(const QString& folder, const QString& fileName, QString* error);

}  // namespace quillet
