#pragma once
// EDICT, MeCab and KANJIDIC2, loaded once (about two seconds) the first time
// a window makes a set from the dictionary, and kept for the program's run.

#include "sets/DrillWords.h"

#include <QString>

namespace quillet {

// nullptr, with a message naming the Debian packages, when one is missing.
const DrillWordSource* drillWords(QString* error);

}  // namespace quillet
