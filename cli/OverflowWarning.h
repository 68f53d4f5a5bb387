#pragma once
// The command line's warning about texts that run off the paper: printed
// on standard error once the PDF files are written; the exit status stays
// that of the job.

#include "print/PrintOutput.h"

namespace quillet {

// Passes the documents on to another output and, when it took them, warns
// about the texts that leave the printable area.
class OverflowWarningOutput : public PrintOutput {
 public:
  explicit OverflowWarningOutput(PrintOutput& next) : next_(next) {}
  bool deliver(const std::vector<Document>& documents, QString* error) override;

 private:
  PrintOutput& next_;
};

}  // namespace quillet
