#pragma once
// Documents as PDF files.

#include "data/JobFiles.h"
#include "print/PrintOutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace quillet {

// Renders a document to PDF bytes with cairo: pages of its paper size,
// printable origin kPdfOriginMm from the corner, fonts embedded as tagged
// subsets whose Unicode maps name the characters each glyph shows, the
// document's title and "Quillet" as creator in the metadata. Empty when
// cairo fails.
QByteArray renderPdf(const Document& document);

// One PDF with the pages of all documents in order, each page in its own
// document's paper size; the title is the first document's.
QByteArray renderPdf(const std::vector<Document>& documents);

// One PDF written as its documents come, each drawn, its pages finished and
// handed to write before the next arrives: a batch of a thousand files needs
// no more memory than one. The title is the first document's.
class PdfStream {
 public:
  // write takes the bytes as cairo makes them; false stops the PDF.
  explicit PdfStream(std::function<bool(const char* data, qsizetype size)> write);
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  void add(const Document& document);
  // Ends the PDF. False when cairo or write failed, at any point.
  bool finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The path of the n-th document of a job: the first at the path itself, the
// second with "-2" before the extension ("sheet.pdf" -> "sheet-2.pdf").
QString numberedPdfPath(const QString& path, int index);

// Writes each document of a job to its own PDF file, all or none (see
// JobFiles.h for how each path is written).
class PdfFileOutput : public PrintOutput {
 public:
  explicit PdfFileOutput(QString path) : path_(std::move(path)) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;
  // The files of the last job delivered; empty when it failed.
  QStringList writtenFiles() const { return written_; }
  // A file no job of this output may write over (the data file printed).
  void protect(const QString& path) { writer_.protect(path); }
  // Whether a job may replace an existing file that is not a PDF, and what
  // the refusal advises.
  void setNonPdfFiles(NonPdfFiles policy, const QString& advice = {}) { writer_.setNonPdfFiles(policy, advice); }

 private:
  QString path_;
  QStringList written_;
  JobFileWriter writer_;
};

}  // namespace quillet
