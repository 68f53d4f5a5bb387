#pragma once
// Documents as PDF files.

#include "print/PrintOutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

// Renders a document to PDF bytes: pages of its paper size, printable origin
// kPdfOriginMm from the corner, fonts embedded as subsets.
QByteArray renderPdf(const Document& document);

// Renders several documents into one PDF: the pages of all of them in order,
// each page in its own document's paper size.
QByteArray renderPdf(const std::vector<Document>& documents);

// The path of the n-th document of a job: the first at the path itself, the
// second with "-2" before the extension ("sheet.pdf" -> "sheet-2.pdf").
QString numberedPdfPath(const QString& path, int index);

// Writes each document of a job to its own PDF file. Every file is written to
// a temporary name first; none is put in place unless all were rendered.
class PdfFileOutput : public PrintOutput {
 public:
  explicit PdfFileOutput(QString path) : path_(std::move(path)) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;
  QStringList writtenFiles() const { return written_; }

 private:
  QString path_;
  QStringList written_;
};

}  // namespace quillet
