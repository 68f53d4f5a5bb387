#include "cli/OutputTarget.h"

#include "data/FilePaths.h"
#include "print/PdfOutput.h"

#include <QFileInfo>

namespace quillet {
namespace {

QString workingCopyBeside(const QString& dataFile) {
  return fullPath(QFileInfo(dataFile).path(), QString::fromLatin1(kWorkingCopyName));
}

}  // namespace

void protectUserFiles(PdfFileOutput& output, const QString& dataFile) {
  output.protect(dataFile);
  output.protect(workingCopyBeside(dataFile));
}

void protectUserFiles(JobFileWriter& writer, const QString& dataFile) {
  writer.protect(dataFile);
  writer.protect(workingCopyBeside(dataFile));
}

NonPdfFiles nonPdfFilesPolicy(bool force) { return force ? NonPdfFiles::Replace : NonPdfFiles::Refuse; }

bool writesToStandardOutput(const QString& outputPath) {
  return outputPath == QLatin1String(kStandardOutputPath);
}

}  // namespace quillet
