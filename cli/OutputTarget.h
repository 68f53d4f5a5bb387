#pragma once
// Where quillet-print writes: the rules that keep the user's own files safe.

#include "data/JobFiles.h"

#include <QString>

namespace quillet {

class PdfFileOutput;

// The PDF must never land on a data file being printed (by its own name, a
// link or "-o v.dat v.dat") nor on the working copy the window keeps beside
// it; the job then fails before anything is written.
void protectUserFiles(PdfFileOutput& output, const QString& dataFile);
void protectUserFiles(JobFileWriter& writer, const QString& dataFile);

// --force: whether the output may replace an existing file that is not a
// PDF; without it the refusal says how to allow it.
void applyForceOption(JobFileWriter& writer, bool force);
void applyForceOption(PdfFileOutput& output, bool force);

// "-o -": the PDF goes to standard output, so nothing else may.
bool writesToStandardOutput(const QString& outputPath);

}  // namespace quillet
