#include "cli/OutputTarget.h"

#include "data/FilePaths.h"
#include "data/JobFiles.h"
#include "print/PdfOutput.h"

#include <QFileInfo>

namespace quillet {

void protectUserFiles(PdfFileOutput& output, const QString& dataFile) {
  output.protect(dataFile);
  output.protect(fullPath(QFileInfo(dataFile).path(), QString::fromLatin1(kWorkingCopyName)));
}

bool writesToStandardOutput(const QString& outputPath) {
  return outputPath == QLatin1String(kStandardOutputPath);
}

}  // namespace quillet
