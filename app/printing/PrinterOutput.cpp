#include "app/printing/PrinterOutput.h"

#include "data/AtomicFile.h"
#include "data/JobFiles.h"
#include "print/PageRenderer.h"
#include "print/PdfOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cups/cups.h>

namespace quillet {
namespace {

// What the print system's queue sees as the job's title.
const QString kJobTitle = QStringLiteral("クイレット");

// Larger than any document of a job can be; a guard only.
constexpr qint64 kMaxDocumentFileBytes = qint64(1) << 30;

void setError(QString* error, const QString& message) {
  if (error) *error = message;
}

QString printerLabel(const QPrinter& printer) {
  return QStringLiteral("プリンター「%1」").arg(printer.printerName());
}

QString fileLabel(const QString& fileName) {
  return QStringLiteral("ファイル「%1」").arg(fileName);
}

void prepare(QPrinter& printer, const Document& document) {
  printer.setCopyCount(document.copies < 1 ? 1 : document.copies);
  printer.setPageOrientation(document.orientation == 2 ? QPageLayout::Landscape
                                                       : QPageLayout::Portrait);
  // The origin is the printable area's corner, never the paper's.
  printer.setFullPage(false);
  printer.setResolution(kPrinterDotsPerInch);
  if (printer.docName().isEmpty()) printer.setDocName(kJobTitle);
}

}  // namespace

bool PrinterOutput::deliver(const std::vector<Document>& documents, QString* error) {
  if (documents.empty()) return true;
  const QString fileName = printer_.outputFileName();
  if (!fileName.isEmpty()) return deliverToFiles(documents, fileName, error);
  return deliverToPrinter(documents, error);
}

bool PrinterOutput::deliverToPrinter(const std::vector<Document>& documents, QString* error) {
  // Without a queue, Qt would paint the pages and then drop them without a
  // word; a missing printer must fail the job instead.
  if (printer_.printerName().isEmpty() || !printer_.isValid()) {
    setError(error, QStringLiteral("印刷に使えるプリンターがありません。"));
    return false;
  }
  for (const Document& document : documents) {
    if (!paint(document, printerLabel(printer_), error)) return false;
    // Qt hands the document to the print system when the painter ends but
    // ignores the answer; the print system's last status is that answer
    // (a queue that refuses jobs, a print service that went away).
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING) {
      setError(error, QStringLiteral("%1が印刷を受け付けませんでした: %2")
                          .arg(printerLabel(printer_),
                               QString::fromUtf8(cupsLastErrorString())));
      return false;
    }
  }
  return true;
}

bool PrinterOutput::deliverToFiles(const std::vector<Document>& documents, const QString& fileName,
                                   QString* error) {
  // Each document is painted to a file of its own in a private folder first,
  // so that no file of the job is put in place unless all were painted.
  QTemporaryDir staging;
  if (!staging.isValid()) {
    // Qt's own reason is English; the folder it tried is what the user can act on.
    setError(error, QStringLiteral("作業用のフォルダーを「%1」に作れませんでした。").arg(QDir::tempPath()));
    return false;
  }
  // The same extension keeps Qt's choice of output format for the file.
  const QString suffix = QFileInfo(fileName).suffix();
  QStringList painted;
  bool ok = true;
  for (size_t i = 0; i < documents.size() && ok; ++i) {
    const QString stagingName = staging.filePath(
        QStringLiteral("document-%1%2").arg(i + 1).arg(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
    printer_.setOutputFileName(stagingName);
    ok = paint(documents[i], fileLabel(numberedPdfPath(fileName, int(i))), error);
    painted << stagingName;
  }
  printer_.setOutputFileName(fileName);
  if (!ok) return false;

  std::vector<JobFile> files;
  for (int i = 0; i < painted.size(); ++i) {
    JobFile file{numberedPdfPath(fileName, i), {}};
    if (!readSmallFile(painted[i], kMaxDocumentFileBytes, &file.bytes, error)) return false;
    files.push_back(std::move(file));
  }
  // All or nothing, with the same path rules as the PDF files of the command line.
  return JobFileWriter().write(files, error);
}

bool PrinterOutput::paint(const Document& document, const QString& destination, QString* error) {
  prepare(printer_, document);
  QPainter painter;
  if (!painter.begin(&printer_)) {
    setError(error, QStringLiteral("%1に印刷を始められませんでした。").arg(destination));
    return false;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  // Painter units are the printer's device pixels, counted from the corner
  // of its printable area; one millimetre is resolution / 25.4 of them.
  const double dotsPerInch = printer_.resolution();
  const double pixelsPerMm = dotsPerInch / 25.4;
  bool ok = true;
  for (size_t i = 0; i < document.pages.size() && ok; ++i) {
    if (i > 0 && !printer_.newPage()) {
      setError(error, QStringLiteral("%1で次のページに進めませんでした。").arg(destination));
      ok = false;
      break;
    }
    painter.save();
    painter.scale(pixelsPerMm, pixelsPerMm);
    renderPage(painter, document.pages[i], dotsPerInch);
    painter.restore();
  }
  const bool ended = painter.end();
  if (!ok) return false;
  const QPrinter::PrinterState state = printer_.printerState();
  if (!ended || state == QPrinter::Error || state == QPrinter::Aborted) {
    setError(error, QStringLiteral("%1に印刷できませんでした。").arg(destination));
    return false;
  }
  return true;
}

}  // namespace quillet
