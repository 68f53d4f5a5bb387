#pragma once
// One exercise file's print job as quillet-print runs it, whether the file
// comes alone or in a batch: the same reading, shuffling, job and messages.

#include "cli/CliOptions.h"
#include "data/Exercise.h"
#include "print/PrintOutput.h"

#include <QString>
#include <QStringList>

#include <random>

namespace quillet {

// Reads dataFile once into an exercise. Warnings about the file (bytes that
// print as the geta mark) are added to warnings; on failure *error names the file.
bool loadExercise(const QString& dataFile, Exercise* exercise, QStringList* warnings, QString* error);

// The request of the options, with the font of --font chosen as the font
// command chooses one: the printer and the dialog hold the same name.
PrintRequest cliPrintRequest(const CliOptions& options);

// Reads dataFile, shuffles its questions when the options ask (drawing from
// rng), and prints it into output with the main window's print job. Warnings about the
// file (bytes that print as the geta mark) and the findings about its sheets
// are added to warnings and do not fail the job, unless options.strict: then
// a finding fails it before the output receives anything. On failure *error says why, naming the file; output then
// received nothing unless it was the output that failed.
bool runFileJob(const CliOptions& options, const QString& dataFile, std::mt19937_64& rng, PrintOutput& output,
                QStringList* warnings, QString* error);

// The warning for --font when that font is not installed (empty when it is,
// or when no font was asked for).
QString fontOptionWarning(const CliOptions& options);

}  // namespace quillet
