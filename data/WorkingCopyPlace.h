#pragma once
// Where the window keeps the working copy "quil.da1" of a folder's sets:
// beside them, as it always has; or, when that folder cannot be written (the
// examples installed with the program, a school's shared folder, a disc),
// in the user's state folder ($XDG_STATE_HOME/quillet, or
// ~/.local/state/quillet), one sub-folder per source folder named by a hash
// of its canonical path. The sets of such a folder then open, preview and
// print where they are.

#include <QByteArray>
#include <QString>

namespace quillet {

// The folder that holds the working copies of the sets of folder when folder
// itself cannot hold one; empty when neither XDG_STATE_HOME nor HOME says
// where the state folder is.
QString stateWorkingCopyFolder(const QString& folder);

// The working copy of folder as it stands: beside the sets when there is one
// there or the folder can be written, else the one in the state folder.
QString workingCopyPath(const QString& folder);

// Writes the working copy of folder in one step (see writeFileAtomically),
// beside the sets when the folder can be written, else in the state folder.
// When neither can be written, *error names the folders.
bool writeWorkingCopy(const QString& folder, const QByteArray& bytes, QString* error);

}  // namespace quillet
