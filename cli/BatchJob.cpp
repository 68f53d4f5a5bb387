#include "cli/BatchJob.h"

#include "cli/FileJob.h"
#include "data/FileNameBytes.h"
#include "data/JobFiles.h"
#include "data/Shuffle.h"
#include "job/ComposeSheets.h"
#include "print/PdfOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quillet {
namespace {

BatchResult failed(const QString& message) { return {false, message, {}, {}}; }

// A single file keeps its documents apart: OUT.pdf, OUT-2.pdf, as always.
BatchResult writeOneFilesDocuments(const QString& outputPath, const std::vector<Document>& documents) {
  PdfFileOutput output(outputPath);
  QString error;
  if (!output.deliver(documents, &error)) return failed(error);
  return {true, {}, output.writtenFiles(), {}};
}

// Several files: one PDF with every page, file after file.
BatchResult writeOnePdf(const QString& outputPath, const std::vector<FileDocuments>& printed) {
  std::vector<Document> all;
  for (const FileDocuments& file : printed) all.insert(all.end(), file.documents.begin(), file.documents.end());
  const QByteArray pdf = renderPdf(all);
  if (pdf.isEmpty()) return failed(QStringLiteral("PDF を作成できませんでした。"));
  JobFileWriter writer;
  for (const FileDocuments& file : printed) writer.protect(file.dataFile);
  QString error;
  if (!writer.write({JobFile{outputPath, pdf}}, &error)) return failed(error);
  return {true, {}, {outputPath}, {}};
}

// --each: one PDF per file in the folder, all renamed into place together.
BatchResult writeEachPdf(const QString& folder, const std::vector<FileDocuments>& printed) {
  if (!isFolder(folder))
    return failed(QStringLiteral("出力先のフォルダ「%1」がありません。").arg(displayFileName(folder)));
  QStringList dataFiles;
  for (const FileDocuments& file : printed) dataFiles << file.dataFile;
  const QStringList paths = eachOutputPaths(folder, dataFiles);
  JobFileWriter writer;
  std::vector<JobFile> files;
  for (size_t i = 0; i < printed.size(); ++i) {
    writer.protect(printed[i].dataFile);
    const QByteArray pdf = renderPdf(printed[i].documents);
    if (pdf.isEmpty())
      return failed(QStringLiteral("「%1」の PDF を作成できませんでした。").arg(displayFileName(printed[i].dataFile)));
    files.push_back({paths[qsizetype(i)], pdf});
  }
  QString error;
  if (!writer.write(files, &error)) return failed(error);
  return {true, {}, paths, {}};
}

}  // namespace

bool printEveryFile(const CliOptions& options, std::mt19937_64& rng, std::vector<FileDocuments>* printed,
                    QStringList* warnings, QString* error) {
  printed->clear();
  printed->reserve(size_t(options.dataFiles.size()));
  for (const QString& dataFile : options.dataFiles) {
    RecordingOutput output;
    if (!runFileJob(options, dataFile, rng, output, warnings, error)) return false;
    printed->push_back({dataFile, std::move(output.received)});
  }
  return true;
}

QStringList eachOutputPaths(const QString& folder, const QStringList& dataFiles) {
  QStringList paths;
  QSet<QString> taken;
  const QDir dir(folder);
  for (const QString& dataFile : dataFiles) {
    const QString base = QFileInfo(dataFile).completeBaseName();
    QString name = base + QStringLiteral(".pdf");
    for (int n = 2; taken.contains(name); ++n) name = QStringLiteral("%1-%2.pdf").arg(base).arg(n);
    taken.insert(name);
    paths << dir.filePath(name);
  }
  return paths;
}

BatchResult runBatch(const CliOptions& options) {
  // A seed restarts the shared generator, so the same seed gives the same
  // orders, file after file, on every machine; without one each run differs.
  if (options.seed) seedShuffleGenerator(*options.seed);
  std::vector<FileDocuments> printed;
  QStringList warnings;
  QString error;
  if (!printEveryFile(options, shuffleGenerator(), &printed, &warnings, &error)) {
    BatchResult result = failed(error);
    result.warnings = warnings;
    return result;
  }
  BatchResult result = options.each               ? writeEachPdf(options.outputPath, printed)
                       : printed.size() == 1 ? writeOneFilesDocuments(options.outputPath, printed.front().documents)
                                             : writeOnePdf(options.outputPath, printed);
  result.warnings = warnings;
  return result;
}

}  // namespace quillet
