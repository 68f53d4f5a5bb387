#pragma once
// Loading an exercise file: the scratch file is removed and the working copy
// "quil.da1" is written beside the data (or, when its folder cannot be
// written, in the user's state folder: see WorkingCopyPlace.h).

#include "data/Exercise.h"
#include "data/TextEncoding.h"

#include <QString>

namespace quillet {

struct LoadResult {
  bool ok = false;
  QString fullPath;     // the data file's full path (shown in the status bar)
  QString fileName;     // the name alone (shown in the name box)
  QString displayText;  // every line followed by CR LF
  QString error;        // why the load failed, for the user
  // After a successful load: the places that could not be read (shown as the
  // geta mark), said for the user; empty when there are none.
  QString warning;
  TextEncoding encoding = TextEncoding::Cp932;  // the file's, for saving it back
  Exercise exercise;  // the set as read, which everything printed from this load composes from
};

// Loads fileName from folder. Reading and writing are tried a second time
// when the first try fails, since a file being saved by another program is
// often readable a moment later.
LoadResult loadDataFile(const QString& folder, const QString& fileName);

}  // namespace quillet
