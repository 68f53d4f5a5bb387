#pragma once
// Running the print job in a test as the print button runs it, into a
// recording output instead of a printer.

#include "job/ComposeSheets.h"

#include <QByteArray>

#include <vector>

namespace quillet::test {

// The request tests vary, on the set that the bytes hold; everything else
// as a new job has it.
PrintJobInput jobInput(int templateIndex, Paper paper, AnswerOption answers, bool practiceSquares,
                       const QByteArray& exerciseBytes);

// Composes the sheets; *documents receives them (nothing when it failed).
ComposedSheets recordJob(const PrintJobInput& job, std::vector<Document>* documents);

}  // namespace quillet::test
