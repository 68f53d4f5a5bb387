#include "cli/BatchJob.h"

#include "data/JobFiles.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "job/PrintJob.h"
#include "print/PdfOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace quillet {
namespace {

// One file's job, exactly as the main window's print button runs it.
bool printOneFile(const CliOptions& options, const QString& dataFile, std::mt19937_64& rng,
                  std::vector<Document>* documents, QString* error) {
  KanjiDataFile data;
  if (!readKanjiDataFile(dataFile, &data, error)) return false;  // the message names the file
  if (options.shuffle) {
    if (data.lines.size() < kLinesPerSheet) {
      *error = QStringLiteral("並べ替えるデータが読み込まれていません。 (%1 has %2 lines; 23 are needed)")
                   .arg(dataFile)
                   .arg(data.lines.size());
      return false;
    }
    data.lines = reorderedLines(data.lines, randomQuestionOrder(rng));
  }

  PrintSettings settings = options.settings;
  settings.workingCopy = data.workingCopyBytes();
  PrintSurface surface;
  if (!options.fontName.isEmpty()) {
    // What the font command does: the surface and the dialog hold the same name.
    surface.FontName = options.fontName;
    settings.chosenFontName = options.fontName;
  }
  FixedPrinterDialog dialog(options.copies, options.orientation);
  RecordingOutput output;
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, output);
  if (!result.ok) {
    *error = QStringLiteral("「%1」: %2").arg(dataFile, result.message) +
             (result.detail.isEmpty() ? QString() : QStringLiteral(" (") + result.detail + QStringLiteral(")"));
    return false;
  }
  *documents = std::move(output.received);
  return true;
}

BatchResult failed(const QString& message) { return {false, message, {}}; }

// A single file keeps its documents apart: OUT.pdf, OUT-2.pdf, as always.
BatchResult writeOneFilesDocuments(const QString& outputPath, const std::vector<Document>& documents) {
  PdfFileOutput output(outputPath);
  QString error;
  if (!output.deliver(documents, &error)) return failed(error);
  return {true, {}, output.writtenFiles()};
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
  return {true, {}, {outputPath}};
}

// --each: one PDF per file in the folder, all renamed into place together.
BatchResult writeEachPdf(const QString& folder, const std::vector<FileDocuments>& printed) {
  if (!QFileInfo(folder).isDir())
    return failed(QStringLiteral("出力先のフォルダ「%1」がありません。").arg(folder));
  QStringList dataFiles;
  for (const FileDocuments& file : printed) dataFiles << file.dataFile;
  const QStringList paths = eachOutputPaths(folder, dataFiles);
  JobFileWriter writer;
  std::vector<JobFile> files;
  for (size_t i = 0; i < printed.size(); ++i) {
    writer.protect(printed[i].dataFile);
    const QByteArray pdf = renderPdf(printed[i].documents);
    if (pdf.isEmpty()) return failed(QStringLiteral("「%1」の PDF を作成できませんでした。").arg(printed[i].dataFile));
    files.push_back({paths[qsizetype(i)], pdf});
  }
  QString error;
  if (!writer.write(files, &error)) return failed(error);
  return {true, {}, paths};
}

}  // namespace

bool printEveryFile(const CliOptions& options, std::mt19937_64& rng, std::vector<FileDocuments>* printed,
                    QString* error) {
  printed->clear();
  printed->reserve(size_t(options.dataFiles.size()));
  for (const QString& dataFile : options.dataFiles) {
    FileDocuments file{dataFile, {}};
    if (!printOneFile(options, dataFile, rng, &file.documents, error)) return false;
    printed->push_back(std::move(file));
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
  QString error;
  if (!printEveryFile(options, shuffleGenerator(), &printed, &error)) return failed(error);
  if (options.each) return writeEachPdf(options.outputPath, printed);
  if (printed.size() == 1) return writeOneFilesDocuments(options.outputPath, printed.front().documents);
  return writeOnePdf(options.outputPath, printed);
}

}  // namespace quillet
