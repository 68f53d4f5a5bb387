#include "cli/OutputTarget.h"

#include "data/FilePaths.h"
#include "print/PdfOutput.h"

#include <QFileInfo>

namespace quillet {
namespace {

QString forceAdvice() { return QStringLiteral("（置き換えてよいときは --force を付けて下さい。）"); }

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

void applyForceOption(JobFileWriter& writer, bool force) {
  writer.setNonPdfFiles(force ? NonPdfFiles::Replace : NonPdfFiles::Refuse, forceAdvice());
}

void applyForceOption(PdfFileOutput& output, bool force) {
  output.setNonPdfFiles(force ? NonPdfFiles::Replace : NonPdfFiles::Refuse, forceAdvice());
}

bool writesToStandardOutput(const QString& outputPath) {
  return outputPath == QLatin1String(kStandardOutputPath);
}

}  // namespace quillet
