#pragma once
// The word bank the window's new sets are drawn from, read the first time a
// set is made (a grade's file at a time) and kept for the program's run.

#include "sets/SchoolWordBank.h"

#include <QString>

namespace quillet {

// nullptr, with a message naming the file, when the deny list cannot be read.
SchoolWordBank* loadedWordBank(QString* error);

}  // namespace quillet
