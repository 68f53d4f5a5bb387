#pragma once
// Where the command line's documents go: the PDF files, the PNG pages, or the printer
// queue of --printer [QUEUE].

#include "cli/CliOptions.h"
#include "print/PdfOutput.h"
#include "print/PngOutput.h"
#include "print/PrintOutput.h"

#include <QStringList>

#include <memory>

namespace quillet {

// Where the job goes: the printer queue or the PDF files.
class CliOutput {
 public:
  explicit CliOutput(const CliOptions& options);
  ~CliOutput();
  PrintOutput& output();
  // The PDF files' output; null when the job goes to a printer.
  PdfFileOutput* pdfOutput();
  // The PNG pages' output (--format png); null otherwise.
  PngFileOutput* pngOutput();
  // One line per delivered document: a file's path, or the queue and job id.
  QStringList delivered() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillet
