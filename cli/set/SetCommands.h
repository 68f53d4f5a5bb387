#pragma once
// What quillet-set check and quillet-set ruby do, as results that main()
// prints: lines for standard output and for standard error, and the exit code.

#include "cli/set/SetOptions.h"

#include <QStringList>

namespace quillet {

struct SetRunResult {
  int exitCode = 0;
  QStringList out;  // one line each
  QStringList err;
};

// Exit 0 when no file has a kanji above the grade without ruby, 1 when one
// has, 2 when a file cannot be read (the others are still checked).
SetRunResult runSetCheck(const SetOptions& options);

// Writes the set with suggested ruby to options.outputPath, all or nothing.
// Exit 0 when written, 1 when not (nothing written then).
SetRunResult runSetRuby(const SetOptions& options);

// Writes a new set made from options.kanji (CP932), all or nothing; tells
// the seed when it drew one, and the kanji that had too few words.
SetRunResult runSetMake(const SetOptions& options);

// Writes the retest of the named items in the first file's encoding.
SetRunResult runSetRetest(const SetOptions& options);

}  // namespace quillet
