#include "cli/BatchJob.h"

#include "cli/FileJob.h"
#include "cli/OutputTarget.h"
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
BatchResult writeOneFilesDocuments(const QString& outputPath, const FileDocuments& printed, bool force) {
  PdfFileOutput output(outputPath);
  protectUserFiles(output, printed.dataFile);
  applyForceOption(output, force);
  QString error;
  if (!output.deliver(printed.documents, &error)) return failed(error);
  return {true, {}, output.writtenFiles(), {}};
}

// Prints one file and adds its documents to the PDF, releasing them before
// the next file is read.
bool printInto(PdfStream& pdf, const CliOptions& options, const QString& dataFile, QStringList* warnings,
               QString* error) {
  RecordingOutput output;
  if (!runFileJob(options, dataFile, shuffleGenerator(), output, warnings, error)) return false;
  for (const Document& document : output.received) pdf.add(document);
  return true;
}

PdfStream pdfInto(JobFileSink& sink) {
  return PdfStream([&sink](const char* data, qsizetype size) { return sink.append(data, size); });
}

// Several files: one PDF with every page, file after file, written to its
// temporary file as the files are printed.
BatchResult writeOnePdf(const CliOptions& options, QStringList* warnings) {
  JobFileWriter writer;
  for (const QString& dataFile : options.dataFiles) protectUserFiles(writer, dataFile);
  applyForceOption(writer, options.force);
  auto produce = [&](JobFileSink& sink, QString* error) {
    PdfStream pdf = pdfInto(sink);
    for (const QString& dataFile : options.dataFiles)
      if (!printInto(pdf, options, dataFile, warnings, error)) return false;
    if (pdf.finish()) return true;
    *error = QStringLiteral("PDF を作成できませんでした。");
    return false;
  };
  QString error;
  if (!writer.write({JobFile{options.outputPath, {}, produce}}, &error)) return failed(error);
  return {true, {}, {options.outputPath}, {}};
}

// --each: one PDF per file in the folder, each made in its turn, all renamed
// into place together.
BatchResult writeEachPdf(const CliOptions& options, QStringList* warnings) {
  const QString& folder = options.outputPath;
  if (!isFolder(folder))
    return failed(QStringLiteral("出力先のフォルダ「%1」がありません。").arg(displayFileName(folder)));
  const QStringList paths = eachOutputPaths(folder, options.dataFiles);
  JobFileWriter writer;
  applyForceOption(writer, options.force);
  std::vector<JobFile> files;
  for (qsizetype i = 0; i < options.dataFiles.size(); ++i) {
    const QString& dataFile = options.dataFiles[i];
    protectUserFiles(writer, dataFile);
    files.push_back({paths[i], {}, [&, dataFile](JobFileSink& sink, QString* error) {
                       PdfStream pdf = pdfInto(sink);
                       if (!printInto(pdf, options, dataFile, warnings, error)) return false;
                       if (pdf.finish()) return true;
                       *error = QStringLiteral("「%1」の PDF を作成できませんでした。").arg(displayFileName(dataFile));
                       return false;
                     }});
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
  QStringList warnings;
  BatchResult result;
  if (options.each || options.dataFiles.size() > 1) {
    result = options.each ? writeEachPdf(options, &warnings) : writeOnePdf(options, &warnings);
  } else {
    std::vector<FileDocuments> printed;
    QString error;
    if (!printEveryFile(options, shuffleGenerator(), &printed, &warnings, &error)) {
      result = failed(error);
      result.warnings = warnings;
      return result;
    }
    result = writeOneFilesDocuments(options.outputPath, printed.front(), options.force);
  }
  result.warnings = warnings;
  return result;
}

}  // namespace quillet
