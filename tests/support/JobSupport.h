#pragma once
// Running the print job in a test as the print button runs it, into a
// recording output instead of a printer.

#include "job/PrintJob.h"

#include <QByteArray>

#include <vector>

namespace quillet::test {

// The settings tests vary; everything else as a new job has it.
PrintSettings jobSettings(int templateIndex, Paper paper, AnswerOption answers, bool practiceSquares,
                          const QByteArray& workingCopy);

// Runs the job with a dialog that confirms; *documents receives what the job
// delivered (nothing when it failed).
PrintJobResult recordJob(const PrintSettings& settings, std::vector<Document>* documents);

}  // namespace quillet::test
