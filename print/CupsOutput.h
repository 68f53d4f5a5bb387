#pragma once
// Documents on a printer of the print system (CUPS): each document is
// rendered to the very PDF a PDF file would hold and submitted to the queue
// as a job of its own.

#include "print/PrintOutput.h"

#include <QString>

namespace quillet {

// The print system's name for a paper ("iso_a4_210x297mm", "jis_b5_182x257mm").
QString cupsMediaName(Paper paper);

class CupsOutput : public PrintOutput {
 public:
  // An empty queue name means the print system's default queue.
  explicit CupsOutput(QString queue = QString()) : queue_(std::move(queue)) {}

  // One job per document, in order, named after the document's title, with
  // its copies, orientation and paper. A job the scheduler refuses, or a
  // queue it does not know, fails the delivery with a message naming the
  // queue; the jobs already accepted stay with the print system.
  bool deliver(const std::vector<Document>& documents, QString* error) override;

  // The ids of the jobs the scheduler accepted.
  const std::vector<int>& jobIds() const { return jobIds_; }

 private:
  QString queue_;
  std::vector<int> jobIds_;
};

}  // namespace quillet
