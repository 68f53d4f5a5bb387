#pragma once
// Documents on a real printer: the queue or the "print to file" name that
// Qt's printer dialog chose. Nothing is painted through Qt: a queue receives
// the very PDF a PDF file would hold, through the print system.

#include "print/PrintOutput.h"

class QPrinter;

namespace quillet {

// Sends each document of a job to the printer's queue as one print job of
// its own, with the document's copies, orientation and paper (CupsOutput).
//
// When the printer prints to a file, the first document goes to that file
// and the n-th to the same name with "-n" before the extension, as the PDF
// output writes them. The files are written whole or not at all.
class PrinterOutput : public PrintOutput {
 public:
  // The printer must outlive this output; only its queue and file name are read.
  explicit PrinterOutput(QPrinter& printer) : printer_(printer) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;

 private:
  QPrinter& printer_;
};

}  // namespace quillet
