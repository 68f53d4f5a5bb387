#pragma once
// Documents on a real printer: the QPrinter that the printer dialog set up,
// either a queue of the print system or "print to file".

#include "print/PrintOutput.h"

class QPrinter;

namespace quillet {

// The resolution the pages are painted at. Pen widths are device pixels, and
// at 600 pixels per inch a heavy outline (6) prints about 0.25 mm wide and a
// thin line (1) about 0.04 mm, as in the PDF files, on every printer.
inline constexpr int kPrinterDotsPerInch = 600;

// Sends each document of a job to the printer as one print job of its own,
// with the document's copies and orientation. The pages are drawn with their
// (0, 0) at the top-left corner of the printer's printable area, in
// millimetres exactly, whatever the printer's margins.
//
// When the printer prints to a file, the first document goes to that file
// and the n-th to the same name with "-n" before the extension. The files
// are written whole or not at all.
class PrinterOutput : public PrintOutput {
 public:
  // The printer must outlive this output; its settings (copies, orientation,
  // resolution) are changed for each document.
  explicit PrinterOutput(QPrinter& printer) : printer_(printer) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;

 private:
  bool deliverToPrinter(const std::vector<Document>& documents, QString* error);
  bool deliverToFiles(const std::vector<Document>& documents, const QString& fileName,
                      QString* error);
  // Paints the document on the printer; for a queue, that hands it over.
  // The destination names the printer or file in messages.
  bool paint(const Document& document, const QString& destination, QString* error);

  QPrinter& printer_;
};

}  // namespace quillet
