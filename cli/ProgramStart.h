#pragma once
// What both command-line programs do before their own work: keep Qt's notices
// off standard error, take the arguments with their bytes kept, and say an
// error in the program's name.

#include <QString>
#include <QStringList>

namespace quillet {

// Qt's own notices (about the runtime folder, fonts, …) are not for the user
// of a command-line tool; they show with QUILLET_DEBUG set.
void installQuietMessageHandler();

// The arguments after the program's name, with their bytes kept: a file name
// in Shift_JIS bytes must reach open() as it was typed (data/FileNameBytes.h).
QStringList argumentsOf(int argc, char** argv);

// "program: message" on standard error.
void printProgramError(const char* program, const QString& message);

}  // namespace quillet
