#pragma once
// Finding the help file the help command names, and showing it.

#include <QString>
#include <QStringList>

class QWidget;

namespace quillet {

class HelpWindow;
class UserMessages;

// The places looked in for a help file of the given bare name, in order:
// the current folder first, then the program's folder, its installed data
// folder (../share/quillet) and the build tree above it, where the help is
// compiled. A name with a folder is taken as it is.
QStringList helpFileCandidates(const QString& name);

// The first candidate that exists, or empty.
QString findHelpFile(const QString& name);

// Opens the help viewer at the default topic of the named help file, owned
// by owner. A missing or unreadable file is reported through messages.
// Returns the viewer, or nullptr.
HelpWindow* showHelpFile(QWidget* owner, const QString& name, UserMessages& messages);

}  // namespace quillet
