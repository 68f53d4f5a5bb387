#pragma once
// quillet-print's work for any number of exercise files: one print job per
// file, in the order given, then the PDFs written all at once or not at all.

#include "cli/CliOptions.h"
#include "print/Document.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace quillet {

// The documents one exercise file printed to (its worksheet, then the extra
// and answer pages as the print job orders them).
struct FileDocuments {
  QString dataFile;
  std::vector<Document> documents;
};

struct BatchResult {
  bool ok = false;
  QString message;      // why it failed, naming the file at fault
  QStringList written;  // the PDFs written, in order
  QStringList warnings;  // about the files (unreadable bytes, texts off the paper), success or not
};

// Runs the print job for every data file with the same options. Stops at the
// first file that cannot be printed; the message then names it. The shuffles
// draw one after another from rng. Warnings about the files read are added
// to warnings.
bool printEveryFile(const CliOptions& options, std::mt19937_64& rng, std::vector<FileDocuments>* printed,
                    QStringList* warnings, QString* error);

// The file name each data file's PDF gets with --each, in folder: the data
// file's name with ".pdf"; a second file of the same name gets "-2", and so on.
QStringList eachOutputPaths(const QString& folder, const QStringList& dataFiles);

// Prints and writes everything the options ask for. Nothing is written
// unless every file printed, and no file that existed before is changed when
// the call fails.
BatchResult runBatch(const CliOptions& options);

}  // namespace quillet
