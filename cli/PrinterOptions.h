#pragma once
// The command line's printer: --printer [QUEUE], and the options that only
// a printer honours (--copies, --orientation).

#include "cli/CliOptions.h"
#include "print/PdfOutput.h"
#include "print/PrintOutput.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace quillet {

// Reads --printer at arguments[*at]: its value is the inline one
// (--printer=QUEUE) or the next argument unless that is an option. Moves
// *at past what it took.
void takePrinterOption(const QStringList& arguments, int* at, const std::optional<QString>& inlineValue,
                       CliOptions* options);

// "--printer FILE" with no other exercise file meant the default printer:
// the value taken as a queue was the exercise file.
void settlePrinterQueue(CliOptions* options, QStringList* positional);

// Printer and PDF options that do not go together; false with the reason.
bool checkPrinterOptions(const CliOptions& options, QString* error);

// Where the job goes: the printer queue or the PDF files.
class CliOutput {
 public:
  explicit CliOutput(const CliOptions& options);
  ~CliOutput();
  PrintOutput& output();
  // The PDF files' output; null when the job goes to a printer.
  PdfFileOutput* pdfOutput();
  // One line per delivered document: a file's path, or the queue and job id.
  QStringList delivered() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quillet
