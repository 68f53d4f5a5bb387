#include "app/printing/PrinterOutput.h"

#include "print/CupsOutput.h"
#include "print/PdfOutput.h"

#include <QPrinter>

namespace quillet {

bool PrinterOutput::deliver(const std::vector<Document>& documents, QString* error) {
  if (documents.empty()) return true;
  const QString fileName = printer_.outputFileName();
  if (!fileName.isEmpty()) {
    PdfFileOutput files(fileName);
    return files.deliver(documents, error);
  }
  // Without a queue the print system would pick its default; the dialog's
  // choice of no printer must fail the job instead.
  if (printer_.printerName().isEmpty() || !printer_.isValid()) {
    if (error) *error = QStringLiteral("印刷に使えるプリンターがありません。");
    return false;
  }
  CupsOutput queue(printer_.printerName());
  return queue.deliver(documents, error);
}

}  // namespace quillet
