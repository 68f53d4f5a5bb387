#pragma once
// Where the documents of a successful print job go.

#include "print/Document.h"

#include <QString>
#include <vector>

namespace quillet {

class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  // Receives every document of one job, in order, only after the whole job
  // has been drawn. Returns false and says why when it cannot take them.
  virtual bool deliver(const std::vector<Document>& documents, QString* error) = 0;
};

// Keeps what it receives; for tests and previews.
class RecordingOutput : public PrintOutput {
 public:
  bool deliver(const std::vector<Document>& documents, QString*) override {
    received.insert(received.end(), documents.begin(), documents.end());
    ++jobs;
    return true;
  }
  std::vector<Document> received;
  int jobs = 0;
};

// The printer dialog as the job sees it: confirm or cancel, and the copies
// and orientation chosen (the printer it chose is the output's business).
class PrinterDialog {
 public:
  virtual ~PrinterDialog() = default;
  virtual bool exec(int* copies, int* orientation) = 0;
};

// A dialog that is always confirmed with fixed values (command line, tests).
class FixedPrinterDialog : public PrinterDialog {
 public:
  FixedPrinterDialog(int copies = 1, int orientation = 1, bool confirm = true)
      : copies_(copies), orientation_(orientation), confirm_(confirm) {}
  bool exec(int* copies, int* orientation) override {
    ++shown;
    *copies = copies_;
    *orientation = orientation_;
    return confirm_;
  }
  // Whether the next showings confirm (true) or cancel.
  void setConfirm(bool confirm) { confirm_ = confirm; }
  int shown = 0;

 private:
  int copies_, orientation_;
  bool confirm_;
};

}  // namespace quillet
